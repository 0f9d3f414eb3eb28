// The page scripts: what goes into them from the program is a JSON literal,
// never page text pasted into code.

#include "pagescript/PageScripts.h"

#include <gtest/gtest.h>

#include <string>

namespace sorvane::pagescript {
namespace {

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
} // namespace sorvane::pagescript
