/*
 * Tests loading and saving the group list file Wodequn.txt, each test in its own temporary folder.
 * Loading splits CR-ended lines at bars into parallel name, number and count lists and decodes
 * them with the given codec. It reports the file as read, missing (with a separate status when the
 * folder ends in a slash) or unreadable, and calls a pump callback on a time schedule. Saving
 * writes one line per number, strips bars and line breaks from fields, encodes with the codec and
 * replaces the file whole. A round trip reproduces a well-formed file byte for byte.
 */
#include "page/GroupListFile.h"

#include "fake/TempFolder.h"
#include "fake/TestFiles.h"
#include "posix/LocaleTextCodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace sorvane::page {
namespace {

using posix::LocaleTextCodec;
using Strings = std::vector<std::string>;
using namespace std::string_literals;

// The round-trip test reads its GB18030 fixture from this folder.
const std::string kDataDir = std::string(SORVANE_TEST_DATA_DIR) + "/grouplist";

// Passes an empty pump callback, so only the pacing test counts pumps; callers add the trailing
// "/" themselves when a test depends on the root rule.
GroupListLoad loadFrom(const std::string& folder, const platform::ITextCodec& codec) {
    return LoadGroupList(folder, codec, [] {});
}

// One load case: the raw file bytes and the three lists expected after splitting. PrintTo makes
// gtest show the description instead of bytes that may hold NUL or Chinese text.
struct LoadCase {
    const char* what;
    std::string bytes;
    Strings names, numbers, counts;
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.what; }
};

class LoadGroupListLines : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadGroupListLines, SplitsLinesIntoTheThreeLists) {
    const LoadCase& c = GetParam();
    fake::TempFolder app;
    fake::writeBytes(app / "Wodequn.txt", c.bytes);

    // UTF-8 decoding leaves these bytes as they are, so expectations can be written as the raw
    // field text.
    const GroupListLoad load = loadFrom(app.path(), LocaleTextCodec("UTF-8"));

    EXPECT_EQ(load.status, GroupListStatus::Read);
    EXPECT_EQ(load.entries.names, c.names) << c.what;
    EXPECT_EQ(load.entries.numbers, c.numbers) << c.what;
    EXPECT_EQ(load.entries.counts, c.counts) << c.what;
}

// The lists are never padded: a line with fewer fields adds only to the leading lists, so "n|5"
// then "m|6|7" gives two names, two numbers and one count. Cases are named by index because their
// descriptions hold characters gtest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadGroupListLines,
    ::testing::Values(
        LoadCase{"empty file", "", {}, {}, {}},
        LoadCase{"one line", "abc|123|87\r\n", {"abc"}, {"123"}, {"87"}},
        LoadCase{"file order, duplicates kept",
                 "a|1|10\r\nb|2|20\r\na|1|10\r\n",
                 {"a", "b", "a"},
                 {"1", "2", "1"},
                 {"10", "20", "10"}},
        LoadCase{"empty lines add nothing", "\r\n\r\na|1|2\r\n\r\n", {"a"}, {"1"}, {"2"}},
        LoadCase{"two fields leave the count list short", "n|5\r\nm|6|7\r\n", {"n", "m"}, {"5", "6"}, {"7"}},
        LoadCase{"one field", "only\r\n", {"only"}, {}, {}},
        LoadCase{"two bars alone give three empty entries", "||\r\n", {""}, {""}, {""}},
        LoadCase{"one bar alone", "|\r\n", {""}, {""}, {}},
        LoadCase{"fields after the third are ignored", "a|1|2|x|y\r\n", {"a"}, {"1"}, {"2"}},
        LoadCase{"a bar inside a name shifts the fields", "a|b|1|2\r\n", {"a"}, {"b"}, {"1"}},
        LoadCase{"no trimming", " a | 1 | 2 \r\n", {" a "}, {" 1 "}, {" 2 "}},
        LoadCase{"lone CR ends a line, last line without terminator",
                 "a|1|2\rb|3|4",
                 {"a", "b"},
                 {"1", "3"},
                 {"2", "4"}},
        LoadCase{"lone LF stays inside a field", "a\nb|1|2\r\n", {"a\nb"}, {"1"}, {"2"}},
        LoadCase{"LF after CR LF begins the next line",
                 "a|1|2\r\n\nb|3|4\r\n",
                 {"a", "\nb"},
                 {"1", "3"},
                 {"2", "4"}},
        LoadCase{"tab and NUL are ordinary characters", "a\tb|1\0|2\r\n"s, {"a\tb"}, {"1\0"s}, {"2"}},
        LoadCase{"Chinese text", "某群|123|87\r\n", {"某群"}, {"123"}, {"87"}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return "case" + std::to_string(info.index); });

// With no file and no trailing slash the status is the quiet Missing, and all three lists stay
// empty.
TEST(LoadGroupList, NoFileInAnOrdinaryFolderIsQuiet) {
    fake::TempFolder app;
    const GroupListLoad load = loadFrom(app.path(), LocaleTextCodec("UTF-8"));
    EXPECT_EQ(load.status, GroupListStatus::Missing);
    EXPECT_TRUE(load.entries.names.empty() && load.entries.numbers.empty() && load.entries.counts.empty());
}

// The program folder ends in "/" only at the root; that form alone decides.
TEST(LoadGroupList, NoFileInAFolderEndingInSlashAsksForTheMessage) {
    fake::TempFolder app;
    const GroupListLoad load = loadFrom(app.path() + "/", LocaleTextCodec("UTF-8"));
    EXPECT_EQ(load.status, GroupListStatus::MissingAtRoot);
    EXPECT_TRUE(load.entries.numbers.empty());
}

// A directory at the list's path is not read as a list, yet it reports Missing rather than
// Unreadable, and the trailing-slash rule still chooses MissingAtRoot.
TEST(LoadGroupList, AFolderNamedLikeTheFileCountsAsMissing) {
    fake::TempFolder app;
    fs::create_directory(app / "Wodequn.txt");
    EXPECT_EQ(loadFrom(app.path(), LocaleTextCodec("UTF-8")).status, GroupListStatus::Missing);
    EXPECT_EQ(loadFrom(app.path() + "/", LocaleTextCodec("UTF-8")).status, GroupListStatus::MissingAtRoot);
}

TEST(LoadGroupList, AFifoCountsAsMissingAndStaysWithoutBlocking) {
    fake::TempFolder app;
    ASSERT_EQ(::mkfifo((app / "Wodequn.txt").c_str(), 0600), 0);
    // Opening a FIFO for reading waits for a writer that never comes.
    EXPECT_EQ(loadFrom(app.path(), LocaleTextCodec("UTF-8")).status, GroupListStatus::Missing);
    // Saving is refused as well: with a FIFO at the path the call returns false, and the FIFO is
    // left in place.
    EXPECT_FALSE(SaveGroupList(app.path(), LocaleTextCodec("UTF-8"), {{"a"}, {"1"}, {"2"}}));
    EXPECT_TRUE(fs::is_fifo(app / "Wodequn.txt"));
}

// A list that is there but cannot be read says so, in every way it can
// fail on real files for root: a file whose reading fails, and a link that
// another user planted (not followed, so not read).
TEST(LoadGroupList, AListThatIsThereButCannotBeReadIsUnreadable) {
    // Each case builds a different unreadable list at the given path. The link case needs root to
    // change the link's owner and throws otherwise, which gtest reports as a failure of this test.
    const struct {
        const char* what;
        std::function<void(const std::string& list, const std::string& folder)> make;
    } cases[] = {
        {"a file whose first read fails",
         [](const std::string& list, const std::string&) { fake::makeUnreadableFile(list); }},
        {"another user's link to a list",
         [](const std::string& list, const std::string& folder) {
             fake::writeBytes(folder + "/real.txt", "a|1|2\r\n");
             fs::create_symlink(folder + "/real.txt", list);
             if (::lchown(list.c_str(), 4242, static_cast<gid_t>(-1)) != 0) {
                 throw std::runtime_error("giving a link away takes root");
             }
         }},
    };
    // A fresh folder per case keeps one case's files and link from affecting the other.
    for (const auto& c : cases) {
        fake::TempFolder app;
        c.make(app / "Wodequn.txt", app.path());
        const GroupListLoad load = loadFrom(app.path(), LocaleTextCodec("UTF-8"));
        EXPECT_EQ(load.status, GroupListStatus::Unreadable) << c.what;
        EXPECT_TRUE(load.entries.numbers.empty()) << c.what;
    }
}

TEST(SaveGroupList, FieldsFromThePageReadBackAsTheSameEntries) {
    fake::TempFolder app;
    // Bars and CR LF inside fields would break the line format, so saving drops those characters:
    // "1|2" reads back as "12" and "10\r" as "10".
    const GroupListEntries saved{{"甲", "乙"}, {"1|2", "3\r\n"}, {"10\r", "2|0"}};
    ASSERT_TRUE(SaveGroupList(app.path(), LocaleTextCodec("UTF-8"), saved));
    const GroupListLoad load = loadFrom(app.path(), LocaleTextCodec("UTF-8"));
    EXPECT_EQ(load.entries.names, (Strings{"甲", "乙"}));
    EXPECT_EQ(load.entries.numbers, (Strings{"12", "3"}));
    EXPECT_EQ(load.entries.counts, (Strings{"10", "20"}));
}

// Unlike the missing case, a trailing slash does not change which file is read: it still joins to
// the same Wodequn.txt.
TEST(LoadGroupList, AFolderEndingInSlashReadsTheFileInsideIt) {
    fake::TempFolder app;
    fake::writeBytes(app / "Wodequn.txt", "a|1|2\r\n");
    const GroupListLoad load = loadFrom(app.path() + "/", LocaleTextCodec("UTF-8"));
    EXPECT_EQ(load.status, GroupListStatus::Read);
    EXPECT_EQ(load.entries.numbers, Strings{"1"});
}

TEST(GroupListPath, JoinsWithOneSlashAndKnowsTheRoot) {
    struct Case {
        std::string folder, path;
        bool atRoot;
    };
    // The file name is joined with exactly one separator, so "/opt/x/" gives "/opt/x/Wodequn.txt"
    // with no doubled slash, and it still counts as at the root because of its trailing slash.
    for (const Case& c : {Case{"/opt/sorvane", "/opt/sorvane/Wodequn.txt", false},
                          Case{"/", "/Wodequn.txt", true}, Case{"/opt/x/", "/opt/x/Wodequn.txt", true}}) {
        const GroupListLocation where = GroupListPath(c.folder);
        EXPECT_EQ(where.path, c.path) << c.folder;
        EXPECT_EQ(where.atRoot, c.atRoot) << c.folder;
    }
}

TEST(LoadGroupList, DecodesWithTheCodecAndMarksInvalidBytes) {
    fake::TempFolder app;
    // 0xFF is no GB18030 lead byte; the rest of the line and file must survive it.
    fake::writeBytes(app / "Wodequn.txt", "\xC4\xB3\xC8\xBA|1|2\r\nx\xFFy|3|4\r\n");
    const GroupListLoad load = loadFrom(app.path(), LocaleTextCodec("GB18030"));
    ASSERT_EQ(load.entries.names.size(), 2u);
    EXPECT_EQ(load.entries.names[0], "某群");
    // The bad byte becomes a marker between x and y instead of ending the line, so that line's
    // other fields and the next line still arrive intact.
    EXPECT_EQ(load.entries.names[1].front(), 'x');
    EXPECT_EQ(load.entries.names[1].back(), 'y');
    EXPECT_NE(load.entries.names[1].find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(load.entries.numbers, (Strings{"1", "3"}));
    EXPECT_EQ(load.entries.counts, (Strings{"2", "4"}));
}

TEST(LoadGroupList, LetsEventsRunByTimeNotPerLine) {
    // A codec that takes its time, so the load lasts well beyond the pacing interval.
    class SlowCodec final : public platform::ITextCodec {
    public:
        // Passes bytes through unchanged but sleeps 3 ms in each decode call, which stretches the
        // load well past the pacing interval.
        std::string encode(std::string_view t) const override { return std::string(t); }
        std::string decode(std::string_view b) const override {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            return std::string(b);
        }
    };
    fake::TempFolder app;
    std::string bytes;
    const int lines = 40;
    for (int i = 0; i < lines; ++i)
        bytes += "g|" + std::to_string(i) + "|1\r\n";
    fake::writeBytes(app / "Wodequn.txt", bytes);

    int pumps = 0;
    const auto start = std::chrono::steady_clock::now();
    const GroupListLoad load = LoadGroupList(app.path(), SlowCodec(), [&] { ++pumps; });
    const auto elapsedMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();

    EXPECT_EQ(load.entries.numbers.size(), static_cast<std::size_t>(lines));
    // Pumps must happen at least once, fewer times than there are lines, and at most once per 20
    // ms plus one: a load of 130 ms may pump at most 130 / 20 + 1 = 7 times.
    EXPECT_GE(pumps, 1);
    EXPECT_LT(pumps, lines);
    EXPECT_LE(pumps, elapsedMs / 20 + 1);
}

TEST(LoadGroupList, ALongSingleLineIsReadWhole) {
    fake::TempFolder app;
    // A 10 MiB name with no line terminator must come back whole, so no read buffer may split it,
    // and the last line ends at end of file.
    const std::string name(10 * 1024 * 1024, 'n');
    fake::writeBytes(app / "Wodequn.txt", name + "|42|7");
    const GroupListLoad load = loadFrom(app.path(), LocaleTextCodec("UTF-8"));
    ASSERT_EQ(load.entries.names.size(), 1u);
    EXPECT_EQ(load.entries.names[0].size(), name.size());
    EXPECT_EQ(load.entries.numbers, Strings{"42"});
    EXPECT_EQ(load.entries.counts, Strings{"7"});
}

TEST(LoadGroupList, AHundredThousandLinesAllArrive) {
    fake::TempFolder app;
    std::string bytes;
    const int lines = 100000;
    for (int i = 0; i < lines; ++i) {
        // Every tenth line has only two fields, every hundredth is empty.
        if (i % 100 == 0)
            bytes += "\r\n";
        else if (i % 10 == 0)
            bytes += "n" + std::to_string(i) + "|" + std::to_string(i) + "\r\n";
        else
            bytes +=
                "n" + std::to_string(i) + "|" + std::to_string(i) + "|" + std::to_string(i % 500) + "\r\n";
    }
    fake::writeBytes(app / "Wodequn.txt", bytes);

    const GroupListLoad load = loadFrom(app.path(), LocaleTextCodec("UTF-8"));

    // Of the 100000 lines, the 1000 with i divisible by 100 are empty, leaving 99000 names and
    // numbers. The 9000 other lines divisible by 10 lack a count, leaving 90000 counts.
    EXPECT_EQ(load.entries.names.size(), 99000u);
    EXPECT_EQ(load.entries.numbers.size(), 99000u);
    EXPECT_EQ(load.entries.counts.size(), 90000u);
    EXPECT_EQ(load.entries.names.back(), "n99999");
    EXPECT_EQ(load.entries.counts.back(), std::to_string(99999 % 500));
}

TEST(LoadGroupList, RandomBytesGiveWellFormedEntries) {
    // A fixed seed makes the random bytes the same on every run, so a failure can be reproduced.
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> byte(0, 255);
    for (const char* charset : {"UTF-8", "GB18030"}) {
        fake::TempFolder app;
        std::string bytes(256 * 1024, '\0');
        for (char& b : bytes)
            b = static_cast<char>(byte(random));
        fake::writeBytes(app / "Wodequn.txt", bytes);

        const GroupListLoad load = loadFrom(app.path(), LocaleTextCodec(charset));

        EXPECT_EQ(load.status, GroupListStatus::Read);
        // Each list only gains an entry when the one before it did on the same line.
        EXPECT_GE(load.entries.names.size(), load.entries.numbers.size()) << charset;
        EXPECT_GE(load.entries.numbers.size(), load.entries.counts.size()) << charset;
        // With 256 KiB of random bytes about 1024 CRs are expected, so more than 100 lines is a
        // loose lower bound.
        EXPECT_GT(load.entries.names.size(), 100u) << charset; // 1 byte in 256 is a CR
        for (const Strings* list : {&load.entries.names, &load.entries.numbers, &load.entries.counts}) {
            for (const std::string& entry : *list) {
                // Neither separator may survive inside a field, whatever the codec does with
                // invalid sequences.
                ASSERT_EQ(entry.find('\r'), std::string::npos) << charset;
                ASSERT_EQ(entry.find('|'), std::string::npos) << charset;
            }
        }
    }
}

struct SaveCase {
    const char* what;
    GroupListEntries entries;
    std::string bytes;
    friend void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.what; }
};

class SaveGroupListLines : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveGroupListLines, WritesOneLinePerNumber) {
    const SaveCase& c = GetParam();
    fake::TempFolder app;
    // The target must be a regular file after saving, even in the cases that write no bytes.
    ASSERT_TRUE(SaveGroupList(app.path(), LocaleTextCodec("UTF-8"), c.entries)) << c.what;
    ASSERT_TRUE(fs::is_regular_file(app / "Wodequn.txt")) << c.what;
    EXPECT_EQ(fake::readBytes(app / "Wodequn.txt"), c.bytes) << c.what;
}

// Numbers set the line count: each number gives one line, and a missing name or count is written
// as an empty field. Names or counts beyond the last number are dropped, and no numbers gives an
// empty file.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveGroupListLines,
    ::testing::Values(
        SaveCase{"one group", {{"abc"}, {"123"}, {"87"}}, "abc|123|87\r\n"},
        SaveCase{"no numbers give an empty file", {{"abc", "d"}, {}, {"1"}}, ""},
        SaveCase{"nothing at all", {}, ""},
        SaveCase{"a short name list leaves empty names", {{}, {"123"}, {}}, "|123|\r\n"},
        SaveCase{"entries beyond the numbers are not saved",
                 {{"a", "b", "c"}, {"1"}, {"10", "20", "30"}},
                 "a|1|10\r\n"},
        SaveCase{"lists of different lengths pair by position",
                 {{"a"}, {"1", "2", "3"}, {"10", "20"}},
                 "a|1|10\r\n|2|20\r\n|3|\r\n"},
        SaveCase{"empty entries", {{""}, {""}, {""}}, "||\r\n"},
        // Bars and line breaks from the page are left out of every field.
        SaveCase{"bars, CR and LF inside fields", {{"a|b"}, {"12|3\r\n4"}, {"5\n6\r"}}, "ab|1234|56\r\n"}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return "case" + std::to_string(info.index); });

TEST(SaveGroupList, ReplacesTheWholeEarlierFile) {
    fake::TempFolder app;
    // The earlier 5002 bytes must leave no tail after the 7-byte new content, so the save replaces
    // the file instead of overwriting it in place.
    fake::writeBytes(app / "Wodequn.txt", std::string(5000, 'x') + "\r\n");
    ASSERT_TRUE(SaveGroupList(app.path(), LocaleTextCodec("UTF-8"), {{"a"}, {"1"}, {"2"}}));
    EXPECT_EQ(fake::readBytes(app / "Wodequn.txt"), "a|1|2\r\n");
}

TEST(SaveGroupList, AFolderEndingInSlashWritesTheSameFile) {
    fake::TempFolder app;
    ASSERT_TRUE(SaveGroupList(app.path() + "/", LocaleTextCodec("UTF-8"), {{"a"}, {"1"}, {"2"}}));
    EXPECT_EQ(fake::readBytes(app / "Wodequn.txt"), "a|1|2\r\n");
}

TEST(SaveGroupList, AFailedWriteReportsItAndKeepsWhatWasThere) {
    fake::TempFolder app;
    fs::create_directory(app / "Wodequn.txt"); // nothing can be renamed over a folder
    EXPECT_FALSE(SaveGroupList(app.path(), LocaleTextCodec("UTF-8"), {{"a"}, {"1"}, {"2"}}));
    EXPECT_TRUE(fs::is_directory(app / "Wodequn.txt"));
    // A missing folder fails too, since there is nowhere to create the file.
    EXPECT_FALSE(SaveGroupList(app / "missing-folder", LocaleTextCodec("UTF-8"), {{"a"}, {"1"}, {"2"}}));
    // No temporary file is left next to the list.
    EXPECT_EQ(std::distance(fs::directory_iterator(app.path()), fs::directory_iterator()), 1);
}

TEST(SaveGroupList, EncodesWithTheCodecAndUnrepresentableCharactersComeBackAsQuestionMarks) {
    fake::TempFolder app;
    const LocaleTextCodec gbk("GBK");
    ASSERT_TRUE(SaveGroupList(app.path(), gbk, {{"群\xF0\x9F\x98\x80"}, {"1"}, {"2"}})); // U+1F600
    // The character GBK cannot hold is written as "?", so it reads back as "?" and not as the
    // original.
    EXPECT_EQ(fake::readBytes(app / "Wodequn.txt"), "\xC8\xBA?|1|2\r\n");
    EXPECT_EQ(loadFrom(app.path(), gbk).entries.names, Strings{"群?"});
}

TEST(GroupListRoundTrip, AWellFormedFileIsWrittenBackByteForByte) {
    struct Case {
        const char* charset;
        std::string bytes;
    };
    const std::string gbFixture = fake::readBytes(kDataDir + "/three_fields_gb18030.txt");
    ASSERT_FALSE(gbFixture.empty());
    for (const Case& c : {Case{"GB18030", gbFixture},
                          Case{"UTF-8", "某群|123456|87\r\n测试群 (二)|2001|0\r\n||\r\n a |0012| 5 \r\n"}}) {
        fake::TempFolder app;
        fake::writeBytes(app / "Wodequn.txt", c.bytes);
        const LocaleTextCodec codec(c.charset);

        const GroupListLoad load = loadFrom(app.path(), codec);
        // Saving the loaded entries must reproduce the bytes, which also requires the load to keep
        // every line in file order.
        ASSERT_TRUE(SaveGroupList(app.path(), codec, load.entries)) << c.charset;

        EXPECT_EQ(fake::readBytes(app / "Wodequn.txt"), c.bytes) << c.charset;
    }
}

} // namespace
} // namespace sorvane::page
