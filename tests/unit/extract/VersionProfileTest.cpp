/*
 * Tests ProfileFor, which pairs a version name with a reading variant and a file naming. The
 * naming does not follow the variant. Windows 7 and Windows 8 use NumberOnly, while XP and Vista
 * use NameAndNumber, and Windows 8 reads with Other. Matching is exact, so every other spelling
 * falls back to Other with NameAndNumber.
 */
#include "extract/VersionProfile.h"

#include <gtest/gtest.h>

#include <string>

namespace sorvane::extract {
namespace {

TEST(ProfileFor, ChoosesVariantAndFileNamingByTheExactVersionName) {
    using enum FileNaming;
    const struct {
        std::string name;
        ReadingVariant variant;
        FileNaming naming;
    } cases[] = {
        {"Windows XP", ReadingVariant::XpVista, NameAndNumber},
        {"Windows Vista", ReadingVariant::XpVista, NameAndNumber},
        {"Windows 7", ReadingVariant::Win7, NumberOnly},
        {"Windows 8", ReadingVariant::Other, NumberOnly},
        {"Windows 2000", ReadingVariant::Other, NameAndNumber},
        {"Windows 2003", ReadingVariant::Other, NameAndNumber},
        {"未知系统版本", ReadingVariant::Other, NameAndNumber},
        {"", ReadingVariant::Other, NameAndNumber},
        {"windows xp", ReadingVariant::Other, NameAndNumber}, // letter case counts
        {"windows 7", ReadingVariant::Other, NameAndNumber},
        {"Windows XP ", ReadingVariant::Other, NameAndNumber}, // so does a blank
        {"Windows 7 ", ReadingVariant::Other, NameAndNumber},
        {"Windows 7 Home", ReadingVariant::Other, NameAndNumber},
        {"Windows 10", ReadingVariant::Other, NameAndNumber},
        {"Windows", ReadingVariant::Other, NameAndNumber},
        {std::string("Windows 7\0", 10), ReadingVariant::Other, NameAndNumber},
    };
    for (const auto& c : cases) {
        const VersionProfile profile = ProfileFor(c.name);
        // The profile keeps the name exactly as given, including blanks and NUL.
        EXPECT_EQ(profile.name, c.name);
        EXPECT_EQ(profile.variant, c.variant) << "\"" << c.name << "\"";
        EXPECT_EQ(profile.naming, c.naming) << "\"" << c.name << "\"";
    }
}

} // namespace
} // namespace sorvane::extract
