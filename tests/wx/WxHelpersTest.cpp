// The toolkit-free helpers of the wx adapter: menu access keys, message line
// breaks, the page scripts' literals and the reading of their answers.

#include "platform/wx/MenuCaption.h"
#include "platform/wx/MessageText.h"
#include "platform/wx/PageScripts.h"
#include "platform/wx/ScriptReply.h"
#include "platform/wx/Twips.h"

#include <gtest/gtest.h>

#include <string>

namespace sorvane::platform::wx {
namespace {

using namespace std::string_literals;

TEST(MenuTitleWithAccessKey, MarksOnlyATrailingLetterInBrackets) {
    struct Case {
        const char* caption;
        const char* expected;
    };
    const Case cases[] = {
        {"文件(F)", "文件(&F)"},
        {"帮助(H)", "帮助(&H)"},
        {"Tools(1)", "Tools(&1)"},
        {"文件(&F)", "文件(&F)"},         // already marked
        {"A&b(F)", "A&b(F)"},             // marks its own key elsewhere
        {"群名片(昵称)", "群名片(昵称)"}, // not a single letter
        {"(F) first", "(F) first"},       // not at the end
        {"(F)", "(&F)"},
        {"F)", "F)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menuTitleWithAccessKey(c.caption), c.expected) << c.caption;
    }
}

TEST(MessageLineBreaks, CrAloneAndCrLfBecomeOneLf) {
    EXPECT_EQ(messageLineBreaks("一\r二\r\n三\n四\r\r"), "一\n二\n三\n四\n\n");
    EXPECT_EQ(messageLineBreaks(""), "");
}

TEST(TwipsToDip, RoundsHalfAwayFromZero) {
    EXPECT_EQ(twipsToDip(15105), 1007);
    EXPECT_EQ(twipsToDip(22), 1); // 1.47
    EXPECT_EQ(twipsToDip(7), 0);  // 0.47
    EXPECT_EQ(twipsToDip(8), 1);  // 0.53
    EXPECT_EQ(twipsToDip(-8), -1);
    EXPECT_EQ(dipToTwips(25), 375);
}

TEST(PageScripts, ElementIdGoesInAsAnAsciiJsonLiteral) {
    const std::string script = scripts::elementText("a\"b\\c</script>\u2028x群");
    EXPECT_NE(script.find(R"(getElementById("a\"b\\c</script>\u2028x\u7fa4"))"), std::string::npos) << script;
    for (const unsigned char c : script) {
        EXPECT_LT(c, 0x80) << "raw non-ASCII byte in the script";
    }
}

TEST(PageScripts, ScrollCoordinatesAreNumbers) {
    EXPECT_NE(scripts::scrollWindowTo(0, 123456789012LL).find("window.scroll(0, 123456789012)"),
              std::string::npos);
    EXPECT_NE(scripts::scrollWindowTo(-5, 7).find("window.scroll(-5, 7)"), std::string::npos);
}

TEST(ReplyText, ValueOrNothing) {
    EXPECT_EQ(replyText(R"J({"ok":true,"v":"群(1)"})J"), "群(1)");
    EXPECT_EQ(replyText(R"({"ok":true,"v":"a\u0000b"})"), "a\0b"s);
    EXPECT_EQ(replyText(R"({"ok":true,"v":""})"), "");

    const char* nothing[] = {
        R"({"ok":true,"v":null})",  // no such element
        R"({"ok":false})",          // the script failed
        R"({"ok":true})",           // no value
        R"({"ok":true,"v":12})",    // not a text
        R"({"ok":"true","v":"x"})", // ok not a flag
        R"(["ok",true])",
        "undefined",                   // what the toolkit answers for no value
        "",                            // the toolkit's own error
        R"({"ok":true,"v":"x")",       // cut short
        R"({"ok":true,"v":"\ud800"})", // a lone surrogate is no text
    };
    for (const char* answer : nothing) {
        EXPECT_FALSE(replyText(answer).has_value()) << answer;
    }
}

TEST(ReplyInteger, WholeNumbersAndRoundedFractions) {
    EXPECT_EQ(replyInteger(R"({"ok":true,"v":69107})"), 69107);
    EXPECT_EQ(replyInteger(R"({"ok":true,"v":812.6})"), 813);
    EXPECT_FALSE(replyInteger(R"({"ok":true,"v":1e300})").has_value());
    EXPECT_FALSE(replyInteger(R"({"ok":true,"v":"12"})").has_value());
    EXPECT_FALSE(replyInteger(R"({"ok":true,"v":null})").has_value());
}

TEST(ReplySucceeded, OnlyAnOkAnswer) {
    EXPECT_TRUE(replySucceeded(R"({"ok":true,"v":true})"));
    EXPECT_FALSE(replySucceeded(R"({"ok":false})"));
    EXPECT_FALSE(replySucceeded("garbage"));
}

TEST(ReplyTables, KeepsOrderAndShape) {
    const auto tables = replyTables(R"({"ok":true,"v":[
        [["h0","h1"],["a","b","c"]],
        [],
        [[]]
    ]})");
    ASSERT_TRUE(tables.has_value());
    const TablesSnapshot expected = {
        {{"h0", "h1"}, {"a", "b", "c"}},
        {},
        {{}},
    };
    EXPECT_EQ(*tables, expected);
}

TEST(ReplyTables, OddPiecesBecomeEmptyNotFailures) {
    // A row that is no list is an empty row, a cell that is no text an empty
    // cell; a table that is no list an empty table.
    const auto tables = replyTables(R"({"ok":true,"v":[[["x",null,3,"y"],"row?"],"table?"]})");
    ASSERT_TRUE(tables.has_value());
    const TablesSnapshot expected = {
        {{"x", "", "", "y"}, {}},
        {},
    };
    EXPECT_EQ(*tables, expected);
}

TEST(ReplyTables, NothingWhenTheAnswerIsNoTableList) {
    const char* nothing[] = {
        R"({"ok":false})",
        R"({"ok":true,"v":null})",
        R"({"ok":true,"v":{"0":[]}})",
        R"({"ok":true,"v":[[["a"]]])",
        "",
    };
    for (const char* answer : nothing) {
        EXPECT_FALSE(replyTables(answer).has_value()) << answer;
    }
}

TEST(ReplyTables, LargeAnswerWithNulAndWideCharacters) {
    constexpr int kRows = 50000;
    std::string answer = R"({"ok":true,"v":[[)";
    for (int r = 0; r < kRows; ++r) {
        answer += (r ? "," : "") + "[\"n\\u0000"s + std::to_string(r) + "\",\"成员\",\"😀\"]";
    }
    answer += R"(,[")" + std::string(1 << 20, 'Z') + R"("]]]})";

    const auto tables = replyTables(answer);
    ASSERT_TRUE(tables.has_value());
    ASSERT_EQ(tables->size(), 1u);
    const Table& table = tables->front();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kRows + 1));
    EXPECT_EQ(table[0], (TableRow{"n\0"s
                                  "0",
                                  "成员", "😀"}));
    EXPECT_EQ(table[kRows - 1][0], "n\0"s + std::to_string(kRows - 1));
    EXPECT_EQ(table[kRows], TableRow{std::string(1 << 20, 'Z')});
}

} // namespace
} // namespace sorvane::platform::wx
