/*
 * Tests which guard holds a pass back, given the page address and a group number, and how a newer
 * member-management address is recognised.
 */
#include "page/PassGuards.h"
#include "page/NewerMemberPage.h"

#include <gtest/gtest.h>

using namespace sorvane::page;

// Guards are checked in order: first whether this is a member page, then whether the number is
// non-empty, then whether it appears in the address. So an empty number on the root address still
// reports NoMemberPage.
TEST(PassGuards, NameTheFirstGuardThatHoldsThePassBack) {
    struct Case {
        const char* url;
        const char* number;
        PassGuard guard;
    } cases[] = {
        {"https://qun.qq.com/member.html#gid=123", "123", PassGuard::Passed},
        {"https://qun.qq.com/member.html#gid=123", "23", PassGuard::Passed}, // a substring test
        {"https://qun.qq.com/", "123", PassGuard::NoMemberPage},
        {"https://qun.qq.com/", "", PassGuard::NoMemberPage},
        {"https://qun.qq.com/member.html", "", PassGuard::NoGroupNumber},
        {"https://qun.qq.com/member.html#gid=123", "456", PassGuard::OtherGroupsPage},
        {"https://qun.qq.com/member.html#/member-manage/123", "", PassGuard::NoGroupNumber},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckPassGuards(c.url, c.number), c.guard) << c.url << " / " << c.number;
    }
}

// Any page name before "#/member-manage/" qualifies; the address must contain that mark with its
// closing slash.
TEST(NewerMemberPage, IsTheAddressWithMemberManage) {
    EXPECT_TRUE(IsNewerMemberPage("https://qun.qq.com/member.html#/member-manage/123"));
    EXPECT_TRUE(IsNewerMemberPage("https://qun.qq.com/manage.html#/member-manage/123?page=2"));
    EXPECT_FALSE(IsNewerMemberPage("https://qun.qq.com/member.html#gid=123"));
    EXPECT_FALSE(IsNewerMemberPage("https://qun.qq.com/member.html"));
    EXPECT_FALSE(IsNewerMemberPage("https://qun.qq.com/#/member-manage")); // no trailing "/"
}
