/*
 * Tests ParseTablesJson, which reads a JSON array of tables into a TablesSnapshot. Each table is
 * an array of rows, and each row is an array of string cells. Any other shape gives no value.
 * Escapes are decoded to UTF-8, and lone surrogates and bytes that are not UTF-8 become U+FFFD.
 * The last test feeds a parsed page into ReadMembers to check that the two work together.
 */
#include "extract/TablesJson.h"

#include "extract/MemberTableReader.h"
#include "platform/posix/LocaleTextCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace sorvane::extract {
namespace {

using namespace std::string_literals;
using platform::TablesSnapshot;

// These are the UTF-8 bytes of U+FFFD, the replacement character.
const std::string kFffd = "\xEF\xBF\xBD";

TEST(ParseTablesJson, ReadsTablesRowsAndCells) {
    const struct {
        std::string json;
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
        const auto tables = ParseTablesJson(c.json);
        ASSERT_TRUE(tables.has_value()) << c.json;
        EXPECT_EQ(*tables, c.tables) << c.json;
    }
}

// Refused inputs include the wrong nesting depth, cells that are not strings, trailing text, an
// unclosed string or array, a raw control character, and 100,000 levels of brackets, whether left
// open or closed.
TEST(ParseTablesJson, RefusesAnyOtherShape) {
    const std::string cases[] = {
        "",
        "null",
        "\"text\"",
        "{}",
        "[1]",
        "[\"x\"]",
        "[[\"x\"]]",
        "[[[1]]]",
        "[[[null]]]",
        "[[[true]]]",
        "[[[[\"x\"]]]]",
        "[[[{\"a\":\"b\"}]]]",
        "[[[\"x\"]]",
        "[[[\"x\"]]] [",
        "[[[\"x\"]]],",
        "[[[\"x]]]",
        "[[[\"a\u0001\"]]]", // a raw control character inside a string
        std::string(100000, '['),
        std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const std::string& json : cases) {
        EXPECT_FALSE(ParseTablesJson(json).has_value()) << json.substr(0, 40);
    }
}

// A valid surrogate pair becomes one 4-byte character. Each unusable piece becomes its own U+FFFD:
// the 3 raw bytes of an encoded surrogate give three, and a 2-byte cut-off character gives two.
// U+FFFD itself passes through unchanged.
TEST(ParseTablesJson, OddCharactersAreKeptOrRepaired) {
    const struct {
        std::string json;
        std::string cell;
    } cases[] = {
        {R"([[["a\u0000b"]]])", "a\0b"s},
        {R"([[["\ud83d\ude00"]]])", "\xF0\x9F\x98\x80"},        // a pair is one character
        {R"([[["\ud800"]]])", kFffd},                           // lone high surrogate
        {R"([[["\uDC00x"]]])", kFffd + "x"},                    // lone low surrogate
        {R"([[["\ud800\ud800\udc00"]]])", kFffd + "\xF0\x90\x80\x80"},
        {R"([[["\udc00\ud800"]]])", kFffd + kFffd},
        {R"([[["a\\ud800"]]])", "a\\ud800"},                    // an escaped backslash, no escape
        {"[[[\"\xED\xA0\x80\"]]]", kFffd + kFffd + kFffd},      // a surrogate's raw bytes
        {"[[[\"a\xFF" "b\"]]]", "a" + kFffd + "b"},
        {"[[[\"\xE4\xBD\"]]]", kFffd + kFffd},                  // a cut-off character
        {"[[[\"\xEF\xBF\xBD\"]]]", kFffd},
    };
    for (const auto& c : cases) {
        const auto tables = ParseTablesJson(c.json);
        ASSERT_TRUE(tables.has_value()) << c.json;
        EXPECT_EQ(*tables, (TablesSnapshot{{{c.cell}}})) << c.json;
    }
}

TEST(ParseTablesJson, ABrokenEscapeAtTheEndIsRefused) {
    // An escape cut off at the end of the input refuses the whole input instead of being repaired.
    for (const std::string json : {"[[[\"\\", "[[[\"\\u12", "[[[\"\\ud800\\u"}) {
        EXPECT_FALSE(ParseTablesJson(json).has_value()) << json;
    }
}

// Damaged input either is refused or gives cells of well-formed UTF-8.
TEST(ParseTablesJson, DamagedInputNeverGivesBrokenText) {
    // Decoding valid UTF-8 returns the same bytes. So if the decoded cell equals the original
    // cell, the cell is well-formed.
    const platform::posix::LocaleTextCodec utf8("UTF-8"); // its decode repairs what is not UTF-8
    const std::string valid = R"([[["","","张三","\ud83d\ude00"," 1 "],["a\\b","\u0000","c"]],[["x"]]])";
    // The fixed seed makes every damaged input repeatable.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> position(0, valid.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    int parsed = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string damaged = valid;
        // Each round damages 1 to 3 bytes, following round % 3.
        for (int k = 0; k < 1 + round % 3; ++k) damaged[position(random)] = static_cast<char>(byte(random));
        const auto tables = ParseTablesJson(damaged);
        if (!tables) continue;
        ++parsed;
        for (const auto& table : *tables)
            for (const auto& row : table)
                for (const std::string& cell : row) ASSERT_EQ(utf8.decode(cell), cell) << damaged;
    }
    // This guards against a parser that passes the check by refusing every input.
    EXPECT_GT(parsed, 0); // some damage (inside a cell text) still parses
}

// The blanks around " 10001 " are trimmed. The comma in the card is not escaped, so that row's
// entry in the row list has one comma more than the others.
TEST(ParseTablesJson, APageReadEndToEnd) {
    const auto tables = ParseTablesJson(
        R"([[["","","群名片","昵称","QQ号"],["","","张三","三儿"," 10001 "],["","","李,四","","10002"]]])");
    ASSERT_TRUE(tables.has_value());
    const MemberLists lists = ReadMembers(*tables, ReadingVariant::Win7, "qq.com");
    EXPECT_EQ(lists.emailList, "10001@qq.com\r\n10002@qq.com\r\n");
    EXPECT_EQ(lists.memberRowList, "张三,三儿,10001。\r\n李,四,,10002。\r\n");
}

} // namespace
} // namespace sorvane::extract
