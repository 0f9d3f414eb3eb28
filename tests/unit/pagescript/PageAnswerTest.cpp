#include "pagescript/PageAnswer.h"

#include "extract/MemberTableReader.h"
#include "posix/LocaleTextCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace sorvane::pagescript {
namespace {

using namespace std::string_literals;
using platform::NotThere;
using platform::PageRead;
using platform::ReadFailure;
using platform::Table;
using platform::TableRow;
using platform::TablesSnapshot;

const std::string kFffd = "\xEF\xBF\xBD";

std::string tablesAnswer(const std::string& value) {
    return R"({"ok":true,"v":)" + value + "}";
}

TEST(ParseTextAnswer, ValueNotThereOrFailure) {
    const struct {
        std::string answer;
        PageRead<std::string> read;
    } cases[] = {
        {R"J({"ok":true,"v":"群(1)"})J", "群(1)"s},
        {R"({"ok":true,"v":"a\u0000b"})", "a\0b"s},
        {R"({"ok":true,"v":""})", ""s},
        {R"({"v":"x","ok":true})", "x"s},                   // keys in any order
        {R"({"ok":true,"why":[1,{"a":2}],"v":"x"})", "x"s}, // other keys are ignored
        {R"({"ok":true,"v":"\ud800"})", kFffd},             // a lone surrogate is repaired
        {R"({"ok":true,"v":null})", NotThere{}},            // no such element
        {R"({"ok":false})", ReadFailure::ScriptError},      // the script failed in the page
        {R"({"ok":false,"v":"x"})", ReadFailure::ScriptError},
        {R"({"ok":true})", ReadFailure::Malformed},        // no value
        {R"({"ok":true,"v":12})", ReadFailure::Malformed}, // not a text
        {R"({"ok":true,"v":["x"]})", ReadFailure::Malformed},
        {R"({"ok":"true","v":"x"})", ReadFailure::Malformed}, // ok not a flag
        {R"({"ok":true,"v":"x","v":"y"})", "y"s},             // the last of a key counts
        {R"({"ok":false,"ok":true,"v":"x"})", "x"s},
        {R"(["ok",true])", ReadFailure::Malformed},
        {"undefined", ReadFailure::Malformed}, // what the engine gives for no value
        {"", ReadFailure::Malformed},
        {R"({"ok":true,"v":"x")", ReadFailure::Malformed},     // cut short
        {R"({"ok":true,"v":"x"} {})", ReadFailure::Malformed}, // trailing text
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseTextAnswer(c.answer), c.read) << c.answer;
    }
}

TEST(ParseIntegerAnswer, WholeNumbersAndRoundedFractions) {
    const struct {
        std::string answer;
        PageRead<long long> read;
    } cases[] = {
        {R"({"ok":true,"v":69107})", 69107LL},
        {R"({"ok":true,"v":812.6})", 813LL},
        {R"({"ok":true,"v":-3})", -3LL},
        {R"({"ok":true,"v":9223372036854775807})", 9223372036854775807LL},
        {R"({"ok":true,"v":9223372036854775808})", ReadFailure::Malformed},
        {R"({"ok":true,"v":1e300})", ReadFailure::Malformed},
        {R"({"ok":true,"v":1e400})", ReadFailure::Malformed}, // beyond a double
        {R"({"ok":true,"v":"12"})", ReadFailure::Malformed},
        {R"({"ok":true,"v":null})", NotThere{}},
        {R"({"ok":false})", ReadFailure::ScriptError},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseIntegerAnswer(c.answer), c.read) << c.answer;
    }
}

TEST(ParseDoneAnswer, OnlyAnOkAnswer) {
    EXPECT_EQ(ParseDoneAnswer(R"({"ok":true,"v":true})"), PageRead<bool>(true));
    EXPECT_EQ(ParseDoneAnswer(R"({"ok":false})"), PageRead<bool>(ReadFailure::ScriptError));
    EXPECT_EQ(ParseDoneAnswer("garbage"), PageRead<bool>(ReadFailure::Malformed));
}

TEST(ParseTablesAnswer, ReadsTablesRowsAndCells) {
    const struct {
        std::string value;
        TablesSnapshot tables;
    } cases[] = {
        {"[]", {}},
        {"[[]]", {{}}},
        {"[[[]]]", {{{}}}},
        {R"([[["h0","h1"],["a","b","c","d","1"]],[],[["x"]]])",
         {{{"h0", "h1"}, {"a", "b", "c", "d", "1"}}, {}, {{"x"}}}},
        {" \n[ [ [ \"a\" , \"\" ] ] ] \n", {{{"a", ""}}}},
        {R"([[["群名片","\u6635\u79f0"]]])", {{{"群名片", "昵称"}}}},
        {R"([[["a\r\nb","\t\"q\"\\"]]])", {{{"a\r\nb", "\t\"q\"\\"}}}},
    };
    for (const auto& c : cases) {
        const auto read = ParseTablesAnswer(tablesAnswer(c.value));
        ASSERT_TRUE(read.hasValue()) << c.value;
        EXPECT_EQ(read.value(), c.tables) << c.value;
    }
}

// One odd piece costs that piece, not the member list: a cell keeps its
// place (columns stay aligned), a row or table that is no list is empty.
TEST(ParseTablesAnswer, OddPiecesAreRepairedInPlace) {
    const struct {
        std::string value;
        TablesSnapshot tables;
    } cases[] = {
        {R"([[["x",null,true,"y"]]])", {{{"x", "", "", "y"}}}},
        {R"([[["x",10001,-2.50,"y"]]])", {{{"x", "10001", "-2.50", "y"}}}}, // numbers keep their digits
        {R"([[["x",1e400,123456789012345678901234567890]]])",
         {{{"x", "1e400", "123456789012345678901234567890"}}}},
        {R"([[["x",["deep",["er"]],{"a":["b"]},"y"]]])", {{{"x", "", "", "y"}}}},
        {R"([[["x"],"row?",{"r":1},null],"table?",{"t":[]}])", {{{"x"}, {}, {}, {}}, {}, {}}},
        {"[[[\"" + std::string(200000, '[') + "\"]]]", {{{std::string(200000, '[')}}}},
        {"[[[" + std::string(100000, '[') + std::string(100000, ']') + ",\"z\"]]]", {{{"", "z"}}}},
    };
    for (const auto& c : cases) {
        const auto read = ParseTablesAnswer(tablesAnswer(c.value));
        ASSERT_TRUE(read.hasValue()) << c.value.substr(0, 60);
        EXPECT_EQ(read.value(), c.tables) << c.value.substr(0, 60);
    }
}

TEST(ParseTablesAnswer, OddCharactersAreKeptOrRepaired) {
    const struct {
        std::string value;
        std::string cell;
    } cases[] = {
        {R"([[["a\u0000b"]]])", "a\0b"s},
        {R"([[["\ud83d\ude00"]]])", "\xF0\x9F\x98\x80"}, // a pair is one character
        {R"([[["\ud800"]]])", kFffd},                    // lone high surrogate
        {R"([[["\uDC00x"]]])", kFffd + "x"},             // lone low surrogate
        {R"([[["\ud800\ud800\udc00"]]])", kFffd + "\xF0\x90\x80\x80"},
        {R"([[["\udc00\ud800"]]])", kFffd + kFffd},
        {R"([[["a\\ud800"]]])", "a\\ud800"},               // an escaped backslash, no escape
        {"[[[\"\xED\xA0\x80\"]]]", kFffd + kFffd + kFffd}, // a surrogate's raw bytes
        {"[[[\"a\xFF"
         "b\"]]]",
         "a" + kFffd + "b"},
        {"[[[\"\xE4\xBD\"]]]", kFffd + kFffd}, // a cut-off character
        {"[[[\"\xEF\xBF\xBD\"]]]", kFffd},
        {R"([[["1e400"]]])", "1e400"}, // a text that looks like a huge number
    };
    for (const auto& c : cases) {
        const auto read = ParseTablesAnswer(tablesAnswer(c.value));
        ASSERT_TRUE(read.hasValue()) << c.value;
        EXPECT_EQ(read.value(), (TablesSnapshot{{{c.cell}}})) << c.value;
    }
}

TEST(ParseTablesAnswer, WhatCannotBeRepairedIsMalformedOrTheScriptsFailure) {
    const struct {
        std::string answer;
        ReadFailure failure;
    } cases[] = {
        {R"({"ok":false})", ReadFailure::ScriptError},
        // A row or cell whose text could not be read: a failure of its own.
        {R"({"ok":false,"unreadable":true})", ReadFailure::Unreadable},
        {R"({"unreadable":true,"ok":false})", ReadFailure::Unreadable},
        {R"({"ok":false,"unreadable":false})", ReadFailure::ScriptError},
        {R"({"ok":false,"unreadable":"yes"})", ReadFailure::ScriptError},
        {R"({"ok":false,"unreadable":true,"unreadable":{}})", ReadFailure::ScriptError},
        {tablesAnswer("null"), ReadFailure::Malformed}, // a page without tables answers []
        {tablesAnswer("\"text\""), ReadFailure::Malformed},
        {tablesAnswer(R"({"0":[]})"), ReadFailure::Malformed},
        {tablesAnswer("[[[\"x\"]]"), ReadFailure::Malformed},
        {tablesAnswer("[[[\"x]]]"), ReadFailure::Malformed},
        {tablesAnswer("[[[\"a\u0001\"]]]"), ReadFailure::Malformed}, // a raw control character
        {tablesAnswer("[[[\"\\"), ReadFailure::Malformed},
        {tablesAnswer("[[[\"\\u12"), ReadFailure::Malformed},
        {tablesAnswer("[[[\"\\ud800\\u"), ReadFailure::Malformed},
        {tablesAnswer(std::string(100000, '[')), ReadFailure::Malformed},
        {R"([[["x"]]])", ReadFailure::Malformed}, // no envelope
        {"", ReadFailure::Malformed},
    };
    for (const auto& c : cases) {
        const auto read = ParseTablesAnswer(c.answer);
        ASSERT_TRUE(read.failed()) << c.answer.substr(0, 60);
        EXPECT_EQ(read.failure(), c.failure) << c.answer.substr(0, 60);
    }
}

// A tables answer of one cell, blanks between its JSON tokens making it
// exactly `bytes` long.
std::string tablesAnswerOfSize(std::size_t bytes) {
    const std::string head = R"({"ok":true,"v":[[["0"]]])";
    return head + std::string(bytes - head.size() - 1, ' ') + "}";
}

// The page decides how long its answer is; past the limit nothing is parsed,
// whatever the read. Up to it, the answer is read as any other.
TEST(PageAnswer, AnswerLongerThanTheLimitIsRefusedUnread) {
    const std::string atLimit = tablesAnswerOfSize(kMaxAnswerBytes);
    ASSERT_EQ(atLimit.size(), kMaxAnswerBytes);
    EXPECT_EQ(ParseTablesAnswer(atLimit), PageRead<TablesSnapshot>(TablesSnapshot{{{"0"}}}));

    const std::string overLimit = tablesAnswerOfSize(kMaxAnswerBytes + 1);
    EXPECT_EQ(ParseTablesAnswer(overLimit), PageRead<TablesSnapshot>(ReadFailure::TooLarge));
    // A text the size of a page, as an element's or the body's text.
    const std::string longText = R"({"ok":true,"v":")" + std::string(kMaxAnswerBytes, 'x') + R"("})";
    EXPECT_EQ(ParseTextAnswer(longText), PageRead<std::string>(ReadFailure::TooLarge));
    EXPECT_EQ(ParseIntegerAnswer(R"({"ok":true,"v":1})" + std::string(kMaxAnswerBytes, ' ')),
              PageRead<long long>(ReadFailure::TooLarge));
    EXPECT_EQ(ParseDoneAnswer(R"({"ok":false})" + std::string(kMaxAnswerBytes, ' ')),
              PageRead<bool>(ReadFailure::TooLarge));
}

// Damaged input either is refused or gives cells of well-formed UTF-8.
TEST(ParseTablesAnswer, DamagedInputNeverGivesBrokenText) {
    const posix::LocaleTextCodec utf8("UTF-8"); // its decode repairs what is not UTF-8
    const std::string valid =
        tablesAnswer(R"([[["","","张三","\ud83d\ude00"," 1 ",12],["a\\b","\u0000","c"]],[["x"]]])");
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> position(0, valid.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    int parsed = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string damaged = valid;
        for (int k = 0; k < 1 + round % 3; ++k)
            damaged[position(random)] = static_cast<char>(byte(random));
        const auto read = ParseTablesAnswer(damaged);
        if (!read.hasValue())
            continue;
        ++parsed;
        for (const auto& table : read.value())
            for (const auto& row : table)
                for (const std::string& cell : row)
                    ASSERT_EQ(utf8.decode(cell), cell) << damaged;
    }
    EXPECT_GT(parsed, 0); // some damage (inside a cell text) still parses
}

TEST(ParseTablesAnswer, LargeAnswerWithNulAndWideCharacters) {
    constexpr int kRows = 50000;
    std::string value = "[[";
    for (int r = 0; r < kRows; ++r) {
        value += (r ? "," : "") + "[\"n\\u0000"s + std::to_string(r) + "\",\"成员\",\"😀\"]";
    }
    value += R"(,[")" + std::string(1 << 20, 'Z') + R"("]]])";

    const auto read = ParseTablesAnswer(tablesAnswer(value));
    ASSERT_TRUE(read.hasValue());
    ASSERT_EQ(read.value().size(), 1u);
    const Table& table = read.value().front();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(kRows + 1));
    EXPECT_EQ(table[0], (TableRow{"n\0"s
                                  "0",
                                  "成员", "😀"}));
    EXPECT_EQ(table[kRows - 1][0], "n\0"s + std::to_string(kRows - 1));
    EXPECT_EQ(table[kRows], TableRow{std::string(1 << 20, 'Z')});
}

TEST(ParseTablesAnswer, APageReadEndToEnd) {
    const auto read = ParseTablesAnswer(tablesAnswer(
        R"([[["","","群名片","昵称","QQ号"],["","","张三","三儿"," 10001 "],["","","李,四","","10002"]]])"));
    ASSERT_TRUE(read.hasValue());
    const extract::MemberLists lists =
        extract::ReadMembers(read.value(), extract::ReadingVariant::Win7, "qq.com");
    EXPECT_EQ(lists.emailList, "10001@qq.com\r\n10002@qq.com\r\n");
    EXPECT_EQ(lists.memberRowList, "张三,三儿,10001。\r\n李,四,,10002。\r\n");
}

} // namespace
} // namespace sorvane::pagescript
