/*
 * Checks RegistryStandIn, whose opens and queries here fail with nonzero codes while closes of any
 * key return zero, and NoSkin, whose attachEx returns zero and keeps the path for lastPath.
 */
#include "posix/NoSkin.h"
#include "posix/RegistryStandIn.h"

#include <gtest/gtest.h>

using namespace sorvane::platform;
namespace posix = sorvane::posix;

namespace {

TEST(RegistryStandIn, FindsNoKeyAndNoValueButClosesAnything) {
    posix::RegistryStandIn registry;
    RegistryKey key = 77;
    EXPECT_NE(registry.openKey(RegistryRoot::LocalMachine, "SOFTWARE\\Any", 0x2003F, key), 0);

    std::uint32_t type = 0;
    std::uint32_t size = 1024;
    std::vector<unsigned char> buffer(1024, 0);
    EXPECT_NE(registry.queryValue(key, "PATH", type, buffer, size), 0);
    // A failed query must leave the buffer untouched.
    EXPECT_EQ(buffer, std::vector<unsigned char>(1024, 0));

    EXPECT_EQ(registry.closeKey(key), 0);
    // Closing key 0, which was never opened, also succeeds.
    EXPECT_EQ(registry.closeKey(0), 0);
}

TEST(NoSkin, RemembersThePathAndAppliesNothing) {
    posix::NoSkin skin;
    EXPECT_EQ(skin.attachEx("/opt/app/0 (8).she", ""), 0);
    EXPECT_EQ(skin.lastPath(), "/opt/app/0 (8).she");
}

} // namespace
