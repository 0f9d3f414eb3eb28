/*
 * Tests VariantFor, which maps a system version name to a ReadingVariant by exact match. "Windows
 * XP" and "Windows Vista" give XpVista, and "Windows 7" gives Win7. Any other name gives Other,
 * including changes of letter case, a trailing blank or an embedded NUL.
 */
#include "extract/ReadingVariantChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace sorvane::extract {
namespace {

TEST(VariantFor, ChoosesByTheExactVersionName) {
    const struct {
        std::string name;
        ReadingVariant variant;
    } cases[] = {
        {"Windows XP", ReadingVariant::XpVista},
        {"Windows Vista", ReadingVariant::XpVista},
        {"Windows 7", ReadingVariant::Win7},
        {"Windows 8", ReadingVariant::Other},
        {"Windows 2000", ReadingVariant::Other},
        {"Windows 2003", ReadingVariant::Other},
        {"未知系统版本", ReadingVariant::Other},
        {"", ReadingVariant::Other},
        {"windows xp", ReadingVariant::Other},  // letter case counts
        {"Windows XP ", ReadingVariant::Other}, // so does a blank
        {"Windows 7 Home", ReadingVariant::Other},
        {"Windows", ReadingVariant::Other},
        {std::string("Windows 7\0", 10), ReadingVariant::Other},
    };
    // The name is printed between quotes, so trailing blanks show in a failure message.
    for (const auto& c : cases) EXPECT_EQ(VariantFor(c.name), c.variant) << "\"" << c.name << "\"";
}

} // namespace
} // namespace sorvane::extract
