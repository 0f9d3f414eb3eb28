#include "common/AtomicFile.h"
#include "common/FileNames.h"
#include "common/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace sorvane::common;
namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("atomic-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
    fs::path dir_;
};

} // namespace

TEST_F(AtomicFileTest, ReplacesContentAndLeavesNoTemporaryBehind) {
    ASSERT_TRUE(writeFileAtomically(path("a.txt"), "old content that is longer"));
    ASSERT_TRUE(writeFileAtomically(path("a.txt"), "new"));
    EXPECT_EQ(readWholeFile(path("a.txt")), "new");
    ASSERT_TRUE(writeFileAtomically(path("a.txt"), ""));
    EXPECT_EQ(readWholeFile(path("a.txt")), "");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, FailureKeepsTheOldFile) {
    ASSERT_TRUE(writeFileAtomically(path("a.txt"), "old"));
    // A missing folder, and a plain file where a folder should be.
    EXPECT_FALSE(writeFileAtomically(path("missing/a.txt"), "x"));
    EXPECT_FALSE(writeFileAtomically(path("a.txt/b.txt"), "x"));
    // A folder where the file should be: the rename fails, nothing is lost.
    fs::create_directories(dir_ / "d.txt" / "inner");
    EXPECT_FALSE(writeFileAtomically(path("d.txt"), "x"));
    EXPECT_TRUE(fs::is_directory(dir_ / "d.txt" / "inner"));
    EXPECT_EQ(readWholeFile(path("a.txt")), "old");
    EXPECT_EQ(entries(), 2u);
}

TEST_F(AtomicFileTest, StreamingWriterCommitsOrLeavesTheTargetAlone) {
    ASSERT_TRUE(writeFileAtomically(path("big.txt"), "previous"));
    {
        AtomicFileWriter w(path("big.txt"));
        ASSERT_TRUE(w.isOpen());
        for (int i = 0; i < 3000; ++i) {
            ASSERT_TRUE(w.write(std::string(1000, 'a') + "\r\n"));
        }
        // Destroyed without commit: an abandoned write changes nothing.
    }
    EXPECT_EQ(readWholeFile(path("big.txt")), "previous");
    EXPECT_EQ(entries(), 1u);

    AtomicFileWriter w(path("big.txt"));
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(w.write(std::string(1000, 'b') + "\r\n"));
    }
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(readWholeFile(path("big.txt"))->size(), 3000u * 1002u);
}

TEST_F(AtomicFileTest, ReadWholeFileRefusesWhatIsNotAFile) {
    EXPECT_EQ(readWholeFile(path("none")), std::nullopt);
    EXPECT_EQ(readWholeFile(dir_.string()), std::nullopt);
}

TEST(Paths, TestedAndPlainJoin) {
    EXPECT_EQ(testedJoin("/opt/app", "Wodequn.txt"), "/opt/app/Wodequn.txt");
    EXPECT_EQ(testedJoin("/", "Wodequn.txt"), "/Wodequn.txt");
    EXPECT_EQ(plainJoin("/opt/app", "/temp1/"), "/opt/app/temp1/");
    EXPECT_EQ(plainJoin("/", "/temp1/"), "//temp1/");
}

TEST(FileNames, PageTextStaysOneComponent) {
    struct Case {
        std::string stem;
        std::string name;
    } cases[] = {
        {"abc群(123)", "abc群(123).txt"},
        {"../../etc/passwd", "....etcpasswd.txt"},
        {"a\\b", "ab.txt"},
        {std::string("a\0b\x01\x1f\x7f", 6) + "c", "abc.txt"},
        {"x\xC2\x85y", "xy.txt"}, // U+0085, a C1 control
        {"", ".txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(safeFileName(c.stem, ".txt"), c.name);
    }
    EXPECT_EQ(safeFileName("..", ""), "_..");
    EXPECT_EQ(safeFileName("/", ""), "_");

    std::string longStem;
    for (int i = 0; i < 10000; ++i) {
        longStem += "群";
    }
    std::string name = safeFileName(longStem, "成员QQ邮箱.txt");
    EXPECT_LE(name.size(), 255u);
    EXPECT_TRUE(name.ends_with("成员QQ邮箱.txt"));
    EXPECT_EQ((name.size() - std::string("成员QQ邮箱.txt").size()) % 3, 0u); // whole characters only
}

TEST_F(AtomicFileTest, LargeAndSmallPiecesKeepTheirOrder) {
    AtomicFileWriter w(path("mixed.txt"));
    std::string big(3 << 20, 'B');
    ASSERT_TRUE(w.write("head"));
    ASSERT_TRUE(w.write(big));
    ASSERT_TRUE(w.write("tail"));
    ASSERT_TRUE(w.commit(Durability::Unsynced));
    EXPECT_EQ(readWholeFile(path("mixed.txt")), "head" + big + "tail");
}
