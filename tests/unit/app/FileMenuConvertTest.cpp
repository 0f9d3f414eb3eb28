/*
 * Checks Mnu_Convert and Mnu_OpenBuhuanhang. After a Yes, Mnu_Convert rewrites each .txt file in
 * the address folder as one line in the one-line folder. Mnu_OpenBuhuanhang opens that folder once
 * it holds a file. The fixture provides the fake ui and shell, queued message answers, and the
 * folder helpers email(), oneLine() and app(). The cases pin down line joining, the charset, early
 * stops, failures to write or read a single file, and event pumping after each file.
 */
#include "FileMenuTestFixture.h"

#include <filesystem>

namespace sorvane::app {
namespace {

using namespace testing;
using platform::MessageAnswer;

const std::string kConvertQuestion = "要把邮箱提取结果转换成分号分割并连续排列的形式吗？";
const std::string kConvertDone = "转换完毕！请点击“文件”菜单的子菜单“打开不换行格式邮箱提取结果”查看。";

TEST_F(FileMenuTest, ConvertJoinsTheLinesOfEveryAddressFile) {
    // Each row pairs a source file with its expected result: every CR LF pair becomes ";", a lone
    // CR or LF stays, and one CR LF ends the file, so an empty file becomes just CR LF. In the
    // large file, (1 << 20) - 1 x's put the CR on the last byte of the first block and the LF on
    // the first byte of the second.
    const std::pair<std::string, std::string> cases[][2] = {
        {{"three.txt", "a@qq.com\r\nb@qq.com\r\nc@qq.com\r\n"},
         {"three.txt", "a@qq.com;b@qq.com;c@qq.com;\r\n"}},
        {{"no-final-line-end.txt", "a\r\nb"}, {"no-final-line-end.txt", "a;b\r\n"}},
        {{"group-file.txt", "a\r\nb\r\n\r\n"}, {"group-file.txt", "a;b;;\r\n"}},
        {{"line-end-alone.txt", "\r\n"}, {"line-end-alone.txt", ";\r\n"}},
        {{"zero-bytes.txt", ""}, {"zero-bytes.txt", "\r\n"}},
        {{"lone-cr-and-lf.TXT", "a\rb\nc\r\r\n"}, {"lone-cr-and-lf.TXT", "a\rb\nc\r;\r\n"}},
        {{"AllEmail.txt", "x\r\ny\r\n"}, {"AllEmail.txt", "x;y;\r\n"}},
        // Large files are read in 1 MiB blocks; a pair across two blocks is still one pair.
        {{"large.txt", std::string((1 << 20) - 1, 'x') + "\r\ny\r\n"},
         {"large.txt", std::string((1 << 20) - 1, 'x') + ";y;\r\n"}},
    };
    for (const auto& c : cases) {
        writeBytes(email(c[0].first), c[0].second);
    }
    // Not a .txt file, so no one-line copy is made; ".TXT" in capitals does count.
    writeBytes(email("sheet.xls"), "not converted\r\n");
    // Answers the confirmation question with Yes.
    ui.answers.push_back(MessageAnswer::Yes);

    commands.Mnu_Convert();

    for (const auto& c : cases) {
        EXPECT_EQ(readBytes(oneLine(c[1].first)), c[1].second) << c[1].first;
    }
    EXPECT_FALSE(exists(oneLine("sheet.xls")));
    // The question comes first, then a single done message covering all files.
    EXPECT_EQ(ui.messages, (std::vector<MessageShown>{question(kConvertQuestion), ok(kConvertDone)}));
}

TEST_F(FileMenuTest, ConvertInTheCodecsCharset) {
    posix::LocaleTextCodec gb18030("GB18030");
    // A second command set that shares the fixture's parts but reads and writes in GB18030.
    FileMenuCommands gbCommands(ui, shell, gb18030, app(), command1, workbook, "qq.com");
    writeBytes(email("a.txt"), "\xD5\xC5\r\n\xC0\xEE\r\n"); // 张, 李
    ui.answers.push_back(MessageAnswer::Yes);

    gbCommands.Mnu_Convert();

    // The two-byte characters come back unchanged around the added ";" and the final CR LF.
    EXPECT_EQ(readBytes(oneLine("a.txt")), "\xD5\xC5;\xC0\xEE;\r\n");
}

TEST_F(FileMenuTest, ConvertAnsweredNoChangesNothing) {
    writeBytes(email("a.txt"), "a\r\n");
    writeBytes(oneLine("a.txt"), "old\r\n");

    // With no Yes queued, the question is the only effect, and the existing one-line file stays as
    // it was.
    commands.Mnu_Convert();

    EXPECT_EQ(ui.messages, std::vector<MessageShown>{question(kConvertQuestion)});
    EXPECT_EQ(readBytes(oneLine("a.txt")), "old\r\n");
}

TEST_F(FileMenuTest, ConvertStopsEarlyWithItsMessages) {
    struct StopCase {
        const char* title;
        std::function<void()> arrange;
        std::string message;
    };
    const StopCase cases[] = {
        {"no .txt file in the address folder", [&] { writeBytes(email("a.xls"), "a"); }, "文件夹中没有文件"},
        {"no address folder", [&] { std::filesystem::remove_all(email()); },
         "找不到文件夹：" + app() + "/QQ群成员邮箱"},
        {"no one-line folder",
         [&] {
             writeBytes(email("a.txt"), "a\r\n");
             std::filesystem::remove_all(oneLine());
         },
         "找不到文件夹：" + app() + "/QQ群成员邮箱(不换行格式)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Rebuilds the result folders so each case starts from the same state.
        std::filesystem::remove_all(app());
        makeResultFolders(app());
        ui.messages.clear();
        c.arrange();

        commands.Mnu_Convert();

        // Each stop shows only its own message; the question is never asked.
        EXPECT_EQ(ui.messages, std::vector<MessageShown>{ok(c.message)});
        EXPECT_FALSE(exists(oneLine("a.txt")));
    }
}

TEST_F(FileMenuTest, ConvertReportsFilesThatCannotBeWrittenAndWritesTheOthers) {
    writeBytes(email("a.txt"), "a\r\n");
    writeBytes(email("b.txt"), "b\r\n");
    // A folder at the target path makes that one write fail.
    blockWithFolder(oneLine("a.txt"));
    ui.answers.push_back(MessageAnswer::Yes);

    commands.Mnu_Convert();

    EXPECT_EQ(readBytes(oneLine("b.txt")), "b;\r\n");
    // The failed write gets its own message naming the path, and no done message follows.
    EXPECT_EQ(ui.messages, (std::vector<MessageShown>{question(kConvertQuestion),
                                                      ok("无法写入文件：" + oneLine("a.txt"))}));
}

TEST_F(FileMenuTest, ConvertSkipsAnUnreadableSourceAndSaysSo) {
    writeBytes(email("a.txt"), "a\r\n");
    // The unreadable source is skipped, its old one-line file is kept, and the done message gets a
    // count of skipped files after a CR.
    makeUnreadableFile(email("b.txt"));
    writeBytes(oneLine("b.txt"), "old;\r\n");
    ui.answers.push_back(MessageAnswer::Yes);

    commands.Mnu_Convert();

    EXPECT_EQ(readBytes(oneLine("a.txt")), "a;\r\n");
    EXPECT_EQ(readBytes(oneLine("b.txt")), "old;\r\n");
    // No new file is made for the skipped source.
    EXPECT_EQ(entries(oneLine()), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(ui.messages, (std::vector<MessageShown>{question(kConvertQuestion),
                                                      ok(kConvertDone + "\r有1个文件无法读取，已跳过。")}));
}

TEST_F(FileMenuTest, ConvertLeavesOneLineFilesWhoseSourceIsGone) {
    writeBytes(email("a.txt"), "a\r\n");
    writeBytes(oneLine("gone.txt"), "old;\r\n");
    ui.answers.push_back(MessageAnswer::Yes);

    commands.Mnu_Convert();

    // One-line files whose source is gone are not removed.
    EXPECT_EQ(readBytes(oneLine("gone.txt")), "old;\r\n");
    EXPECT_EQ(readBytes(oneLine("a.txt")), "a;\r\n");
}

TEST_F(FileMenuTest, ConvertLetsEventsRunAfterEachFile) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        writeBytes(email(name), "x\r\n");
    }
    ui.answers.push_back(MessageAnswer::Yes);
    std::vector<std::size_t> convertedAtPump;
    // Records how many one-line files exist at each event pump; 1, 2, 3 shows one pump after each
    // file is written.
    ui.onPump = [&] { convertedAtPump.push_back(entries(oneLine()).size()); };

    commands.Mnu_Convert();

    EXPECT_EQ(convertedAtPump, (std::vector<std::size_t>{1, 2, 3}));
}

TEST_F(FileMenuTest, OpenOneLineFolder) {
    // With no converted file, the command says so and opens nothing.
    commands.Mnu_OpenBuhuanhang();
    EXPECT_EQ(ui.messages, std::vector<MessageShown>{ok("尚未转换")});
    EXPECT_TRUE(shell.opened.empty());

    // A folder inside the one-line folder does not count as a file, so the message comes again.
    std::filesystem::create_directory(oneLine("a folder is not a file"));
    commands.Mnu_OpenBuhuanhang();
    EXPECT_EQ(ui.messages.size(), 2u);

    writeBytes(oneLine("a.txt"), "a;\r\n");
    commands.Mnu_OpenBuhuanhang();
    // Once a file exists, the folder itself is opened, not the file, and no new message appears.
    EXPECT_EQ(shell.opened, std::vector<std::string>{app() + "/QQ群成员邮箱(不换行格式)"});
    EXPECT_EQ(ui.messages.size(), 2u);
}

} // namespace
} // namespace sorvane::app
