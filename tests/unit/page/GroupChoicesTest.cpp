#include "page/GroupChoices.h"

#include <gtest/gtest.h>

using namespace sorvane;
using platform::GroupChoiceEntry;
using Entries = std::vector<GroupChoiceEntry>;

TEST(GroupsFromPageText, ReadsTheOpenGroupList) {
    struct Case {
        const char* text;
        Entries groups;
    } cases[] = {
        {"", {}},
        {"群成员人数: 8/200\n成员列表", {}},
        {"我的群\n周末茶友会\n群号 28101735 · 8人\n不限人数群\n群号 71592306 · 5人\n",
         {{"周末茶友会", "28101735", "8"}, {"不限人数群", "71592306", "5"}}},
        // CR LF line ends and empty lines between the name and its number.
        {"茶友会\r\n\r\n群号 1 · 2人\r\n", {{"茶友会", "1", "2"}}},
        // A number line before any name, or without its count, names no group.
        {"群号 5 · 6人\n名字\n群号 7人\n群号 8 · 9", {}},
        // Texts are taken as the page shows them; the batch list filters.
        {"资料/分享\n群号 83920157/../escape · 4人", {{"资料/分享", "83920157/../escape", "4"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(page::GroupsFromPageText(c.text), c.groups) << c.text;
    }
}

TEST(GroupChoiceList, HistoryFirstThenThePageEachGroupOnceDigitsOnly) {
    const Entries history{{"旧名", "12", "9"}, {"", "", ""}, {"一群", "11", "3"}, {"重复", "12", "1"}};
    const Entries onPage{{"二群", "12", "4"}, {"逃逸", "8/../x", "1"}, {"三群", "13", "5"}, {"空", "", "0"}};
    EXPECT_EQ(page::GroupChoiceList(history, onPage),
              (Entries{{"旧名", "12", "9"}, {"一群", "11", "3"}, {"三群", "13", "5"}}));
    EXPECT_TRUE(page::GroupChoiceList({}, {}).empty());
}
