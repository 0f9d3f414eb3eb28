// The POSIX answers behind the platform's file-system interfaces, where the
// core's rules depend on which answer comes: "missing" against "could not
// look", "name taken" against "failed", "another file system" against
// "failed". The rules themselves are tested with the module (tests/unit/common).
#include "common/AtomicFile.h"
#include "platform/Accounts.h"
#include "platform/FileNature.h"
#include "platform/OpenFiles.h"
#include "platform/PathOperations.h"

#include "fake/TempFolder.h"
#include "fake/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace sorvane::platform {
namespace {

using Outcome = Examined::Outcome;

// Expected pairs an outcome with a kind, and the kind is only compared when the outcome is Found.
struct Expected {
    Outcome outcome;
    FileKind kind; // when found
};

// Comparing kinds only when both sides are Found keeps the Missing and Failed cases from depending
// on a nature that describes no file. A wrong outcome is already reported by the first check.
void expectExamined(const Examined& examined, Expected expected, const std::string& what) {
    EXPECT_EQ(examined.outcome, expected.outcome) << what;
    if (examined.found() && expected.outcome == Outcome::Found) {
        EXPECT_EQ(examined.nature.kind, expected.kind) << what;
    }
}

TEST(FileNatureCalls, KindsAndMissingAreToldApartFromNoAnswer) {
    fake::TempFolder dir;
    fake::writeBytes(dir / "file", "12345");
    // 04640 is the set-user-id bit plus rw-r-----, so the later permissions check also shows that
    // set-id bits are kept.
    ASSERT_EQ(::chmod((dir / "file").c_str(), 04640), 0);
    ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
    ASSERT_EQ(::symlink((dir / "file").c_str(), (dir / "to-file").c_str()), 0);
    // The target "gone" is never created, so the link dangles.
    ASSERT_EQ(::symlink((dir / "gone").c_str(), (dir / "dangling").c_str()), 0);
    // The link points at itself, so following it never ends.
    ASSERT_EQ(::symlink((dir / "loop").c_str(), (dir / "loop").c_str()), 0);
    // A FIFO is neither a file nor a folder, so it is reported as Other.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

    const Expected regular{Outcome::Found, FileKind::Regular};
    const Expected link{Outcome::Found, FileKind::Link};
    // The kinds in missing and noAnswer are never compared, since they apply only when the outcome
    // is Found.
    const Expected missing{Outcome::Missing, FileKind::Other};
    const Expected noAnswer{Outcome::Failed, FileKind::Other};
    struct Case {
        std::string path;
        Expected followed;
        Expected notFollowed;
    };
    // Each path is examined twice, once following the last link and once not. The two answers
    // differ only for links.
    const Case cases[] = {
        {dir / "file", regular, regular},
        {dir / "folder", {Outcome::Found, FileKind::Folder}, {Outcome::Found, FileKind::Folder}},
        {dir / "fifo", {Outcome::Found, FileKind::Other}, {Outcome::Found, FileKind::Other}},
        {dir / "to-file", regular, link},
        {dir / "dangling", missing, link},
        {dir / "nothing", missing, missing},
        // A file where a folder should be: nothing of that name is there.
        {dir / "file/inside", missing, missing},
        // A chain of links without end, and a name longer than any allowed:
        // the system says nothing about what is there.
        {dir / "loop", noAnswer, link},
        {dir / std::string(300, 'n'), noAnswer, noAnswer},
    };
    for (const Case& c : cases) {
        expectExamined(examinePath(c.path, LastLink::Follow), c.followed, c.path + " followed");
        expectExamined(examinePath(c.path, LastLink::DoNotFollow), c.notFollowed, c.path + " not followed");
    }

    // The path is followed through the link, so the nature reported is that of the target file.
    const Examined file = examinePath(dir / "to-file", LastLink::Follow);
    ASSERT_TRUE(file.found());
    EXPECT_EQ(file.nature.permissions, 04640u) << "the mode bits, set-id included, no file type";
    EXPECT_EQ(file.nature.owner, ::geteuid());
    EXPECT_EQ(file.nature.group, ::getegid());
    // 5 is the byte count of "12345".
    EXPECT_EQ(file.nature.size, 5u);
    // readLinkText returns the text stored in the link, here the absolute path it was created
    // with.
    EXPECT_EQ(readLinkText(dir / "to-file"), dir / "file");
    EXPECT_EQ(readLinkText(dir / "file"), std::nullopt) << "no link";
}

TEST(FileNatureCalls, HeldFolderAnswersForItsOwnNamesOnly) {
    fake::TempFolder dir;
    ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
    fake::writeBytes(dir / "folder/a.txt", "a");
    // The relative text "a.txt" is resolved against the held folder when followed below.
    ASSERT_EQ(::symlink("a.txt", (dir / "folder/to-a").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "folder").c_str(), (dir / "to-folder").c_str()), 0);

    // A negative result means no descriptor was obtained.
    EXPECT_LT(holdFolderWithoutFollowing(dir / "to-folder"), 0) << "a link to a folder is not held";
    EXPECT_LT(holdFolderWithoutFollowing(dir / "folder/a.txt"), 0) << "a file is no folder";
    const int held = holdFolderWithoutFollowing(dir / "folder");
    ASSERT_GE(held, 0);
    std::vector<std::string> names = namesInHeldFolder(held);
    // Sorting keeps the comparison independent of directory order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "to-a"})) << "no \".\" or \"..\"";
    expectExamined(examineInHeldFolder(held, "to-a", LastLink::DoNotFollow), {Outcome::Found, FileKind::Link},
                   "to-a");
    expectExamined(examineInHeldFolder(held, "to-a", LastLink::Follow), {Outcome::Found, FileKind::Regular},
                   "to-a followed");
    EXPECT_TRUE(removeFileInHeldFolder(held, "to-a"));
    // The second removal fails because the link is already gone.
    EXPECT_FALSE(removeFileInHeldFolder(held, "to-a")) << "already gone";
    EXPECT_TRUE(closeDescriptor(held));
    EXPECT_TRUE(fake::exists(dir / "folder/a.txt")) << "only the link went";
    EXPECT_EQ(namesInFolder(dir / "nothing"), std::nullopt);
    // Unlike holdFolderWithoutFollowing, namesInFolder follows the link. Only "a.txt" is left,
    // because "to-a" was removed above.
    EXPECT_EQ(namesInFolder(dir / "to-folder"), (std::vector<std::string>{"a.txt"})) << "followed";
}

TEST(PathOperationCalls, RenamesSayWhyTheyDidNot) {
    fake::TempFolder dir;
    fake::writeBytes(dir / "a", "a");
    fake::writeBytes(dir / "b", "b");
    ASSERT_EQ(::symlink((dir / "gone").c_str(), (dir / "dangling").c_str()), 0);

    EXPECT_EQ(renameExclusively(dir / "a", dir / "b"), ExclusiveRename::NameTaken);
    // A dangling link still takes the name, even though its target does not exist.
    EXPECT_EQ(renameExclusively(dir / "a", dir / "dangling"), ExclusiveRename::NameTaken);
    // A missing source is Failed, not NameTaken.
    EXPECT_EQ(renameExclusively(dir / "nothing", dir / "c"), ExclusiveRename::Failed);
    EXPECT_EQ(renameExclusively(dir / "a", dir / "c"), ExclusiveRename::Renamed);
    // Neither refusal touched b.
    EXPECT_EQ(fake::readBytes(dir / "b"), "b");

    EXPECT_EQ(renameReplacing(dir / "nothing", dir / "b"), ReplacingRename::Failed);
    // c holds a's former content, so b is overwritten with "a" and c is gone.
    EXPECT_EQ(renameReplacing(dir / "c", dir / "b"), ReplacingRename::Renamed);
    EXPECT_EQ(fake::readBytes(dir / "b"), "a");
    EXPECT_FALSE(fake::exists(dir / "c"));
}

// The workbook library leaves its file in the system's scratch folder, which
// may be another file system than the results: there the rename is refused
// and the module copies instead.
TEST(PathOperationCalls, ARenameOntoAnotherFileSystemIsToldApartAndTheReplaceCopies) {
    fake::TempFolder dir;
    struct stat here {};
    struct stat shm {};
    // Equal device numbers mean the same file system, so there would be nothing to tell apart and
    // the test skips.
    if (::stat(dir.path().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 ||
        here.st_dev == shm.st_dev) {
        GTEST_SKIP() << "no second file system at /dev/shm";
    }
    std::string from = "/dev/shm/sorvane-other-disk-XXXXXX";
    // createUniqueFile replaces the XXXXXX in from with the name it chose, as the next check
    // confirms.
    const int fd = createUniqueFile(from);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(from.find("XXXXXX"), std::string::npos) << from;
    EXPECT_TRUE(writeAll(fd, "new content"));
    EXPECT_TRUE(closeDescriptor(fd));
    fake::writeBytes(dir / "target", "old");
    ASSERT_EQ(::chmod((dir / "target").c_str(), 0640), 0);

    // The rename is refused with its own answer, and the target keeps "old".
    EXPECT_EQ(renameReplacing(from, dir / "target"), ReplacingRename::OtherFileSystem);
    EXPECT_EQ(fake::readBytes(dir / "target"), "old");

    // replaceKeepingNature copies the file across file systems, then removes the source.
    EXPECT_TRUE(common::replaceKeepingNature(from, dir / "target"));
    EXPECT_EQ(fake::readBytes(dir / "target"), "new content");
    EXPECT_FALSE(fake::exists(from)) << "the source goes once copied";
    struct stat target {};
    ASSERT_EQ(::stat((dir / "target").c_str(), &target), 0);
    EXPECT_EQ(target.st_mode & 0777, 0640u) << "the target's mode is kept";
    ::unlink(from.c_str());
}

TEST(AccountCalls, RecordsOfTheSuperuserAndOfNobody) {
    // The superuser's record must exist, with name root and primary group 0.
    const std::optional<UserAccount> root = userAccount(kSuperuserId);
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->name, "root");
    EXPECT_EQ(root->primaryGroup, 0u);
    const std::optional<GroupAccount> rootGroup = groupAccount(0);
    ASSERT_TRUE(rootGroup.has_value());
    EXPECT_EQ(rootGroup->name, "root");
    // No system has an account of this number.
    EXPECT_EQ(userAccount(3999999999u), std::nullopt);
    EXPECT_EQ(groupAccount(3999999999u), std::nullopt);
    // effectiveUserId must agree with geteuid.
    EXPECT_EQ(effectiveUserId(), ::geteuid());
}

} // namespace
} // namespace sorvane::platform
