/*
 * Checks CardConversion, which turns each ".txt" card file, matched in either case, into two
 * tab-separated sheets named ".xls". One goes in the mail-sheet folder, where a number gets the
 * context's mail domain; the other goes in the number-sheet folder, which keeps the bare number.
 * It returns the paths it could not write and pumps the UI after each file. Tests cover the
 * charset, replacing earlier sheets, keeping another group's edited sheets, unreadable inputs, a
 * missing folder and pump timing.
 */
#include "results/CardConversion.h"

#include "fake/Recording.h"
#include "fake/TempFolder.h"
#include "fake/TestFiles.h"
#include "posix/LocaleTextCodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace sorvane::results {
namespace {

using namespace fake;

class CardConversionTest : public ::testing::Test {
protected:
    void SetUp() override { makeResultFolders(dir.path()); }
    std::string cards(const std::string& name = "") const { return in("QQ群成员群名片(昵称)", name); }
    std::string mailSheets(const std::string& name = "") const {
        return in("QQ群成员群名片(昵称)Excel", name);
    }
    std::string numberSheets(const std::string& name = "") const { return in("QQ群成员号码Excel", name); }
    std::string in(const std::string& folder, const std::string& name) const {
        // An empty name yields the folder itself rather than a path ending in "/".
        return dir.path() + "/" + folder + (name.empty() ? "" : "/" + name);
    }

    TempFolder dir;
    posix::LocaleTextCodec utf8{"UTF-8"};
    // The context holds the results folder, the codec used for reading and writing, and the mail
    // domain.
    ResultContext ctx{dir.path(), utf8, "qq.com"};
    RecordingUi ui;
    // A Win7 pass of group 1: its sheets are "1群成员群名片(昵称)".
    std::vector<std::string> convertFor(const ResultContext& c, const std::string& number = "1") {
        // Returns the paths that could not be written, so an empty vector means full success.
        return CardConversion(c, ui, extract::FileNaming::NumberOnly, number, "");
    }
    std::vector<std::string> convert(const std::string& number = "1") { return convertFor(ctx, number); }
};

TEST_F(CardConversionTest, ConvertsEveryCardFileIntoBothSheetsNamedXls) {
    writeBytes(cards("1群成员群名片(昵称).txt"), "Tom,,555。\r\n\r\n");
    writeBytes(cards("A群(2)成员群名片(昵称).TXT"), "张三,三哥,10001。\r\n\r\n");
    // A card-and-number file of an XpVista pass lies here too; only its commas change.
    writeBytes(cards("B群(3)成员群名片.txt"), "B(x)：7,8\r\n");
    writeBytes(cards("readme.md"), "not a card file");

    EXPECT_TRUE(convert().empty());

    // "readme.md" is skipped, while the ".TXT" file is taken.
    EXPECT_EQ(entries(mailSheets()),
              (std::vector<std::string>{"1群成员群名片(昵称).xls", "A群(2)成员群名片(昵称).xls",
                                        "B群(3)成员群名片.xls"}));
    EXPECT_EQ(entries(numberSheets()), entries(mailSheets()));
    // Commas become tabs. The "。" after the number turns into "@" plus the domain in the mail
    // sheet and is dropped in the number sheet, and one more CRLF is added. The "B" line has no
    // "。" and gets no domain.
    EXPECT_EQ(readBytes(mailSheets("1群成员群名片(昵称).xls")), "Tom\t\t555@qq.com\r\n\r\n\r\n");
    EXPECT_EQ(readBytes(numberSheets("1群成员群名片(昵称).xls")), "Tom\t\t555\r\n\r\n\r\n");
    EXPECT_EQ(readBytes(mailSheets("A群(2)成员群名片(昵称).xls")), "张三\t三哥\t10001@qq.com\r\n\r\n\r\n");
    EXPECT_EQ(readBytes(numberSheets("A群(2)成员群名片(昵称).xls")), "张三\t三哥\t10001\r\n\r\n\r\n");
    EXPECT_EQ(readBytes(mailSheets("B群(3)成员群名片.xls")), "B(x)：7\t8\r\n\r\n");
    EXPECT_EQ(readBytes(numberSheets("B群(3)成员群名片.xls")), "B(x)：7\t8\r\n\r\n");
    // The card files stay.
    EXPECT_TRUE(exists(cards("1群成员群名片(昵称).txt"))) << "the card files stay";
}

TEST_F(CardConversionTest, ConvertsInTheCodecsCharset) {
    posix::LocaleTextCodec gb18030("GB18030");
    ResultContext gbCtx{dir.path(), gb18030, "qq.com"};
    // The literal is joined to the macro at compile time. The expected sheets are compared byte
    // for byte.
    const std::string data = SORVANE_TEST_DATA_DIR "/results/";
    writeBytes(cards("9群成员群名片(昵称).txt"), readBytes(data + "card.gb18030.txt"));

    EXPECT_TRUE(convertFor(gbCtx, "9").empty());

    EXPECT_EQ(readBytes(mailSheets("9群成员群名片(昵称).xls")), readBytes(data + "mail-sheet.gb18030.xls"));
    EXPECT_EQ(readBytes(numberSheets("9群成员群名片(昵称).xls")),
              readBytes(data + "number-sheet.gb18030.xls"));
}

TEST_F(CardConversionTest, SecondExtractionReplacesTheSheets) {
    writeBytes(cards("1群成员群名片(昵称).txt"), "Tom,,555。\r\n");
    ASSERT_TRUE(convert().empty());
    writeBytes(cards("1群成员群名片(昵称).txt"), "Ann,,777。\r\n");

    EXPECT_TRUE(convert().empty());

    // Only one sheet remains, and it holds the new content.
    EXPECT_EQ(entries(mailSheets()), std::vector<std::string>{"1群成员群名片(昵称).xls"});
    EXPECT_EQ(readBytes(mailSheets("1群成员群名片(昵称).xls")), "Ann\t\t777@qq.com\r\n\r\n");
    EXPECT_EQ(readBytes(numberSheets("1群成员群名片(昵称).xls")), "Ann\t\t777\r\n\r\n");
}

TEST_F(CardConversionTest, AnotherGroupsEditedSheetSurvivesExtractingThisGroup) {
    namespace fs = std::filesystem;
    writeBytes(cards("1群成员群名片(昵称).txt"), "Tom,,555。\r\n");
    writeBytes(cards("2群成员群名片(昵称).txt"), "Ann,,777。\r\n");
    ASSERT_TRUE(convert("2").empty());
    // The user edits group 2's sheets, an hour ago.
    const auto edited = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& sheet :
         {mailSheets("2群成员群名片(昵称).xls"), numberSheets("2群成员群名片(昵称).xls")}) {
        writeBytes(sheet, "Ann\tsister\t777\r\n");
        // The timestamp set here is compared later to show the sheet was not rewritten.
        fs::last_write_time(sheet, edited);
    }
    writeBytes(cards("1群成员群名片(昵称).txt"), "Tom,,556。\r\n");

    EXPECT_TRUE(convert("1").empty());

    for (const std::string& sheet :
         {mailSheets("2群成员群名片(昵称).xls"), numberSheets("2群成员群名片(昵称).xls")}) {
        EXPECT_EQ(readBytes(sheet), "Ann\tsister\t777\r\n") << sheet;
        EXPECT_EQ(fs::last_write_time(sheet), edited) << sheet;
    }
    // Group 1 is current: its sheet was replaced.
    EXPECT_EQ(readBytes(numberSheets("1群成员群名片(昵称).xls")), "Tom\t\t556\r\n\r\n");
    // Group 2's fresh conversion stays beside its sheet, as a ".txt".
    EXPECT_EQ(readBytes(numberSheets("2群成员群名片(昵称).txt")), "Ann\t\t777\r\n\r\n");
}

TEST_F(CardConversionTest, UnreadableCardFileGivesNoSheetAndTheOthersAreConverted) {
    writeBytes(cards("1.txt"), "a,b,1。\r\n");
    makeUnreadableFile(cards("2.txt"));
    writeBytes(cards("3.txt"), "c,d,3。\r\n");

    auto failed = convert();

    // Each failed entry is the sheet path under the card file's own name, mail folder first.
    EXPECT_EQ(failed, (std::vector<std::string>{mailSheets("2.txt"), numberSheets("2.txt")}));
    EXPECT_EQ(entries(mailSheets()), (std::vector<std::string>{"1.xls", "3.xls"}));
    EXPECT_EQ(readBytes(mailSheets("3.xls")), "c\td\t3@qq.com\r\n\r\n");
    EXPECT_EQ(readBytes(numberSheets("3.xls")), "c\td\t3\r\n\r\n");
}

TEST_F(CardConversionTest, MissingSheetFolderIsReportedAndTheOtherSheetsAreWritten) {
    writeBytes(cards("1.txt"), "a,b,1。\r\n");
    std::filesystem::remove_all(mailSheets());

    auto failed = convert();

    // Only the mail sheet is reported; the number sheet is still written.
    EXPECT_EQ(failed, std::vector<std::string>{mailSheets("1.txt")});
    EXPECT_EQ(readBytes(numberSheets("1.xls")), "a\tb\t1\r\n\r\n");
}

TEST_F(CardConversionTest, EventsRunAfterEachFile) {
    for (const char* name : {"1.txt", "2.txt", "3.txt"}) {
        writeBytes(cards(name), "a,b,1。\r\n");
    }
    std::vector<std::size_t> mailSheetsAtPump;
    // Each pump records how many mail sheets exist at that moment.
    ui.onPump = [&] { mailSheetsAtPump.push_back(entries(mailSheets()).size()); };

    convert();

    // Three pumps in the mail pass (one more sheet each time), three in the number pass.
    EXPECT_EQ(mailSheetsAtPump, (std::vector<std::size_t>{1, 2, 3, 3, 3, 3}));
}

TEST_F(CardConversionTest, EmptyCardFolderWritesNothing) {
    // With no card files, nothing fails and both sheet folders stay empty.
    EXPECT_TRUE(convert().empty());
    EXPECT_TRUE(entries(mailSheets()).empty());
    EXPECT_TRUE(entries(numberSheets()).empty());
}

} // namespace
} // namespace sorvane::results
