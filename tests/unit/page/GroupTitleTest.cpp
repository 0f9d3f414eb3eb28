#include "page/GroupTitle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace sorvane::page {
namespace {

using namespace std::string_literals;

struct TitleCase {
    std::optional<std::string> title;
    std::string number, name;
};

TEST(GroupTitle, NumberAndNameFromTheTitle) {
    const TitleCase cases[] = {
        {"某群(123)", "123", "某群"},
        {std::nullopt, "", ""}, // no element on the page
        {"", "", ""},
        {"no brackets at all", "", "no brackets at all"},
        {"某群 (123)", "123", "某群 "}, // the blank before "(" stays
        {"a(1)(2)", "1", "a"},
        {"a(1(2)", "1", "a"}, // the piece ends at the second "("
        {"a((5)", "", "a"},
        {"a(123", "123", "a"}, // no ")": the whole piece
        {"a(12)3)", "12", "a"},
        {"(123)", "123", ""},
        {"a)b(7)", "7", "a)b"},
        {"x/y\\z<a>b:c|d*e?f(9)", "9", "xyzabcdef"}, // name cleaned, "?" too
        {"a?b(1)", "1", "ab"},
        {"群\t名\u3000(1)", "1", "群\t名\u3000"}, // other blanks are kept
        {"a\0b(1\0)"s, "1\0"s, "a\0b"s},          // NUL is an ordinary character
        {"\x01\x1F(\x7F)", "\x7F", "\x01\x1F"},
        {"名(１２３)", "１２３", "名"}, // full-width digits are not checked
    };
    for (const TitleCase& c : cases) {
        const std::string shown = c.title ? *c.title : "(none)";
        EXPECT_EQ(GroupNumberFromTitle(c.title), c.number) << shown;
        EXPECT_EQ(GroupNameFromTitle(c.title), c.name) << shown;
    }
}

TEST(GroupTitle, AHundredThousandCharacterTitle) {
    const std::string name(100000, 'n');
    const std::string number(100000, '7');
    const std::optional<std::string> title = name + "(" + number + ")";
    EXPECT_EQ(GroupNumberFromTitle(title), number);
    EXPECT_EQ(GroupNameFromTitle(title), name);
    const std::optional<std::string> slashes = std::string(100000, '/');
    EXPECT_EQ(GroupNameFromTitle(slashes), "");
}

TEST(CleanGroupName, RemovesTheFileNameCharactersButNotTheQuestionMark) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"a/b", "ab"},
        {"a?b", "a?b"},
        {"//\\\\<<>>::||**", ""},
        {"<a|b>:*c\\d/e", "abcde"},
        {"群/名", "群名"},
        {"plain", "plain"},
        {"", ""},
        {"＜全角／＞", "＜全角／＞"}, // full-width forms are other characters
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanGroupName(c.in), c.out) << c.in;
}

TEST(GroupNumberFromAddress, ReadsTheNumberAfterTheMark) {
    const struct {
        std::string url, number;
    } cases[] = {
        {"https://qun.qq.com/member.html#gid=123456", "123456"},
        {"https://qun.qq.com/member.html", "0"},
        {"", "0"},
        {"member.html#gid=", "0"},
        {"member.html#gid=abc", "0"},
        {"member.html#gid=000123", "123"},  // leading zeros go
        {"member.html#gid= 12 34", "1234"}, // blanks are skipped
        {"member.html#gid=\t5", "5"},
        {"member.html#gid=123abc", "123"}, // reading stops at a letter
        {"member.html#gid=123&x=9", "123"},
        {"member.html#gid=1#gid=2", "1"},
        {"member.html#gid=#gid=2", "0"}, // only up to the second mark
        {"member.html#gid=-42", "-42"},
        {"member.html#gid=1.5", "1.5"},
        {"member.html#gid=2e3", "2000"},
        {"member.html#GID=5", "0"}, // the mark is case-sensitive
        {"member.html#gid=0", "0"},
        {"member.html#gid=4294967295", "4294967295"},
        {"member.html#gid=999999999999999", "999999999999999"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GroupNumberFromAddress(c.url), c.number) << c.url;
}

// Group numbers are read as doubles: a digit string too long for one comes
// out rounded in exponent form, the same every time, never as a crash.
TEST(GroupNumberFromAddress, HugeDigitStringsGiveAFixedExponentForm) {
    EXPECT_EQ(GroupNumberFromAddress("#gid=12345678901234567890"), "1.23456789012346e+19");
    EXPECT_EQ(GroupNumberFromAddress("#gid=1" + std::string(30, '0')), "1e+30");
    const std::string huge = "#gid=" + std::string(100000, '9');
    EXPECT_EQ(GroupNumberFromAddress(huge), "1.79769313486232e+308");
    EXPECT_EQ(GroupNumberFromAddress("#gid=-" + std::string(400, '9')), "-1.79769313486232e+308");
}

} // namespace
} // namespace sorvane::page
