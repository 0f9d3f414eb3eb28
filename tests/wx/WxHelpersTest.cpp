// The toolkit-free helpers of the wx adapter: menu access keys, message line
// breaks, the page scripts' literals and the reading of their answers.

#include "platform/wx/MenuCaption.h"
#include "platform/wx/MessageText.h"
#include "platform/wx/PageScripts.h"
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

} // namespace
} // namespace sorvane::platform::wx
