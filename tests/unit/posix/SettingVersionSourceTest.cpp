/*
 * Checks SettingVersionSource, which fills a VersionRecord from a setting text of three
 * dot-separated numbers, read in order as platformId, major and minor. garbage() prefills the
 * record's fields, so each check shows what query wrote. On success, size is set, build is zero
 * and servicePack equals a default record's. On malformed text, query returns false and leaves
 * those fields zeroed.
 */
#include "posix/SettingVersionSource.h"

#include <gtest/gtest.h>

#include <string>

using sorvane::platform::VersionRecord;
using sorvane::posix::SettingVersionSource;

namespace {

VersionRecord garbage() {
    VersionRecord r;
    // 0xDEAD and the "x" fill are simply values that no successful or failed query leaves behind.
    r.size = r.major = r.minor = r.build = r.platformId = 0xDEAD;
    r.servicePack.fill('x');
    return r;
}

TEST(SettingVersionSource, FillsPlatformMajorAndMinorFromTheSetting) {
    const struct {
        const char* setting;
        std::uint32_t platformId, major, minor;
    } cases[] = {
        {"2.6.1", 2, 6, 1},
        {"2.10.0", 2, 10, 0},
        {"1.4.90", 1, 4, 90},
        {"0.0.0", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        VersionRecord record = garbage();
        ASSERT_TRUE(SettingVersionSource(c.setting).query(record));
        EXPECT_EQ(record.size, 148u);
        EXPECT_EQ(record.platformId, c.platformId);
        EXPECT_EQ(record.major, c.major);
        EXPECT_EQ(record.minor, c.minor);
        EXPECT_EQ(record.build, 0u);
        EXPECT_EQ(record.servicePack, VersionRecord{}.servicePack);
    }
}

TEST(SettingVersionSource, GivesAZeroRecordAndFailsForATextThatIsNotThreeNumbers) {
    // The bad texts cover a missing or extra part, letters, an empty part, surrounding blanks,
    // signs, a number beyond 32 bits and a wrong separator.
    for (const char* setting : {"", "2.6", "2.6.1.0", "a.b.c", "2..1", " 2.6.1", "2.6.1 ", "-1.6.1", "+2.6.1",
                                "2.6.x", "99999999999.1.1", "2,6,1"}) {
        SCOPED_TRACE(setting);
        VersionRecord record = garbage();
        EXPECT_FALSE(SettingVersionSource(setting).query(record));
        EXPECT_EQ(record.size, 0u);
        EXPECT_EQ(record.platformId, 0u);
        EXPECT_EQ(record.major, 0u);
        EXPECT_EQ(record.minor, 0u);
        EXPECT_EQ(record.build, 0u);
        EXPECT_EQ(record.servicePack, VersionRecord{}.servicePack);
    }
}

} // namespace
