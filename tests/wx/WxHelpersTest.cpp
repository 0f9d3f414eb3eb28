// The toolkit-free helpers of the wx adapter: menu access keys, message line
// breaks and twips.

#include "wx/MenuCaption.h"
#include "wx/MessageText.h"
#include "wx/Twips.h"

#include <gtest/gtest.h>

#include <string>

namespace sorvane::wx {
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

} // namespace
} // namespace sorvane::wx
