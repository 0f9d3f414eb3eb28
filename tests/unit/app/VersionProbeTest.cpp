/*
 * Tests that SystemVer turns the platform id and the major and minor version reported by a version
 * source into a name. The fake source holds one record, counts the queries and keeps the record it
 * was last asked to fill. A parameterised table checks each named row and the values just beside
 * it. Two further tests check the record before the query and the outcome of a failed query.
 */
#include "app/VersionProbe.h"

#include "fake/EventLog.h"
#include "fake/FakeVersionSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace sorvane::app {
namespace {

// The fake's record, as the source reports it.
fake::FakeVersionSource sourceOf(fake::EventLog& log, std::uint32_t platformId, std::uint32_t major,
                                 std::uint32_t minor) {
    // The fake writes its events to the caller's log, so the log must outlive the returned source.
    fake::FakeVersionSource source(log);
    source.set(platformId, major, minor);
    return source;
}

// One record and the exact name SystemVer must return for it; an empty name means the table has no
// name for that record.
struct VersionCase {
    std::uint32_t platformId, major, minor;
    std::string name;
};

class SystemVerNames : public ::testing::TestWithParam<VersionCase> {};

TEST_P(SystemVerNames, MapsTheRecordToItsName) {
    const VersionCase& c = GetParam();
    fake::EventLog log;
    fake::FakeVersionSource source = sourceOf(log, c.platformId, c.major, c.minor);
    // The streamed text names the record, so a failing row in the long table can be told apart.
    EXPECT_EQ(SystemVer(source), c.name)
        << "platform " << c.platformId << ", version " << c.major << "." << c.minor;
}

// Each named value sits beside neighbours that must not match. For example, platform 2 at 5.3 or
// 6.3, just past the last named minor, gives "".
INSTANTIATE_TEST_SUITE_P(EveryRowAndItsEdges, SystemVerNames,
                         ::testing::Values(
                             // Platform 0 ignores the version numbers.
                             VersionCase{0, 0, 0, "Windows 32s"}, VersionCase{0, 6, 1, "Windows 32s"},
                             // Platform 1: only the minor version counts.
                             VersionCase{1, 4, 0, "Windows 95"}, VersionCase{1, 99, 0, "Windows 95"},
                             VersionCase{1, 4, 10, "Windows 98"}, VersionCase{1, 4, 90, "Windows Mellinnium"},
                             VersionCase{1, 4, 20, ""}, VersionCase{1, 4, 1, ""},
                             // Platform 2, NT 3 and 4 ignore the minor version.
                             VersionCase{2, 3, 10, "WindowsNT 3.51"}, VersionCase{2, 3, 51, "WindowsNT 3.51"},
                             VersionCase{2, 3, 0, "WindowsNT 3.51"}, VersionCase{2, 4, 0, "WindowsNT 4.0"},
                             VersionCase{2, 4, 90, "WindowsNT 4.0"}, VersionCase{2, 5, 0, "Windows 2000"},
                             VersionCase{2, 5, 1, "Windows XP"}, VersionCase{2, 5, 2, "Windows 2003"},
                             VersionCase{2, 5, 3, ""}, VersionCase{2, 6, 0, "Windows Vista"},
                             VersionCase{2, 6, 1, "Windows 7"}, VersionCase{2, 6, 2, "Windows 8"},
                             VersionCase{2, 6, 3, ""}, VersionCase{2, 2, 0, ""}, VersionCase{2, 7, 0, ""},
                             // 10.0 is also what the build-time setting supplies on Linux by default.
                             VersionCase{2, 10, 0, ""},
                             // Any other platform.
                             VersionCase{3, 6, 1, "未知系统版本"},
                             VersionCase{0xFFFFFFFFu, 0, 0, "未知系统版本"}));

// One call must make exactly one query, and that query must get a record cleared to zero whose
// size field is 148.
TEST(SystemVer, ZeroFillsTheRecordAndSetsItsSizeBeforeTheQuery) {
    fake::EventLog log;
    fake::FakeVersionSource source = sourceOf(log, 2, 6, 1);
    SystemVer(source);
    EXPECT_EQ(source.queryCount(), 1);
    EXPECT_EQ(source.lastAsked().size, 148u);
    EXPECT_EQ(source.lastAsked().major, 0u);
    EXPECT_EQ(source.lastAsked().minor, 0u);
    EXPECT_EQ(source.lastAsked().build, 0u);
    EXPECT_EQ(source.lastAsked().platformId, 0u);
    for (char c : source.lastAsked().servicePack)
        EXPECT_EQ(c, '\0');
}

TEST(SystemVer, AFailedQueryReadsAsPlatformZero) {
    fake::EventLog log;
    fake::FakeVersionSource source = sourceOf(log, 2, 6, 1);
    // The record keeps its zero fill, so a source holding 2, 6, 1 still reads as platform 0, which
    // gives "Windows 32s".
    source.setSucceeds(false); // leaves the caller's record as it was
    EXPECT_EQ(SystemVer(source), "Windows 32s");
}

} // namespace
} // namespace sorvane::app
