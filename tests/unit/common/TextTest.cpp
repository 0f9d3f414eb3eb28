/*
 * Tests the common text helpers: splitting on a separator, replacing and trimming, counting and
 * cutting by Unicode character rather than by byte, reading numbers leniently or strictly, and
 * writing numbers back as text. Most tests are tables of inputs and expected results, and each
 * failure prints the input that caused it.
 */
#include "common/Text.h"

#include <gtest/gtest.h>

using namespace sorvane::common;

// splitAll keeps empty pieces, so n separators always give n+1 pieces. For example, "" gives one
// empty piece and "a||b|" gives four pieces, the last of them empty.
TEST(Text, SplitAllKeepsEveryPiece) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a|b|c", {"a", "b", "c"}},
        {"||", {"", "", ""}},
        {"a||b|", {"a", "", "b", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitAll(c.text, "|"), c.pieces) << c.text;
    }
}

TEST(Text, ReplaceAllAndTrimOnlyAsciiSpace) {
    EXPECT_EQ(replaceAll("a,b,,c", ",", "\t"), "a\tb\t\tc");
    EXPECT_EQ(replaceAll("x。y。", "。", "@qq.com"), "x@qq.comy@qq.com");
    // An empty pattern leaves the text unchanged instead of matching at every position.
    EXPECT_EQ(replaceAll("abc", "", "z"), "abc");
    EXPECT_EQ(trimSpaces("  12 3  "), "12 3");
    // trimSpaces removes only the ASCII blank, so a leading tab survives.
    EXPECT_EQ(trimSpaces("\t1 "), "\t1");
    // Multi-byte blanks are not trimmed either, at either end.
    EXPECT_EQ(trimSpaces("\xC2\xA0"
                         "1\xE3\x80\x80"),
              "\xC2\xA0"
              "1\xE3\x80\x80"); // no-break, ideographic
    EXPECT_EQ(trimSpaces("   "), "");
}

TEST(Text, CountsAndCutsUnicodeCharacters) {
    std::string s = "群成员人数: 123/500";
    // The count is 14 characters, although the string is longer in bytes: five CJK characters, the
    // colon, the blank, "123", the slash and "500".
    EXPECT_EQ(charCount(s), 14u);
    // Start and length are in characters, so index 7 is the first digit: indices 0 to 4 are the
    // CJK characters, 5 is the colon and 6 is the blank.
    EXPECT_EQ(charSubstr(s, 7, 3), "123");
    EXPECT_EQ(charSubstr(s, 0, 2), "群成");
    // A length that runs past the end stops at the end, and a start past the end gives an empty
    // string.
    EXPECT_EQ(charSubstr(s, 11, 20), "500");
    EXPECT_EQ(charSubstr(s, 40, 2), "");

    std::string t = "ab群c";
    // truncateUtf8 keeps at most the given number of bytes, but backs off to a character boundary.
    // A limit of 4 would keep only part of the 3-byte character at bytes 2 to 4, so only "ab" is
    // left. A limit of 5 fits the whole character.
    truncateUtf8(t, 4); // would split 群 (3 bytes at 2..4)
    EXPECT_EQ(t, "ab");
    t = "ab群c";
    truncateUtf8(t, 5);
    EXPECT_EQ(t, "ab群");
}

// The cases show how lenientNumber reads. Blanks are skipped even between digits, so "  1 2 3x"
// reads as 123. Reading stops at the first character it cannot use, and text with no digits gives
// 0. A dangling exponent is dropped, so "1e" reads as 1. A sign may be followed by a blank.
TEST(Text, LenientNumberReadsWhatItCan) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},    {"abc", 0},     {"123", 123}, {"  1 2 3x", 123}, {"00123", 123}, {"12#gid=5", 12},
        {"-7", -7}, {"1.5e2", 150}, {"3.", 3},    {".5", 0.5},       {"1e", 1},      {"+ 4", 4},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(lenientNumber(c.text), c.value) << c.text;
    }
}

// Blanks around the number are allowed, but everything between them must form the number. Empty or
// all-blank text gives no value, not 0.
TEST(Text, StrictNumberNeedsTheWholeText) {
    EXPECT_EQ(strictNumber(" 123 "), 123.0);
    EXPECT_EQ(strictNumber("12a"), std::nullopt);
    EXPECT_EQ(strictNumber("1 2"), std::nullopt);
    EXPECT_EQ(strictNumber(""), std::nullopt);
    EXPECT_EQ(strictNumber("  "), std::nullopt);
}

TEST(Text, PlainDecimal) {
    EXPECT_EQ(plainDecimal(0), "0");
    EXPECT_EQ(plainDecimal(123), "123");
    // Negative zero prints as plain "0", and very large values switch to exponent form.
    EXPECT_EQ(plainDecimal(-0.0), "0");
    EXPECT_EQ(plainDecimal(2.5), "2.5");
    EXPECT_EQ(plainDecimal(1e300), "1e+300");
}
