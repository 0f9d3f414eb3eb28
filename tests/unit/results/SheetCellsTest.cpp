/*
 * Checks how sheet text keeps formula-like cells as text. A cell starting with =, +, - or @ is
 * written as ="..." with inner quotes doubled, and both sheets of a card file get the same
 * treatment. A last test opens a written sheet in LibreOffice, when it is installed, and compares
 * the cells it reads back.
 */
#include "results/SheetText.h"

#include "fake/TempFolder.h"
#include "fake/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace sorvane::results {
namespace {

TEST(SheetCells, FormulaLikeCellsBecomeTheirTextAndOthersKeepTheirBytes) {
    const struct {
        const char* what;
        std::string sheet;
        std::string written;
    } cases[] = {
        {"no such cell: unchanged", "张三\t三-\t10001@qq.com\r\n a=b\t1+1\r\n",
         "张三\t三-\t10001@qq.com\r\n a=b\t1+1\r\n"},
        {"each of = + - @ at a cell's start", "=1+1\t+86\t-5\t@SUM(1;2)\r\n",
         "=\"=1+1\"\t=\"+86\"\t=\"-5\"\t=\"@SUM(1;2)\"\r\n"},
        {"quotes inside are doubled", "=HYPERLINK(\"http://x\";\"y\")\t1\r\n",
         "=\"=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\"\t1\r\n"},
        {"the first cell of a later row, the last of a row, the text's end", "a\tb\r\n@x\tc\r\nd\t=e",
         "a\tb\r\n=\"@x\"\tc\r\nd\t=\"=e\""},
        {"the address of a member without a number", "没有号码\t无号\t@qq.com\r\n",
         "没有号码\t无号\t=\"@qq.com\"\r\n"},
        {"a lone CR ends a cell as well", "a\r=b\r\n", "a\r=\"=b\"\r\n"},
        {"empty cells and an empty text", "\t\t\r\n", "\t\t\r\n"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // For example, =1+1 becomes ="=1+1". A cell starts only after a tab, CR or LF, so 三- and
        // a=b (which follows a blank) are left alone.
        EXPECT_EQ(KeepCellsAsText(c.sheet), c.written) << c.what;
    }
}

TEST(SheetCells, BothSheetsOfACardFileKeepFormulaLikeNamesAsText) {
    const std::string card = "=cmd|' /C calc'!A0,@昵称,10001。\r\n";
    EXPECT_EQ(MailSheetText(card, "qq.com"), "=\"=cmd|' /C calc'!A0\"\t=\"@昵称\"\t10001@qq.com\r\n\r\n");
    EXPECT_EQ(NumberSheetText(card), "=\"=cmd|' /C calc'!A0\"\t=\"@昵称\"\t10001\r\n\r\n");
}

// How a spreadsheet program reads the sheet: LibreOffice opens it as tab-
// separated text, formulas evaluated (its default), and converts it to CSV.
// Every cell reads back as the text the member's names and address are.
TEST(SheetCells, LibreOfficeReadsFormulaLikeNamesBackAsText) {
    const char* office = nullptr;
    // test -x checks that each path is an executable file, and the first one found is used.
    for (const char* name : {"/usr/bin/soffice", "/usr/bin/libreoffice"}) {
        if (std::system((std::string("test -x ") + name).c_str()) == 0) {
            office = name;
            break;
        }
    }
    if (!office) {
        GTEST_SKIP() << "LibreOffice is not installed (libreoffice-calc-nogui)";
    }
    const std::vector<std::vector<std::string>> members = {
        {"=HYPERLINK(\"http://example.com\";\"点我\")", "=1+1", "10001"},
        {"@SUM(1;2)", "+86 138", "10002"},
        {"-5+5", "=cmd|' /C calc'!A0", "10003"},
        {"张三", "-_-", "10004"},
    };
    std::string card;
    for (const auto& m : members) {
        card += m[0] + "," + m[1] + "," + m[2] + "。\r\n";
    }
    fake::TempFolder dir;
    fake::writeBytes(dir / "sheet.xls", MailSheetText(card, "qq.com"));
    // The user profile is placed inside dir, so the run neither reads nor changes the settings of
    // the user running the tests. Output goes to dir/out.
    const std::string command =
        std::string(office) + " -env:UserInstallation=file://" + dir.path() +
        "/profile --headless --infilter='Text - txt - csv (StarCalc):9,34,76,1'"
        " --convert-to 'csv:Text - txt - csv (StarCalc):9,0,76,1,,0,false,true,false,false,"
        "false' --outdir " +
        dir.path() + "/out " + dir.path() + "/sheet.xls >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // Written back tab-separated without text quotes: each line is one row.
    std::string expected;
    // Each formula-like cell is expected back as its original text, one row per line with LF ends
    // and the number turned into an address. The sheet's closing empty line is not expected in the
    // output.
    for (const auto& m : members) {
        expected += m[0] + "\t" + m[1] + "\t" + m[2] + "@qq.com\n";
    }
    EXPECT_EQ(fake::readBytes(dir / "out/sheet.csv"), expected);
}

} // namespace
} // namespace sorvane::results
