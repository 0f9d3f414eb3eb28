/*
 * Tests how the start check sorts an address and a group number into one of four outcomes by plain
 * substring tests.
 */
#include "page/StartCheck.h"

#include <gtest/gtest.h>

namespace sorvane::page {
namespace {

// The order matters: an address without the gid mark reports NotLoggedIn whatever the number, and
// then an empty number gives NoGroupNumber. Otherwise the number is searched for in the whole
// address, so "qq" matches the host and "1234" fails.
TEST(CheckStart, DecidesByPlainSubstringsOfTheAddress) {
    const struct {
        const char* url;
        const char* number;
        StartCheck expected;
    } cases[] = {
        {"https://qun.qq.com/member.html", "123", StartCheck::NotLoggedIn},
        {"https://qun.qq.com/login.html", "", StartCheck::NotLoggedIn},
        {"", "123", StartCheck::NotLoggedIn},
        {"https://qun.qq.com/member.html#gid=123", "", StartCheck::NoGroupNumber},
        {"https://qun.qq.com/member.html#gid=123", "123", StartCheck::GroupShown},
        {"https://qun.qq.com/member.html#gid=123", "23", StartCheck::GroupShown}, // need not stand alone
        {"https://qun.qq.com/member.html#gid=123", "qq", StartCheck::GroupShown},
        {"https://qun.qq.com/member.html#gid=123", "456", StartCheck::OpenGroupPage},
        {"https://qun.qq.com/member.html#gid=123", "1234", StartCheck::OpenGroupPage},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckStart(c.url, c.number), c.expected) << c.url << " / " << c.number;
    }
}

} // namespace
} // namespace sorvane::page
