/*
 * Checks the result files ResultWrite makes for one group from its member lists. It covers which
 * files each reading variant writes and under which stem, their exact bytes in the codec's
 * charset, and replacement on a second pass. It also covers the paths reported as not written,
 * links and blocked paths, and file names built from hostile group numbers and names. Each call
 * returns the paths it failed to write, so an empty vector means every file was written.
 */
#include "results/ResultWrite.h"

#include "results/ResultFiles.h"

#include "fake/Recording.h"
#include "fake/TempFolder.h"
#include "fake/TestFiles.h"
#include "posix/LocaleTextCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace sorvane::results {
namespace {

using extract::MemberLists;
using extract::ReadingVariant;
using namespace fake;

MemberLists sampleLists() {
    MemberLists lists;
    lists.emailList = "10001@qq.com\r\n10002@qq.com\r\n";
    lists.numberList = "10001\r\n10002\r\n";
    lists.column2List = "张三\r\nTom\r\n";
    lists.column3List = "三哥\r\n\r\n";
    lists.memberRowList = "张三,三哥,10001。\r\nTom,,10002。\r\n";
    return lists;
}

class ResultWriteTest : public ::testing::Test {
protected:
    void SetUp() override { makeResultFolders(app()); }
    std::string app() const { return dir.path(); }
    std::string at(const std::string& relative) const { return app() + "/" + relative; }

    TempFolder dir;
    posix::LocaleTextCodec utf8{"UTF-8"};
    // Members are built in declaration order, so dir and utf8 exist before ctx takes the folder
    // path and the codec.
    ResultContext ctx{dir.path(), utf8, "qq.com"};
};

struct ExpectedFile {
    std::string path; // relative to AppFolder
    std::string content;
};

struct VariantCase {
    const char* title;
    ReadingVariant variant;
    const char* versionName;
    std::vector<ExpectedFile> files;
};

TEST_F(ResultWriteTest, WritesEachVariantsFilesByteForByte) {
    const std::string email = "10001@qq.com\r\n10002@qq.com\r\n\r\n";
    const std::string numbers = "10001\r\n10002\r\n\r\n";
    const std::string rows = "张三,三哥,10001。\r\nTom,,10002。\r\n\r\n";
    // XpVista writes five files: three of them go into temp1 to temp3, from the second column,
    // third column and number lists. The other variants write three files, the third being the
    // member rows in the card folder.
    const std::vector<VariantCase> cases = {
        {"XpVista names by group name and number",
         ReadingVariant::XpVista,
         "Windows XP",
         {{"QQ群成员邮箱/ABC群(123)成员QQ邮箱.txt", email},
          {"QQ群成员/ABC群(123)成员QQ号.txt", numbers},
          // The temporary files are named like other result files; their content differs.
          {"temp1/ABC群(123)成员QQ邮箱.txt", "张三\r\nTom\r\n\r\n"},
          {"temp2/ABC群(123)成员QQ号.txt", "三哥\r\n\r\n\r\n"},
          {"temp3/ABC群(123)成员群名片(昵称).txt", numbers}}},
        {"Win7 names by number",
         ReadingVariant::Win7,
         "Windows 7",
         {{"QQ群成员邮箱/123群成员QQ邮箱.txt", email},
          {"QQ群成员/123群成员QQ号.txt", numbers},
          {"QQ群成员群名片(昵称)/123群成员群名片(昵称).txt", rows}}},
        {"Other under Windows 8 names by number",
         ReadingVariant::Other,
         "Windows 8",
         {{"QQ群成员邮箱/123群成员QQ邮箱.txt", email},
          {"QQ群成员/123群成员QQ号.txt", numbers},
          {"QQ群成员群名片(昵称)/123群成员群名片(昵称).txt", rows}}},
        {"Other under another name names by group name",
         ReadingVariant::Other,
         "未知系统版本",
         {{"QQ群成员邮箱/ABC群(123)成员QQ邮箱.txt", email},
          {"QQ群成员/ABC群(123)成员QQ号.txt", numbers},
          {"QQ群成员群名片(昵称)/ABC群(123)成员群名片(昵称).txt", rows}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The variant comes from the version table, so a change there fails here rather than as a
        // file mismatch.
        ASSERT_EQ(extract::ProfileFor(c.versionName).variant, c.variant);
        // Each case gets a fresh folder, so files from earlier cases cannot count in the tree
        // comparison below.
        TempFolder fresh;
        makeResultFolders(fresh.path());
        ResultContext freshCtx{fresh.path(), utf8, "qq.com"};

        EXPECT_TRUE(
            ResultWrite(freshCtx, extract::ProfileFor(c.versionName), "123", "ABC", sampleLists()).empty());

        std::vector<std::string> expectedTree;
        for (const auto& file : c.files) {
            EXPECT_EQ(readBytes(fresh.path() + "/" + file.path), file.content) << file.path;
            expectedTree.push_back(file.path);
        }
        // Nothing else is written anywhere.
        std::vector<std::string> written;
        for (const auto& path : tree(fresh.path())) {
            // tree marks folders with a trailing slash. Dropping them leaves only the files
            // written, already sorted.
            if (path.back() != '/') {
                written.push_back(path);
            }
        }
        std::sort(expectedTree.begin(), expectedTree.end());
        EXPECT_EQ(written, expectedTree);
    }
}

TEST_F(ResultWriteTest, EmptyListsGiveFilesOfOneLineEnd) {
    // An empty group name with the Vista profile gives the stem 群(123). Every list is empty, so
    // each file holds only the added line end.
    EXPECT_TRUE(ResultWrite(ctx, extract::ProfileFor("Windows Vista"), "123", "", MemberLists{}).empty());
    for (const char* file :
         {"QQ群成员邮箱/群(123)成员QQ邮箱.txt", "QQ群成员/群(123)成员QQ号.txt", "temp1/群(123)成员QQ邮箱.txt",
          "temp2/群(123)成员QQ号.txt", "temp3/群(123)成员群名片(昵称).txt"}) {
        EXPECT_EQ(readBytes(at(file)), "\r\n") << file;
    }
}

TEST_F(ResultWriteTest, WritesInTheCodecsCharset) {
    posix::LocaleTextCodec gb18030("GB18030");
    ResultContext gbCtx{app(), gb18030, "qq.com"};
    MemberLists lists;
    lists.emailList = "1@qq.com\r\n";
    lists.numberList = "1\r\n";
    lists.memberRowList = "张三,李四,1。\r\n";

    EXPECT_TRUE(ResultWrite(gbCtx, extract::ProfileFor("Windows 7"), "9", "", lists).empty());

    // 张 D5C5, 三 C8FD, 李 C0EE, 四 CBC4, 。 A1A3 in GB18030; the file name stays UTF-8.
    EXPECT_EQ(readBytes(at("QQ群成员群名片(昵称)/9群成员群名片(昵称).txt")),
              "\xD5\xC5\xC8\xFD,\xC0\xEE\xCB\xC4,1\xA1\xA3\r\n\r\n");
}

TEST_F(ResultWriteTest, SecondPassReplacesItsOwnFilesAndLeavesOtherGroups) {
    ASSERT_TRUE(ResultWrite(ctx, extract::ProfileFor("Windows 7"), "123", "", sampleLists()).empty());
    ASSERT_TRUE(ResultWrite(ctx, extract::ProfileFor("Windows 7"), "456", "", sampleLists()).empty());
    MemberLists second;
    second.emailList = "7@qq.com\r\n";
    // The second pass for 123 carries only an email list. The 456 files written between the passes
    // must stay as they were.
    ASSERT_TRUE(ResultWrite(ctx, extract::ProfileFor("Windows 7"), "123", "", second).empty());

    EXPECT_EQ(readBytes(at("QQ群成员邮箱/123群成员QQ邮箱.txt")), "7@qq.com\r\n\r\n");
    EXPECT_EQ(readBytes(at("QQ群成员邮箱/456群成员QQ邮箱.txt")), "10001@qq.com\r\n10002@qq.com\r\n\r\n");
    // Only the two result files remain in the folder, so replacing a file leaves nothing beside
    // it.
    EXPECT_EQ(entries(at("QQ群成员邮箱")),
              (std::vector<std::string>{"123群成员QQ邮箱.txt", "456群成员QQ邮箱.txt"}));
}

TEST_F(ResultWriteTest, FileThatCannotBeWrittenIsReportedAndTheOthersAreStillWritten) {
    std::filesystem::remove_all(at("QQ群成员")); // removed while the program runs
    // Removing one result folder, and putting a non-empty folder at the card file's path, make two
    // of the three Windows 7 files fail.
    blockWithFolder(at("QQ群成员群名片(昵称)/123群成员群名片(昵称).txt"));

    auto failed = ResultWrite(ctx, extract::ProfileFor("Windows 7"), "123", "", sampleLists());

    // Failures come back as full paths, the number file before the card file.
    EXPECT_EQ(failed, (std::vector<std::string>{at("QQ群成员/123群成员QQ号.txt"),
                                                at("QQ群成员群名片(昵称)/123群成员群名片(昵称).txt")}));
    EXPECT_EQ(readBytes(at("QQ群成员邮箱/123群成员QQ邮箱.txt")), "10001@qq.com\r\n10002@qq.com\r\n\r\n");
    EXPECT_FALSE(exists(at("QQ群成员"))) << "a pass creates no folder";
}

// A link that another user put in place of a result file decides nothing:
// the file it names stays as it was, and the result file is reported as not
// written, like any other.
TEST_F(ResultWriteTest, AnotherUsersLinkInPlaceOfAResultIsReportedNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a link to another user takes root";
    }
    writeBytes(at("dotfile"), "mine");
    const std::string planted = at("QQ群成员邮箱/123群成员QQ邮箱.txt");
    std::filesystem::create_symlink(at("dotfile"), planted);
    // lchown changes the owner of the link itself, not of dotfile. A group of -1 leaves the group
    // unchanged.
    ASSERT_EQ(::lchown(planted.c_str(), 4242, static_cast<gid_t>(-1)), 0);

    auto failed = ResultWrite(ctx, extract::ProfileFor("Windows 7"), "123", "", sampleLists());

    // Only the planted path is reported. Its target keeps "mine", the link stays a link, and the
    // other files are still written.
    EXPECT_EQ(failed, std::vector<std::string>{planted});
    EXPECT_EQ(readBytes(at("dotfile")), "mine");
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
    EXPECT_EQ(readBytes(at("QQ群成员/123群成员QQ号.txt")), "10001\r\n10002\r\n\r\n");
}

TEST(ResultFilePath, AppFolderAtTheRootGetsOneSlash) {
    // An AppFolder of / is joined without a doubled slash, giving /QQ群成员邮箱/... rather than
    // //QQ群成员邮箱/....
    EXPECT_EQ(ResultFilePath("/", files::kEmailFile, "123群"), "/QQ群成员邮箱/123群成员QQ邮箱.txt");
    EXPECT_EQ(ResultFilePath("/opt/app", files::kCardNumberFile, "A群(1)"),
              "/opt/app/QQ群成员群名片(昵称)/A群(1)成员群名片.txt");
}

TEST(ResultWriteHostileNames, PageTextsNeverLeaveTheirFolder) {
    TempFolder outer;
    const std::string app = outer.path() + "/app";
    makeResultFolders(app);
    posix::LocaleTextCodec utf8("UTF-8");
    ResultContext ctx{app, utf8, "qq.com"};
    const std::vector<std::pair<std::string, std::string>> groups = {
        {"123", "../../escape"},
        {"../..", ".."},
        {"..", ""},
        {"1/2", "a\\b"},
        {std::string("12\0"
                     "3",
                     4),
         std::string("x\0y", 3)},
        {"1\r\n2", "\x01\x1f\x7f名"},
        {"5", std::string(10000, 'n')},
        {"6", std::string(3000, '\xe7') /* broken UTF-8 */},
        {std::string(10000, '9'), "long number"},
    };
    // Each number and name pair goes through a named-stem profile and a number-stem profile. Every
    // write must succeed, so unusable names become usable file names instead of being refused.
    for (const auto& [number, name] : groups) {
        for (auto [variant, version] : {std::pair{ReadingVariant::XpVista, "Windows XP"},
                                        std::pair{ReadingVariant::Win7, "Windows 7"}}) {
            EXPECT_TRUE(ResultWrite(ctx, extract::ProfileFor(version), number, name, sampleLists()).empty())
                << version << " " << number.substr(0, 20) << " " << name.substr(0, 20);
        }
    }

    // Nothing may appear beside app, which rules out a path climbing out through .. parts.
    EXPECT_EQ(entries(outer.path()), std::vector<std::string>{"app"});
    std::size_t files = 0;
    for (const auto& path : tree(app)) {
        if (path.back() == '/') {
            // A result folder's relative path, such as temp1/, has exactly one slash, so any
            // folder nested deeper fails here.
            EXPECT_EQ(std::count(path.begin(), path.end(), '/'), 1) << "unexpected folder " << path;
            continue;
        }
        ++files;
        auto slash = path.find('/');
        // A relative path without a slash would be a file directly in AppFolder, outside every
        // result folder.
        ASSERT_NE(slash, std::string::npos) << "file in AppFolder itself: " << path;
        std::string name = path.substr(slash + 1);
        EXPECT_EQ(name.find('/'), std::string::npos) << path;
        EXPECT_EQ(name.find('\\'), std::string::npos) << path;
        // Control bytes below 0x20 (including CR, LF and NUL) and DEL (0x7f) must not survive into
        // a file name.
        EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](char ch) {
            return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f;
        })) << path;
        EXPECT_LE(name.size(), 255u) << path;
        EXPECT_NE(name, "..") << path;
    }
    // Guards against the loop above passing over an empty tree without checking anything.
    EXPECT_GT(files, 0u);
}

} // namespace
} // namespace sorvane::results
