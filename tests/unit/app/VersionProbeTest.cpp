#include "app/VersionProbe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace sorvane::app {
namespace {

// Reports a fixed version, or fails without touching the record, and keeps
// what the record looked like when the query arrived.
class StubVersionSource final : public platform::IVersionSource {
public:
    StubVersionSource(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor)
        : platformId_(platformId), major_(major), minor_(minor) {}
    static StubVersionSource failing() {
        StubVersionSource s(0, 0, 0);
        s.fail_ = true;
        return s;
    }

    bool query(platform::VersionRecord& record) override {
        seen = record;
        ++queries;
        if (fail_) return false;
        record.platformId = platformId_;
        record.major = major_;
        record.minor = minor_;
        record.build = 9999;
        return true;
    }

    platform::VersionRecord seen{};
    int queries = 0;

private:
    std::uint32_t platformId_, major_, minor_;
    bool fail_ = false;
};

struct VersionCase {
    std::uint32_t platformId, major, minor;
    std::string name;
};

class SystemVerNames : public ::testing::TestWithParam<VersionCase> {};

TEST_P(SystemVerNames, MapsTheRecordToItsName) {
    const VersionCase& c = GetParam();
    StubVersionSource source(c.platformId, c.major, c.minor);
    EXPECT_EQ(SystemVer(source), c.name)
        << "platform " << c.platformId << ", version " << c.major << "." << c.minor;
}

INSTANTIATE_TEST_SUITE_P(
    EveryRowAndItsEdges, SystemVerNames,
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
        VersionCase{2, 4, 90, "WindowsNT 4.0"},
        VersionCase{2, 5, 0, "Windows 2000"}, VersionCase{2, 5, 1, "Windows XP"},
        VersionCase{2, 5, 2, "Windows 2003"}, VersionCase{2, 5, 3, ""},
        VersionCase{2, 6, 0, "Windows Vista"}, VersionCase{2, 6, 1, "Windows 7"},
        VersionCase{2, 6, 2, "Windows 8"}, VersionCase{2, 6, 3, ""},
        VersionCase{2, 2, 0, ""}, VersionCase{2, 7, 0, ""},
        // 10.0 is also what the build-time setting supplies on Linux by default.
        VersionCase{2, 10, 0, ""},
        // Any other platform.
        VersionCase{3, 6, 1, "未知系统版本"}, VersionCase{0xFFFFFFFFu, 0, 0, "未知系统版本"}));

TEST(SystemVer, ZeroFillsTheRecordAndSetsItsSizeBeforeTheQuery) {
    StubVersionSource source(2, 6, 1);
    SystemVer(source);
    EXPECT_EQ(source.queries, 1);
    EXPECT_EQ(source.seen.size, 148u);
    EXPECT_EQ(source.seen.major, 0u);
    EXPECT_EQ(source.seen.minor, 0u);
    EXPECT_EQ(source.seen.build, 0u);
    EXPECT_EQ(source.seen.platformId, 0u);
    for (char c : source.seen.servicePack) EXPECT_EQ(c, '\0');
}

TEST(SystemVer, AFailedQueryReadsAsPlatformZero) {
    StubVersionSource source = StubVersionSource::failing();
    EXPECT_EQ(SystemVer(source), "Windows 32s");
}

} // namespace
} // namespace sorvane::app
