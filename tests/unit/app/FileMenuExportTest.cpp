/*
 * Tests the Excel export command, Mnu_ExportXlsx, against the fixture's fake workbook writer. Each
 * group names file in the card folder becomes one sheet, with each member joined to an address
 * from the address folder by QQ number, and a last sheet holds all addresses. The fake records the
 * sheets it was given. The tests compare that record with the file written, the message boxes, the
 * shell's open calls and the cursor. Refusals and failures are checked one case at a time, and a
 * second export started from pumped events must do nothing.
 */
#include "FileMenuTestFixture.h"
#include "xlsx/XlsxWorkbookWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace sorvane::app::testing {
namespace {

using platform::MessageAnswer;

class WorkbookExportTest : public FileMenuTest {
protected:
    // in() with an empty name gives the folder path itself, which the missing-folder case relies
    // on when it removes cards("").
    std::string cards(const std::string& name) const { return in("QQ群成员群名片(昵称)", name); }
    std::string workbookPath() const { return app() + "/QQ群成员名单.xlsx"; }
    // What the fake writer was given, rendered "[sheet]" and "a|b|c" rows.
    std::string given() const { return fake::FakeWorkbookWriter::Render(workbook.lastSheets); }
    // extra goes between the path and the open question, so a skipped-file note such as
    // "\r有1个文件无法读取，已跳过。" shows as its own CR-separated sentence before the question.
    std::string doneQuestion(const std::string& extra = "") const {
        return "已导出Excel工作簿：" + workbookPath() + extra + "\r是否直接打开？";
    }
};

// Sheets come in name order, "a_b_c…" before the CJK name. A sheet name is the file name with its
// member-card tail cut off and its brackets turned into underscores. notes.txt, the .xls file and
// the old AllEmail.txt add nothing.
TEST_F(WorkbookExportTest, OneSheetPerGroupFileAndOneOfAllAddresses) {
    // A Win7/Other group, an XpVista group, and files of the folder that are
    // no group's names file.
    writeBytes(cards("周末茶友会群(28101735)成员群名片(昵称).txt"), "张三,zs,00123。\r\nA,b,c,42。\r\n\r\n");
    // This is the full-width-colon form: a parenthesised part is the nickname, so "Ann：00123" gets
    // an empty nickname.
    writeBytes(cards("a[b]c群(7)成员群名片.txt"), "Tom(Jerry)：555\r\nAnn：00123\r\n\r\n\r\n");
    writeBytes(cards("notes.txt"), "x,y,1。\r\n");
    writeBytes(cards("x成员群名片(昵称).xls"), "x,y,1。\r\n");
    writeBytes(email("28101735群成员QQ邮箱.txt"), "00123@qq.com\r\n42@qq.com\r\n\r\n");
    writeBytes(email("7群成员QQ邮箱.txt"), "555@qq.com\r\n00123@qq.com\r\n\r\n");
    writeBytes(email("AllEmail.txt"), "old@qq.com\r\n");
    // Yes to the closing question is what makes the shell open the workbook.
    ui.answers = {MessageAnswer::Yes};

    commands.Mnu_ExportXlsx();

    EXPECT_EQ(given(), "[a_b_c群(7)]\n"
                       "群名片|昵称|QQ号|邮箱\n"
                       "Tom|Jerry|555|555@qq.com\n"
                       "Ann||00123|00123@qq.com\n"
                       "[周末茶友会群(28101735)]\n"
                       "群名片|昵称|QQ号|邮箱\n"
                       "张三|zs|00123|00123@qq.com\n"
                       "A|b,c|42|42@qq.com\n"
                       "[全部邮箱]\n"
                       "邮箱\n"
                       "00123@qq.com\n"
                       "42@qq.com\n"
                       "555@qq.com\n");
    EXPECT_EQ(readBytes(workbookPath()), given()) << "the writer's bytes are the file";
    EXPECT_EQ(ui.messages, std::vector<MessageShown>{question(doneQuestion())});
    EXPECT_EQ(shell.opened, std::vector<std::string>{workbookPath()});
    EXPECT_EQ(command1.cursor(), platform::Cursor::Default);
    // The four entries are the four files written above.
    EXPECT_EQ(entries(app() + "/QQ群成员群名片(昵称)").size(), 4u) << "no scratch file is left";
}

// Every case ends with one Ok box, no workbook file, nothing opened and the default cursor. Only
// failures after building count one build.
TEST_F(WorkbookExportTest, RefusalsAndFailuresSayWhatHappened) {
    struct Case {
        const char* label;
        std::function<void()> arrange;
        std::string message;
        bool buildsWorkbook;
    };
    const std::string cardFolder = app() + "/QQ群成员群名片(昵称)";
    const Case cases[] = {
        {"no group file", [this] { writeBytes(cards("notes.txt"), "x"); }, "文件夹中没有文件", false},
        {"card folder missing", [this] { std::filesystem::remove_all(cards("")); },
         "找不到文件夹：" + cardFolder, false},
        {"writer fails",
         [this] {
             writeBytes(cards("1群成员群名片(昵称).txt"), "a,b,1。\r\n");
             // The fake writer fails on request, but the build is still counted, so the message
             // comes after building.
             workbook.fail = true;
         },
         "无法写入文件：" + app() + "/QQ群成员名单.xlsx", true},
        {"target cannot be written",
         [this] {
             writeBytes(cards("1群成员群名片(昵称).txt"), "a,b,1。\r\n");
             // A folder at the workbook path makes writing the built bytes fail.
             blockWithFolder(workbookPath());
         },
         "无法写入文件：" + app() + "/QQ群成员名单.xlsx", true},
        {"unreadable group file is counted",
         [this] {
             writeBytes(cards("1群成员群名片(昵称).txt"), "a,b,1。\r\n");
             // An unreadable names file is skipped and counted, and its note follows the write
             // failure in the same box.
             makeUnreadableFile(cards("2群成员群名片(昵称).txt"));
             blockWithFolder(workbookPath());
         },
         "无法写入文件：" + app() + "/QQ群成员名单.xlsx\r有1个文件无法读取，已跳过。", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Rebuilding the folder and resetting the messages and the fake keep one case's files or
        // state out of the next.
        std::filesystem::remove_all(app());
        makeResultFolders(app());
        ui.messages.clear();
        workbook = fake::FakeWorkbookWriter{};
        c.arrange();

        commands.Mnu_ExportXlsx();

        EXPECT_EQ(ui.messages, std::vector<MessageShown>{ok(c.message)});
        EXPECT_EQ(workbook.builds, c.buildsWorkbook ? 1 : 0);
        // No partial or leftover file may remain at the workbook path after a refusal.
        EXPECT_FALSE(std::filesystem::is_regular_file(workbookPath()));
        EXPECT_TRUE(shell.opened.empty());
        EXPECT_EQ(command1.cursor(), platform::Cursor::Default);
    }
}

// The old bytes are replaced. An unreadable address file adds the skipped note, and No leaves the
// workbook unopened.
TEST_F(WorkbookExportTest, AnExistingWorkbookIsReplacedAndNoMeansNotOpened) {
    writeBytes(workbookPath(), "old workbook");
    writeBytes(cards("1群成员群名片(昵称).txt"), "a,b,1。\r\n");
    makeUnreadableFile(email("2群成员QQ邮箱.txt"));
    ui.answers = {MessageAnswer::No};

    commands.Mnu_ExportXlsx();

    EXPECT_EQ(readBytes(workbookPath()), given());
    EXPECT_EQ(ui.messages,
              std::vector<MessageShown>{question(doneQuestion("\r有1个文件无法读取，已跳过。"))});
    EXPECT_TRUE(shell.opened.empty());
}

TEST_F(WorkbookExportTest, ASecondExportWhileOneRunsIsIgnored) {
    writeBytes(cards("1群成员群名片(昵称).txt"), "a,b,1。\r\n");
    int nested = 0;
    // Only the first pump re-enters the command, so the nested call cannot recurse; the single
    // build and single box show it was ignored.
    ui.onPump = [&] {
        if (nested++ == 0)
            commands.Mnu_ExportXlsx();
    };
    commands.Mnu_ExportXlsx();
    EXPECT_GT(nested, 0) << "events run after each file";
    EXPECT_EQ(workbook.builds, 1);
    EXPECT_EQ(ui.messages.size(), 1u);
}

// This uses the real writer, not the fake.
TEST(XlsxWorkbookWriter, BuildsAZipWorkbookAndRefusesAnInvalidSheetName) {
    xlsx::XlsxWorkbookWriter writer;
    const auto bytes =
        writer.build({{"群(1)", {{"群名片", "QQ号"}, {"😀", "007"}}}, {"全部邮箱", {{"邮箱"}}}});
    ASSERT_TRUE(bytes);
    // "PK\x03\x04" is the ZIP local file header signature.
    EXPECT_EQ(bytes->substr(0, 4), std::string("PK\x03\x04", 4));
    EXPECT_NE(bytes->find("xl/worksheets/sheet2.xml"), std::string::npos);
    EXPECT_FALSE(writer.build({{"a[b]", {{"x"}}}})) << "names are made valid before, never by the writer";
    // Sheet names that differ only in letter case are refused too.
    EXPECT_FALSE(writer.build({{"same", {}}, {"SAME", {}}}));
}

} // namespace
} // namespace sorvane::app::testing
