/*
 * Checks which of the two file name stems FileStem picks from the system version name. It also
 * checks the shape of the named stem when the group name is empty.
 */
#include "results/FileStem.h"

#include <gtest/gtest.h>

namespace sorvane::results {
namespace {

struct StemCase {
    const char* versionName;
    const char* expected;
};

TEST(FileStem, VersionNameChoosesNumberOrNamedStem) {
    const StemCase cases[] = {
        {"Windows 7", "123群"},
        {"Windows 8", "123群"},
        {"Windows XP", "ABC群(123)"},
        {"Windows Vista", "ABC群(123)"},
        {"Windows 2000", "ABC群(123)"},
        {"未知系统版本", "ABC群(123)"},
        {"", "ABC群(123)"},
        // Exact comparison: other spellings are not the two number-stem names.
        {"windows 7", "ABC群(123)"},
        {"Windows 7 ", "ABC群(123)"},
        {"Windows 10", "ABC群(123)"},
    };
    for (const auto& c : cases) {
        // The name is printed in quotes, so a trailing blank or an empty name shows in a failure.
        EXPECT_EQ(FileStem(c.versionName, "123", "ABC"), c.expected) << '"' << c.versionName << '"';
    }
}

TEST(FileStem, EmptyGroupNameLeavesTheNamedStemStartingWithItsMark) {
    EXPECT_EQ(NamedStem("123", ""), "群(123)");
    EXPECT_EQ(NumberStem("123"), "123群");
}

} // namespace
} // namespace sorvane::results
