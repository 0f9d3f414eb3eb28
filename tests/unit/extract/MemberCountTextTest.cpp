/*
 * Tests the two ways a member count is taken from page text. MemberCountFromGroupTitle cuts the
 * count out of a title as text and returns an empty string when it finds nothing.
 * MemberCountFromNumberText accepts only a text that is a whole number on its own, and returns an
 * optional 32-bit integer.
 */
#include "extract/MemberCountText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace std::string_literals;

namespace sorvane::extract {
namespace {

// The count text starts after the fixed words and an ASCII colon plus blank. It ends at the first
// "/", or at the next occurrence of the words, or at the end of the text. Any other colon, or a
// missing blank, gives an empty result, and so does a missing text. An embedded NUL is kept as an
// ordinary character.
TEST(MemberCountFromGroupTitle, TakesTheCountBetweenTheWordsAndTheSlash) {
    const struct {
        std::optional<std::string> text;
        std::string count;
    } cases[] = {
        {"群成员人数: 87/200", "87"},
        {"某群 群成员人数: 87/200 其他", "87"},
        {"群成员人数: 87", "87"}, // no "/": everything after the words
        {"群成员人数: 87 人", "87 人"},
        {"群成员人数:87/200", ""},   // no blank after the colon
        {"群成员人数： 87/200", ""}, // full-width colon
        {"群成员人数: /200", ""},
        {"群成员人数: 1/2 群成员人数: 3/4", "1"},
        {"群成员人数: 5 群成员人数: 6", "5 "}, // up to the next occurrence of the words
        {"群成员人数: ", ""},
        {"", ""},
        {std::nullopt, ""},
        {"群成员人数: 8\0/9"s, "8\0"s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MemberCountFromGroupTitle(c.text), c.count) << (c.text ? *c.text : "(none)");
    }
}

// A 100,000-character filler on each side checks that the words are found deep inside long text.
TEST(MemberCountFromGroupTitle, LongTexts) {
    const std::string filler(100000, 'x');
    EXPECT_EQ(MemberCountFromGroupTitle(filler + "群成员人数: 42/500" + filler), "42");
    EXPECT_EQ(MemberCountFromGroupTitle(filler), "");
}

// Whitespace around the digits, including tab, CR and LF, is allowed, and leading zeros are read
// normally. 2147483647 is the largest 32-bit value, so one more gives no value. Signs, group
// separators, fractions, trailing text and full-width digits are all refused.
TEST(MemberCountFromNumberText, TakesAWholeNumberAloneOnly) {
    struct Case {
        std::optional<std::string> text;
        std::optional<std::int32_t> count;
    } cases[] = {
        {"1427", 1427},
        {"0", 0},
        {" 57\n", 57},
        {"\t\r\n8 ", 8},
        {"007", 7},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {std::nullopt, std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"1,427", std::nullopt},
        {"1 427", std::nullopt},
        {"12.5", std::nullopt},
        {"57人", std::nullopt},
        {"１２", std::nullopt}, // full-width digits are no number here
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MemberCountFromNumberText(c.text), c.count) << c.text.value_or("<nothing>");
    }
}

} // namespace
} // namespace sorvane::extract
