/*
 * Checks the .txt test on file names and the folder listing built on it. The listing holds only
 * regular files, sorted, and a flag telling whether the folder was there.
 */
#include "results/FolderListing.h"

#include "fake/Recording.h"
#include "fake/TempFolder.h"
#include "fake/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sorvane::results {
namespace {

using namespace fake;

TEST(FolderListing, TxtEndingInAnyLetterCase) {
    const std::pair<const char*, bool> cases[] = {
        {"a.txt", true},      {"a.TXT", true},   {"a.TxT", true},    {".txt", true},
        {"a.txt.xls", false}, {"a.tx", false},   {"atxt", false},    {"a.text", false},
        {"", false},          {"a.txt ", false}, {"名单.Txt", true},
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(HasTxtEnding(name), expected) << '"' << name << '"';
    }
}

TEST(FolderListing, ListsRegularFilesOnlySortedByName) {
    TempFolder dir;
    const std::string& f = dir.path();
    writeBytes(f + "/b.txt", "");
    writeBytes(f + "/A.TXT", "");
    writeBytes(f + "/c.xls", "");
    std::filesystem::create_directory(f + "/sub.txt");
    // A folder named like a text file and a link that points to nothing are both left out of the
    // listing below.
    std::filesystem::create_symlink(f + "/missing", f + "/dangling.txt");

    auto all = ListRegularFiles(f);
    EXPECT_TRUE(all.folderFound);
    // The order is by bytes, so upper-case A (0x41) sorts before b (0x62).
    EXPECT_EQ(all.names, (std::vector<std::string>{"A.TXT", "b.txt", "c.xls"}));
    EXPECT_EQ(ListTxtFiles(f).names, (std::vector<std::string>{"A.TXT", "b.txt"}));
}

TEST(FolderListing, MissingFolderOrAFileInItsPlaceIsNotFound) {
    TempFolder dir;
    writeBytes(dir.path() + "/plain", "x");
    // A plain file in the folder's place is treated like a missing folder: it is not found and
    // gives no names.
    for (const std::string& folder : {dir.path() + "/missing", dir.path() + "/plain"}) {
        auto listing = ListTxtFiles(folder);
        EXPECT_FALSE(listing.folderFound) << folder;
        EXPECT_TRUE(listing.names.empty()) << folder;
    }
}

} // namespace
} // namespace sorvane::results
