/*
 * Tests ReadMembers, which turns snapshot tables into CR LF separated text lists, and
 * MemberRowCount. Row 0 of every table is skipped as a heading. Each later row with at least cells
 * 0 to 2 adds cell 2 as the card, cell 3 as the nickname and cell 4 as the number, trimmed of
 * ASCII blanks only. All variants fill the same email and number lists. XpVista also fills one
 * list per name column, while Win7 and Other fill one comma-joined row list, each row ending with
 * a full stop.
 */
#include "extract/MemberTableReader.h"

#include <gtest/gtest.h>

#include <string>

namespace sorvane::extract {
namespace {

using namespace std::string_literals;
using platform::Table;
using platform::TablesSnapshot;

// Cells 0 and 1 are empty, as on the page, and the labels sit in cells 2 to 4, where the reader
// takes its values. The reader skips this row because it is row 0, not because of what it says.
const platform::TableRow kHeading{"", "", "群名片", "昵称", "QQ号"};

// A member row with cells 0 to 4.
platform::TableRow member(std::string card, std::string nick, std::string number) {
    return {"", "", std::move(card), std::move(nick), std::move(number)};
}

// One case gives the expected contents of every list once. expectLists then checks them against
// all three variants.
struct ReadCase {
    const char* what;
    TablesSnapshot tables;
    // What the lists hold: emailList, numberList and either both column lists
    // (XpVista) or memberRowList (Win7 and Other).
    std::string email, number, column2, column3, memberRows;
};

// Each variant must leave empty the lists it does not fill, so the same case can check all three
// variants.
void expectLists(const ReadCase& c) {
    // The mail domain is passed without "@", and the reader adds the "@" before it.
    const MemberLists xp = ReadMembers(c.tables, ReadingVariant::XpVista, "qq.com");
    EXPECT_EQ(xp.emailList, c.email) << c.what;
    EXPECT_EQ(xp.numberList, c.number) << c.what;
    EXPECT_EQ(xp.column2List, c.column2) << c.what;
    EXPECT_EQ(xp.column3List, c.column3) << c.what;
    EXPECT_EQ(xp.memberRowList, "") << c.what;

    for (ReadingVariant v : {ReadingVariant::Win7, ReadingVariant::Other}) {
        const MemberLists lists = ReadMembers(c.tables, v, "qq.com");
        EXPECT_EQ(lists.emailList, c.email) << c.what;
        EXPECT_EQ(lists.numberList, c.number) << c.what;
        EXPECT_EQ(lists.column2List, "") << c.what;
        EXPECT_EQ(lists.column3List, "") << c.what;
        EXPECT_EQ(lists.memberRowList, c.memberRows) << c.what;
    }
}

TEST(ReadMembers, EveryVariantReadsTheSameCells) {
    // The cases trace rows of different lengths. A row with cells 0 to 2 adds only to the card and
    // row lists, and a row with fewer cells adds nothing. An empty number cell still adds a bare
    // "@domain" line. The number list drops the "@" and the domain wherever they appear in the
    // cell, not only at its end, so a cell "2@<domain>x" gives "2x".
    const ReadCase cases[] = {
        {"no tables", {}, "", "", "", "", ""},
        {"a table with its heading only", {{kHeading}}, "", "", "", "", ""},
        {"empty tables", {{}, {}}, "", "", "", "", ""},
        {"one member",
         {{kHeading, member("张三", "三儿", "12345")}},
         "12345@qq.com\r\n",
         "12345\r\n",
         "张三\r\n",
         "三儿\r\n",
         "张三,三儿,12345。\r\n"},
        {"row 0 of every table is skipped, tables in order",
         {{kHeading, member("a", "b", "1"), member("c", "d", "2")},
          {member("x", "y", "9"), member("e", "f", "3")}},
         "1@qq.com\r\n2@qq.com\r\n3@qq.com\r\n",
         "1\r\n2\r\n3\r\n",
         "a\r\nc\r\ne\r\n",
         "b\r\nd\r\nf\r\n",
         "a,b,1。\r\nc,d,2。\r\ne,f,3。\r\n"},
        {"a row with cells 0 to 2 only", {{kHeading, {"", "", "独"}}}, "", "", "独\r\n", "", "独。\r\n"},
        {"a row with cells 0 to 3 only",
         {{kHeading, {"", "", "甲", "乙"}}},
         "",
         "",
         "甲\r\n",
         "乙\r\n",
         "甲,乙。\r\n"},
        {"rows with fewer cells add nothing", {{kHeading, {}, {"0"}, {"0", "1"}}}, "", "", "", "", ""},
        {"cells after the fifth are ignored",
         {{kHeading, {"", "", "a", "b", "1", "x", "y"}}},
         "1@qq.com\r\n",
         "1\r\n",
         "a\r\n",
         "b\r\n",
         "a,b,1。\r\n"},
        {"empty cells 3 and 4",
         {{kHeading, member("张三", "", "")}},
         "@qq.com\r\n",
         "\r\n",
         "张三\r\n",
         "\r\n",
         "张三,,。\r\n"},
        {"spaces around the cells go",
         {{kHeading, member("  a b  ", " ", "  123  ")}},
         "123@qq.com\r\n",
         "123\r\n",
         "a b\r\n",
         "\r\n",
         "a b,,123。\r\n"},
        {"other blanks stay",
         {{kHeading, member("\t名\u00A0", "\u3000昵\u3000", " \t7\t ")}},
         "\t7\t@qq.com\r\n",
         "\t7\t\r\n",
         "\t名\u00A0\r\n",
         "\u3000昵\u3000\r\n",
         "\t名\u00A0,\u3000昵\u3000,\t7\t。\r\n"},
        {"line breaks in cells go in unchanged",
         {{kHeading, member("a\r\nb", "c\nd", "1")}},
         "1@qq.com\r\n",
         "1\r\n",
         "a\r\nb\r\n",
         "c\nd\r\n",
         "a\r\nb,c\nd,1。\r\n"},
        {"commas and full stops in names are not escaped",
         {{kHeading, member("a,b", "c。d", "1")}},
         "1@qq.com\r\n",
         "1\r\n",
         "a,b\r\n",
         "c。d\r\n",
         "a,b,c。d,1。\r\n"},
        {"the mail suffix inside a cell leaves the number list too",
         {{kHeading, member("a", "b", "1@qq.com"), member("c", "d", "2@qq.comx")}},
         "1@qq.com@qq.com\r\n2@qq.comx@qq.com\r\n",
         "1\r\n2x\r\n",
         "a\r\nc\r\n",
         "b\r\nd\r\n",
         "a,b,1@qq.com。\r\nc,d,2@qq.comx。\r\n"},
        {"NUL and lone surrogates as they arrive",
         {{kHeading, member("a\0b"s, "\xED\xA0\x80",
                            "\xEF\xBF\xBD"
                            "1")}},
         "\xEF\xBF\xBD"
         "1@qq.com\r\n",
         "\xEF\xBF\xBD"
         "1\r\n",
         "a\0b\r\n"s,
         "\xED\xA0\x80\r\n",
         "a\0b,\xED\xA0\x80,\xEF\xBF\xBD"
         "1。\r\n"s},
    };
    for (const ReadCase& c : cases)
        expectLists(c);
}

// The member rows are the rows the reader walks: every table's rows after
// its first, whatever cells they have.
TEST(MemberRowCount, CountsEachTablesRowsAfterItsFirst) {
    // Each table counts its rows after the first, whatever cells they hold. The title table with
    // one row adds 0, and the two batches add 2 and 1, for a total of 3.
    const struct {
        const char* what;
        TablesSnapshot tables;
        long long rows;
    } cases[] = {
        {"no tables", {}, 0},
        {"a heading only", {{kHeading}}, 0},
        {"an empty table", {Table{}}, 0},
        {"a one-row title table, then two batches with headings",
         {{{"群成员"}},
          {kHeading, member("a", "b", "1"), member("c", "d", "2")},
          {kHeading, member("e", "f", "3")}},
         3},
        {"rows without cells count too", {{kHeading, {}, {"1"}}}, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MemberRowCount(c.tables), c.rows) << c.what;
    }
}

// The domain appears in the addresses exactly as it is given.
TEST(ReadMembers, TheMailDomainIsTheOneGiven) {
    const TablesSnapshot tables{{kHeading, member("a", "b", "5")}};
    const MemberLists lists = ReadMembers(tables, ReadingVariant::Win7, "example.org");
    EXPECT_EQ(lists.emailList, "5@example.org\r\n");
    EXPECT_EQ(lists.numberList, "5\r\n");
}

// Each email line is the number line plus "@" and the domain. The expected email size is therefore
// the size of the number list plus 50,000 times the suffix length.
TEST(ReadMembers, ManyRowsAndLargeCells) {
    Table table{kHeading};
    std::string expectedNumbers;
    for (int i = 0; i < 50000; ++i) {
        table.push_back(member("c" + std::to_string(i), "n", std::to_string(i)));
        expectedNumbers += std::to_string(i) + "\r\n";
    }
    const MemberLists lists = ReadMembers({table}, ReadingVariant::Other, "qq.com");
    EXPECT_EQ(lists.numberList, expectedNumbers);
    EXPECT_EQ(lists.emailList.size(), expectedNumbers.size() + 50000 * std::string("@qq.com").size());
    EXPECT_TRUE(lists.memberRowList.starts_with("c0,n,0。\r\nc1,n,1。\r\n"));
    EXPECT_TRUE(lists.memberRowList.ends_with("\r\nc49999,n,49999。\r\n"));

    // Cells of 1 MiB are copied whole into the lists.
    const std::string big(1024 * 1024, 'z');
    const MemberLists bigLists =
        ReadMembers({{kHeading, member(big, big, big)}}, ReadingVariant::XpVista, "qq.com");
    EXPECT_EQ(bigLists.emailList, big + "@qq.com\r\n");
    EXPECT_EQ(bigLists.column3List, big + "\r\n");
}

} // namespace
} // namespace sorvane::extract
