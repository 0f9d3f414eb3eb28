/*
 * Checks that executableFolder returns an absolute, canonical path with no trailing slash, and
 * that this folder joined with the /proc/self/exe file name names the running program itself.
 */
#include "posix/ExecutableFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(ExecutableFolder, IsTheRealFolderHoldingTheRunningProgram) {
    const std::string folder = sorvane::posix::executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_NE(folder.back(), '/');
    EXPECT_EQ(fs::canonical(folder).string(), folder) << "no link or dot left in the path";

    const fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_TRUE(fs::equivalent(fs::path(folder) / self.filename(), "/proc/self/exe"));
}

} // namespace
