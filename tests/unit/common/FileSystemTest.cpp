// The file-system module's own answers: the core's behaviour on top of it is
// tested with the callers (FolderListing, SheetRename, SheetFolderCleanup,
// WorkingFolders); these pin what those tests cannot see, the values the
// module hands back.
#include "common/FileSystemChecks.h"
#include "common/FileSystemDelete.h"
#include "common/FileSystemListing.h"
#include "common/FileSystemRename.h"

#include "fake/TempFolder.h"
#include "fake/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace sorvane::common {
namespace {

// Makes name a symbolic link to target, which need not exist. An ASSERT in a void helper ends only
// the helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
void link(const std::string& target, const std::string& name) {
    ASSERT_EQ(::symlink(target.c_str(), name.c_str()), 0) << name;
}

// One entry of each kind: a file, a folder, a link to each, a dangling link.
void makeOneOfEach(const fake::TempFolder& dir) {
    fake::writeBytes(dir / "file", "x");
    ASSERT_TRUE(createFolder(dir / "folder"));
    link(dir / "file", dir / "to-file");
    link(dir / "folder", dir / "to-folder");
    // gone is never created, so dangling names nothing.
    link(dir / "gone", dir / "dangling");
}

// Both checks follow links: to-file counts as a file and to-folder as a folder. A dangling link, a
// missing name and a path below a file are neither.
TEST(FileSystemChecks, ALinkCountsAsWhatItNamesAndAMissingPathAsNothing) {
    fake::TempFolder dir;
    ASSERT_NO_FATAL_FAILURE(makeOneOfEach(dir));
    struct Case {
        const char* name;
        bool folder;
        bool regular;
    };
    for (const Case& c :
         {Case{"file", false, true}, Case{"folder", true, false}, Case{"to-file", false, true},
          Case{"to-folder", true, false}, Case{"dangling", false, false}, Case{"missing", false, false},
          Case{"file/below", false, false}}) {
        EXPECT_EQ(isFolder(dir / c.name), c.folder) << c.name;
        EXPECT_EQ(isRegularFile(dir / c.name), c.regular) << c.name;
    }
}

// createFolder returns true only when it made the folder. An existing folder, a file in the way
// and a missing parent all give false, and no parent is made.
TEST(FileSystemChecks, CreateFolderSaysWhenNothingWasMade) {
    fake::TempFolder dir;
    fake::writeBytes(dir / "file", "x");
    EXPECT_TRUE(createFolder(dir / "new"));
    EXPECT_TRUE(isFolder(dir / "new"));
    EXPECT_FALSE(createFolder(dir / "new"));           // already there
    EXPECT_FALSE(createFolder(dir / "file"));          // a file in the way
    EXPECT_FALSE(createFolder(dir / "missing/child")); // no parent
    EXPECT_FALSE(isFolder(dir / "missing"));
}

// The regularFile flag follows links the same way isRegularFile does. The names are sorted first
// because listing order is not fixed.
TEST(FileSystemListing, NamesEveryEntryAndWhichAreRegularFiles) {
    fake::TempFolder dir;
    ASSERT_NO_FATAL_FAILURE(makeOneOfEach(dir));
    FolderEntries listing = listFolder(dir.path());
    ASSERT_TRUE(listing.found);
    std::vector<std::string> regular;
    std::vector<std::string> other;
    for (const FolderEntry& entry : listing.entries) {
        (entry.regularFile ? regular : other).push_back(entry.name);
    }
    std::sort(regular.begin(), regular.end());
    std::sort(other.begin(), other.end());
    EXPECT_EQ(regular, (std::vector<std::string>{"file", "to-file"}));
    EXPECT_EQ(other, (std::vector<std::string>{"dangling", "folder", "to-folder"}));
}

// A missing path and a regular file both give found false with no entries.
TEST(FileSystemListing, AMissingFolderOrAFileIsNotFound) {
    fake::TempFolder dir;
    fake::writeBytes(dir / "file", "x");
    for (const char* name : {"missing", "file"}) {
        FolderEntries listing = listFolder(dir / name);
        EXPECT_FALSE(listing.found) << name;
        EXPECT_TRUE(listing.entries.empty()) << name;
    }
}

// Any existing name, even a dangling link, gives NameTaken and leaves the taken file untouched. A
// missing source gives Failed and creates nothing.
TEST(FileSystemRename, RenamesOnlyToAFreeName) {
    fake::TempFolder dir;
    fake::writeBytes(dir / "from", "new");
    fake::writeBytes(dir / "taken", "old");
    link(dir / "gone", dir / "dangling");

    EXPECT_EQ(renameUnlessTaken(dir / "from", dir / "taken"), RenameOutcome::NameTaken);
    EXPECT_EQ(renameUnlessTaken(dir / "from", dir / "dangling"), RenameOutcome::NameTaken);
    EXPECT_EQ(fake::readBytes(dir / "taken"), "old");
    EXPECT_EQ(renameUnlessTaken(dir / "missing", dir / "free"), RenameOutcome::Failed);
    EXPECT_FALSE(fake::exists(dir / "free"));

    EXPECT_EQ(renameUnlessTaken(dir / "from", dir / "free"), RenameOutcome::Renamed);
    EXPECT_EQ(fake::readBytes(dir / "free"), "new");
    EXPECT_FALSE(fake::exists(dir / "from"));
}

// A trailing slash does not make removeTree descend through a link: the link goes and kept/file
// stays. A missing path returns true, since the tree is gone.
TEST(FileSystemDelete, RemoveTreeSaysTheTreeIsGoneAndRemovesALinkAsALink) {
    fake::TempFolder dir;
    ASSERT_TRUE(createFolder(dir / "kept"));
    fake::writeBytes(dir / "kept/file", "x");
    ASSERT_TRUE(createFolder(dir / "tree"));
    ASSERT_TRUE(createFolder(dir / "tree/sub"));
    fake::writeBytes(dir / "tree/sub/file", "x");
    link(dir / "kept", dir / "link");

    EXPECT_TRUE(removeTree(dir / "tree/"));
    EXPECT_FALSE(fake::exists(dir / "tree"));
    EXPECT_TRUE(removeTree(dir / "link/")); // the trailing "/" does not lead into kept
    EXPECT_FALSE(fake::exists(dir / "link"));
    EXPECT_EQ(fake::readBytes(dir / "kept/file"), "x");
    EXPECT_TRUE(removeTree(dir / "missing"));
}

// The count of 2 is a.txt plus link.txt. The link names a regular file, so it is deleted itself
// while outside.txt stays. sub.txt is a folder and b.xls is not wanted; a missing folder gives 0.
TEST(FileSystemDelete, DeletesOnlyTheWantedRegularFilesAndCountsThem) {
    fake::TempFolder dir;
    ASSERT_TRUE(createFolder(dir / "f"));
    fake::writeBytes(dir / "f/a.txt", "x");
    fake::writeBytes(dir / "f/b.xls", "x");
    ASSERT_TRUE(createFolder(dir / "f/sub.txt"));
    fake::writeBytes(dir / "outside.txt", "x");
    link(dir / "outside.txt", dir / "f/link.txt");
    const auto wanted = [](std::string_view name) { return name.ends_with(".txt"); };

    EXPECT_EQ(deleteRegularFilesIn(dir / "f", wanted), 2U);
    EXPECT_EQ(fake::entries(dir / "f"), (std::vector<std::string>{"b.xls", "sub.txt"}));
    EXPECT_TRUE(fake::exists(dir / "outside.txt"));
    EXPECT_EQ(deleteRegularFilesIn(dir / "missing", wanted), 0U);
}

} // namespace
} // namespace sorvane::common
