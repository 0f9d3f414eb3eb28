#include "results/ResultFiles.h"

#include <gtest/gtest.h>

namespace sorvane::results {
namespace {

// Which version names number-name their files is the version table's
// business (extract/VersionProfileTest); here only the two stems.
TEST(FileStem, FileNamingChoosesNumberOrNamedStem) {
    EXPECT_EQ(FileStem(extract::FileNaming::NumberOnly, "123", "ABC"), "123群");
    EXPECT_EQ(FileStem(extract::FileNaming::NameAndNumber, "123", "ABC"), "ABC群(123)");
}

TEST(FileStem, EmptyGroupNameLeavesTheNamedStemStartingWithItsMark) {
    EXPECT_EQ(NamedStem("123", ""), "群(123)");
    EXPECT_EQ(NumberStem("123"), "123群");
}

} // namespace
} // namespace sorvane::results
