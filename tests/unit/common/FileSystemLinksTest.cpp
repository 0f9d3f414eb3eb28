// Which links the writer and the readers follow, on real files. Making a
// link or a folder another user's takes root, as the tests run.
#include "common/FileSystemLinks.h"
#include "common/AtomicFile.h"
#include "common/FileSystemChecks.h"
#include "common/RawFileLineBlocks.h"

#include "fake/TempFolder.h"
#include "fake/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane::common {
namespace {

namespace fs = std::filesystem;
using fake::readBytes;
using fake::writeBytes;

// Nobody on the test machine: an owner that is neither the user nor root.
constexpr uid_t kSomeoneElse = 4242;

// lchown changes the link itself, not what it names; a group of -1 leaves the group unchanged. It
// throws so a failed setup ends the case loudly.
void giveLinkTo(const std::string& link, uid_t owner) {
    if (::lchown(link.c_str(), owner, static_cast<gid_t>(-1)) != 0) {
        throw std::runtime_error("cannot give away " + link);
    }
}

// chown on the folder, changing both owner and group.
void giveFolderTo(const std::string& folder, uid_t owner, gid_t group) {
    if (::chown(folder.c_str(), owner, group) != 0) {
        throw std::runtime_error("cannot give away " + folder);
    }
}

void setMode(const std::string& path, mode_t mode) {
    if (::chmod(path.c_str(), mode) != 0) {
        throw std::runtime_error("cannot chmod " + path);
    }
}

// Skipped unless run as root, because chown and lchown to another uid fail for an ordinary user.
// private/secret is the file every link in the cases points at.
class LinkFollowingTest : public testing::Test {
public: // the cases below build their links through it
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "giving a link or a folder to another user takes root";
        }
        // 0755 keeps the test folder writable only by its owner, so each case's result rests on
        // the folders it makes itself.
        setMode(dir.path(), 0755);
        fs::create_directory(dir / "private");
        writeBytes(dir / "private/secret", "secret");
    }
    // A folder for the link under test, with this mode.
    std::string folder(const std::string& name, mode_t mode) const {
        fs::create_directory(dir / name);
        setMode(dir / name, mode);
        return dir / name;
    }
    fake::TempFolder dir;
};

// What the writer and both readers do with the link at `link`: they all
// follow it, or none does and the file it names stays as it was.
void expectFollowed(const std::string& link, const std::string& secret, bool followed, const char* what) {
    std::optional<std::string> read = readWholeFile(link);
    EXPECT_EQ(read.has_value(), followed) << what;
    // Only whether this reader opens is checked here.
    const RawFileLineBlocks pieces(link, 64);
    EXPECT_EQ(pieces.isOpen(), followed) << what;
    EXPECT_EQ(finalTarget(link).has_value(), followed) << what;

    // The writer must give the same answer. When it does not follow the link, secret keeps its
    // content, and either way the link is not replaced by a regular file.
    EXPECT_EQ(writeFileAtomically(link, "new"), followed) << what;
    EXPECT_EQ(readBytes(secret), followed ? "new" : "secret") << what;
    EXPECT_TRUE(fs::is_symlink(link)) << what << ": the link stays";
}

// In these cases a link is followed only when it, and every hop of its chain, is owned by the
// running user. Each must also sit in a folder that no other user, foreign group or everyone may
// write, sticky bit or not.
TEST_F(LinkFollowingTest, OnlyALinkTheUserCouldHaveMadeIsFollowed) {
    const struct Case {
        const char* what;
        std::function<std::string(LinkFollowingTest&)> makeLink; // returns the link's path
        bool followed;
    } cases[] = {
        {"the user's own link in the user's folder",
         [](LinkFollowingTest& t) {
             const std::string link = t.folder("own", 0755) + "/link";
             fs::create_symlink(t.dir / "private/secret", link);
             return link;
         },
         true},
        {"a link of root's in a folder only root's private group may write",
         [](LinkFollowingTest& t) {
             const std::string link = t.folder("private-group", 0775) + "/link";
             // Owner root and group 0: the group allowed to write is root's own, which the check
             // accepts.
             giveFolderTo(t.dir / "private-group", 0, 0);
             fs::create_symlink(t.dir / "private/secret", link);
             return link;
         },
         true},
        {"a link another user owns",
         [](LinkFollowingTest& t) {
             const std::string link = t.folder("theirs", 0755) + "/link";
             fs::create_symlink(t.dir / "private/secret", link);
             giveLinkTo(link, kSomeoneElse);
             return link;
         },
         false},
        {"the user's link in a folder everyone may write",
         [](LinkFollowingTest& t) {
             const std::string link = t.folder("shared", 0777) + "/link";
             fs::create_symlink(t.dir / "private/secret", link);
             return link;
         },
         false},
        {"the user's link in a sticky folder everyone may write",
         [](LinkFollowingTest& t) {
             const std::string link = t.folder("sticky", 01777) + "/link";
             fs::create_symlink(t.dir / "private/secret", link);
             return link;
         },
         false},
        {"the user's link in a folder another group may write",
         [](LinkFollowingTest& t) {
             const std::string link = t.folder("group", 0775) + "/link";
             // Same mode as the previous folder, but the writing group is kSomeoneElse, so the
             // link is refused.
             giveFolderTo(t.dir / "group", 0, kSomeoneElse);
             fs::create_symlink(t.dir / "private/secret", link);
             return link;
         },
         false},
        {"the user's link in a folder another user owns",
         [](LinkFollowingTest& t) {
             const std::string link = t.folder("their-folder", 0755) + "/link";
             fs::create_symlink(t.dir / "private/secret", link);
             // Ownership is given away after the link is made; the refusal comes from the folder's
             // owner, not from who made the link.
             giveFolderTo(t.dir / "their-folder", kSomeoneElse, kSomeoneElse);
             return link;
         },
         false},
        {"the user's link to another user's link",
         [](LinkFollowingTest& t) {
             const std::string hop = t.folder("hop-theirs", 0755) + "/hop";
             fs::create_symlink(t.dir / "private/secret", hop);
             giveLinkTo(hop, kSomeoneElse);
             const std::string link = t.folder("start-1", 0755) + "/link";
             fs::create_symlink(hop, link);
             return link;
         },
         false},
        {"the user's link to a link in a folder everyone may write",
         [](LinkFollowingTest& t) {
             const std::string hop = t.folder("hop-shared", 01777) + "/hop";
             // Relative targets: hop resolves to private/secret and link to hop-shared/hop. The
             // refusal comes from the shared folder in the middle of the chain.
             fs::create_symlink("../private/secret", hop);
             const std::string link = t.folder("start-2", 0755) + "/link";
             fs::create_symlink("../hop-shared/hop", link);
             return link;
         },
         false},
    };
    for (const Case& c : cases) {
        // Reset each time, since a followed case writes "new" into secret.
        writeBytes(dir / "private/secret", "secret");
        const std::string link = c.makeLink(*this);
        expectFollowed(link, dir / "private/secret", c.followed, c.what);
    }
}

// A file in a folder that others may write is still written and read when
// it is no link: the rule is about links only.
TEST_F(LinkFollowingTest, PlainFileInASharedFolderIsWrittenAndRead) {
    const std::string file = folder("shared", 01777) + "/plain.txt";
    writeBytes(file, "old");
    EXPECT_EQ(readWholeFile(file), "old");
    EXPECT_TRUE(writeFileAtomically(file, "new"));
    EXPECT_EQ(readBytes(file), "new");
}

TEST(CreateFolder, NeverWritableByOthers) {
    fake::TempFolder dir;
    // With umask 0 nothing would be masked off, so the 0775 checked below must come from
    // createFolder itself.
    const mode_t before = ::umask(0);
    const bool made = createFolder(dir / "made");
    ::umask(before);
    ASSERT_TRUE(made);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "made").c_str(), &st), 0);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits, and drops the
    // file-type bits.
    EXPECT_EQ(st.st_mode & 07777, 0775u);
}

} // namespace
} // namespace sorvane::common
