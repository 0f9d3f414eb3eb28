/*
 * Tests whole-file writing through writeFileAtomically, the streaming AtomicFileWriter, the
 * readers and a few path helpers, all on real files in a per-test temporary folder. A write only
 * replaces the target on success or commit, so tests check both the content and that no extra
 * file, such as one whose name contains ".part", stays behind. Cases cover links and chains of
 * links, and permission bits judged against the process umask. They also cover read-only targets,
 * folders and FIFOs at the target path, descriptor inheritance, abandoned writes and mixed piece
 * sizes. The join helpers and safeFileName are pinned here too.
 */
#include "common/AtomicFile.h"
#include "common/FileNames.h"
#include "common/Paths.h"

#include <gtest/gtest.h>

#include "common/Lines.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace sorvane::common;
namespace fs = std::filesystem;

namespace {

// Each test gets its own folder, named from the process id and the test name so runs and tests do
// not collide. SetUp first removes anything left there by an earlier run.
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
    // Number of entries in the test folder, used to prove no temporary file is left next to the
    // target.
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
    fs::path dir_;
};

} // namespace

// Shrinking the file to "new" and then to empty must leave no old tail. After three replacements,
// a.txt is the only entry.
TEST_F(AtomicFileTest, ReplacesContentAndLeavesNoTemporaryBehind) {
    ASSERT_TRUE(writeFileAtomically(path("a.txt"), "old content that is longer"));
    ASSERT_TRUE(writeFileAtomically(path("a.txt"), "new"));
    EXPECT_EQ(readWholeFile(path("a.txt")), "new");
    ASSERT_TRUE(writeFileAtomically(path("a.txt"), ""));
    EXPECT_EQ(readWholeFile(path("a.txt")), "");
    EXPECT_EQ(entries(), 1u);
}

// The permission bits of what lies at path (links followed).
fs::perms permsOf(const fs::path& path) {
    return fs::status(path).permissions();
}

// Every case writes "new" to the target the setup returns and looks where
// the content lands: the file a link finally names, or the target itself.
TEST_F(AtomicFileTest, ReplacementKeepsWhatTheUserGaveTheTarget) {
    const fs::path other = dir_ / "elsewhere";
    fs::create_directories(other);
    // Writes "old", then sets exact bits. fs::permissions sets them directly, so the umask does
    // not change them.
    auto plain = [](const fs::path& at, fs::perms perms) {
        std::ofstream(at) << "old";
        fs::permissions(at, perms);
    };
    const mode_t mask = processUmask();
    // A newly made file is expected to get 0666 less the umask, e.g. 0644 under umask 022.
    // Existing targets instead keep the bits they had.
    const fs::perms fresh = fs::perms(0666 & ~mask);
    // Per case: setup builds the target, and written is the expected return value. landsAt is
    // where content and bits are checked, which for a link is the file at the end of the chain.
    struct Case {
        const char* what;
        std::function<void(const fs::path& target)> setup;
        fs::path landsAt; // relative to the test folder
        bool written;
        const char* content; // at landsAt afterwards
        fs::perms perms;     // of landsAt afterwards
        bool targetIsLink;
    } cases[] = {
        {"no file yet", [](const fs::path&) {}, "t0", true, "new", fresh, false},
        {"a file kept private", [&](const fs::path& t) { plain(t, fs::perms(0600)); }, "t1", true, "new",
         fs::perms(0600), false},
        {"a group-writable file", [&](const fs::path& t) { plain(t, fs::perms(0664)); }, "t2", true, "new",
         fs::perms(0664), false},
        {"a read-only file", [&](const fs::path& t) { plain(t, fs::perms(0444)); }, "t3", false, "old",
         fs::perms(0444), false},
        {"a link to a file in another folder",
         [&](const fs::path& t) {
             plain(other / "real.txt", fs::perms(0640));
             fs::create_symlink(other / "real.txt", t);
         },
         "elsewhere/real.txt", true, "new", fs::perms(0640), true},
        {"a relative link to a link",
         [&](const fs::path& t) {
             plain(other / "second.txt", fs::perms(0604));
             // Relative links resolve from their own folder: t points to elsewhere/hop.txt under
             // dir_, and hop.txt points to second.txt inside elsewhere.
             fs::create_symlink("second.txt", other / "hop.txt");
             fs::create_symlink("elsewhere/hop.txt", t);
         },
         "elsewhere/second.txt", true, "new", fs::perms(0604), true},
        {"a dangling link", [&](const fs::path& t) { fs::create_symlink(other / "missing.txt", t); },
         "elsewhere/missing.txt", true, "new", fresh, true},
        {"a link to a read-only file",
         [&](const fs::path& t) {
             plain(other / "locked.txt", fs::perms(0444));
             fs::create_symlink(other / "locked.txt", t);
         },
         "elsewhere/locked.txt", false, "old", fs::perms(0444), true},
    };
    // Targets are named t0, t1, … in case order. Each case's landsAt for a non-link must match
    // that number, so inserting a case shifts the names.
    int n = 0;
    for (const auto& c : cases) {
        const fs::path target = dir_ / ("t" + std::to_string(n++));
        c.setup(target);

        EXPECT_EQ(writeFileAtomically(target.string(), "new"), c.written) << c.what;

        EXPECT_EQ(readWholeFile((dir_ / c.landsAt).string()), c.content) << c.what;
        EXPECT_EQ(permsOf(dir_ / c.landsAt), c.perms) << c.what;
        // The link itself must survive: the new content goes to the named file, not over the link.
        EXPECT_EQ(fs::is_symlink(target), c.targetIsLink) << c.what;
    }
    // No temporary file stays behind in either folder.
    for (const auto& folder : {dir_, other}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
        }
    }
}

// A folder at the target path makes the writer fail to open, and commit then reports failure. The
// folder and its contents stay, and nothing else is added.
TEST_F(AtomicFileTest, TargetThatIsAFolderIsNotReplaced) {
    fs::create_directories(dir_ / "d.txt" / "inner");
    AtomicFileWriter w(path("d.txt"));
    EXPECT_FALSE(w.isOpen());
    EXPECT_FALSE(w.commit());
    EXPECT_TRUE(fs::is_directory(dir_ / "d.txt" / "inner"));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(AtomicFileTest, UmaskIsReadWithoutBeingChanged) {
    // umask() returns the old mask while setting a new one, so this pair reads the mask and at
    // once puts it back.
    const mode_t before = ::umask(027);
    ::umask(before);
    // processUmask() remembers the mask of its first call; whatever it
    // holds, the process's mask is still what it was.
    (void)processUmask();
    // Reads the mask the same way again; if processUmask() had changed it, after would differ from
    // before.
    const mode_t after = ::umask(before);
    EXPECT_EQ(after, before);
    EXPECT_EQ(processUmask(), before) << "read once, before anything changed it";
}

// The program's own descriptors under the test folder that a started
// program would inherit.
std::vector<std::string> inheritableDescriptorsUnder(const fs::path& folder) {
    std::vector<std::string> found;
    // Linux lists each open descriptor as a link under /proc/self/fd whose target is the opened
    // path.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const fs::path target = fs::read_symlink(entry.path(), ec);
        // Skips unreadable entries and paths outside folder; rfind(prefix, 0) == 0 is a
        // starts-with test.
        if (ec || target.string().rfind(folder.string(), 0) != 0)
            continue;
        const int fd = std::stoi(entry.path().filename().string());
        const int flags = ::fcntl(fd, F_GETFD);
        // With FD_CLOEXEC unset, a program started through exec would keep this descriptor open.
        if (flags >= 0 && (flags & FD_CLOEXEC) == 0)
            found.push_back(target.string());
    }
    return found;
}

// A writer, a line reader and a raw FILE* are open at once, and none may lack close-on-exec. The
// raw file is closed only after the check, so it is counted.
TEST_F(AtomicFileTest, OpenFilesAreNotInheritedByStartedPrograms) {
    ASSERT_TRUE(writeFileAtomically(path("in.txt"), "a\r\nb\r\n"));
    AtomicFileWriter writer(path("out.txt"));
    ASSERT_TRUE(writer.isOpen());
    RawFileLines reader(path("in.txt"));
    ASSERT_TRUE(reader.isOpen());
    std::FILE* raw = openRegularFileForReading(path("in.txt"));
    ASSERT_NE(raw, nullptr);

    EXPECT_EQ(inheritableDescriptorsUnder(dir_), std::vector<std::string>{});
    std::fclose(raw);
}

TEST_F(AtomicFileTest, ReadersRefuseAFifoWithoutWaiting) {
    ASSERT_EQ(::mkfifo(path("pipe.txt").c_str(), 0600), 0);
    // With no writer on the other end, an open that waits would never return.
    EXPECT_EQ(readWholeFile(path("pipe.txt")), std::nullopt);
    EXPECT_FALSE(RawFileLines(path("pipe.txt")).isOpen());
    EXPECT_EQ(openRegularFileForReading(path("pipe.txt")), nullptr);
    // The writer refuses a FIFO too, and the FIFO is still there afterwards rather than replaced
    // by a regular file.
    EXPECT_FALSE(writeFileAtomically(path("pipe.txt"), "x"));
    EXPECT_TRUE(fs::is_fifo(dir_ / "pipe.txt"));
}

// Each failing write returns false. a.txt keeps "old", the d.txt folder keeps its contents, and
// two entries means no temporary was left.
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

// The write is 3000 lines of 1000 characters plus CR LF. The writer is dropped without commit,
// which must leave "previous" and no extra entry.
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
    // 3000 × 1002 = 3,006,000 bytes, from 1000 characters plus CR LF per line.
    EXPECT_EQ(readWholeFile(path("big.txt"))->size(), 3000u * 1002u);
}

// A missing path and a folder both give nullopt rather than an empty string, so callers can tell
// them apart from an empty file.
TEST_F(AtomicFileTest, ReadWholeFileRefusesWhatIsNotAFile) {
    EXPECT_EQ(readWholeFile(path("none")), std::nullopt);
    EXPECT_EQ(readWholeFile(dir_.string()), std::nullopt);
}

// testedJoin adds exactly one separator, even after the root. plainJoin just concatenates, so at
// the root it yields "//temp1/".
TEST(Paths, TestedAndPlainJoin) {
    EXPECT_EQ(testedJoin("/opt/app", "Wodequn.txt"), "/opt/app/Wodequn.txt");
    EXPECT_EQ(testedJoin("/", "Wodequn.txt"), "/Wodequn.txt");
    EXPECT_EQ(plainJoin("/opt/app", "/temp1/"), "/opt/app/temp1/");
    EXPECT_EQ(plainJoin("/", "/temp1/"), "//temp1/");
}

// safeFileName drops slashes, backslashes, C0 controls, DEL and C1 controls from the stem, then
// appends the suffix. So "../../etc/passwd" keeps only its dots and letters.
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
    // A result that would be ".." or empty gets a leading underscore: ".." becomes "_..", and "/"
    // leaves nothing, giving "_".
    EXPECT_EQ(safeFileName("..", ""), "_..");
    EXPECT_EQ(safeFileName("/", ""), "_");

    // 10000 copies of a three-byte character make a 30000-byte stem. The result must fit 255 bytes
    // and keep the whole suffix, and the modulo-3 check shows the stem is cut only between
    // characters.
    std::string longStem;
    for (int i = 0; i < 10000; ++i) {
        longStem += "群";
    }
    std::string name = safeFileName(longStem, "成员QQ邮箱.txt");
    EXPECT_LE(name.size(), 255u);
    EXPECT_TRUE(name.ends_with("成员QQ邮箱.txt"));
    EXPECT_EQ((name.size() - std::string("成员QQ邮箱.txt").size()) % 3, 0u); // whole characters only
}

// A piece of 3 << 20 = 3,145,728 bytes between two short ones must come out in order. This commit
// is asked for with Durability::Unsynced.
TEST_F(AtomicFileTest, LargeAndSmallPiecesKeepTheirOrder) {
    AtomicFileWriter w(path("mixed.txt"));
    std::string big(3 << 20, 'B');
    ASSERT_TRUE(w.write("head"));
    ASSERT_TRUE(w.write(big));
    ASSERT_TRUE(w.write("tail"));
    ASSERT_TRUE(w.commit(Durability::Unsynced));
    EXPECT_EQ(readWholeFile(path("mixed.txt")), "head" + big + "tail");
}
