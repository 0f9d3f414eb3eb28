/*
 * Tests that CreateWorkingFolders makes the ten folders named by fake::kWorkingFolderNames
 * directly inside a program folder, and that DeleteTempFolders then removes the three scratch
 * ones. Each test builds a fresh fake::TempFolder and calls creation before deletion, the way a
 * program would. It then compares the folder's entries with the name list. The table test ties
 * that list to common::folders::kWorkingFolders, so the table and the name list must change
 * together. The other cases pin edge behaviour: kept contents, plain files in the way, trailing
 * slashes, missing roots, read-only content and links.
 */
#include "app/WorkingFolders.h"
#include "common/WorkingFolderTable.h"

#include "fake/TempFolder.h"
#include "fake/TestFiles.h"
#include "fake/WorkingFolderNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace sorvane::app {
namespace {

using ::testing::UnorderedElementsAreArray;

// The expected names, in the order the table must list them. The last three are temp1 to temp3,
// which the deletion checks drop with end() - 3.
const std::vector<std::string>& kAllTen = fake::kWorkingFolderNames;

// Every entry directly under folder, of any kind, in directory order. Callers compare without
// regard to order, so any extra file or link makes the check fail.
std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    return names;
}

// Real subfolders only. is_directory follows links, so the is_symlink test is what keeps links to
// folders out. Plain files are skipped too, which lets a test check folders while a file sits in
// the way.
std::vector<std::string> subFoldersOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        if (e.is_directory() && !e.is_symlink())
            names.push_back(e.path().filename().string());
    }
    return names;
}

// A fresh folder gets exactly the ten names and nothing else, and each new folder starts empty.
TEST(CreateWorkingFolders, MakesTheTenFoldersDirectlyUnderTheProgramFolder) {
    fake::TempFolder app;
    CreateWorkingFolders(app.path());
    EXPECT_THAT(entriesOf(app.path()), UnorderedElementsAreArray(kAllTen));
    for (const std::string& name : kAllTen)
        EXPECT_TRUE(fs::is_empty(app / name)) << name;
}

// Reads the shared table without touching the disk. EXPECT_EQ on vectors checks order, not just
// membership. The Sheets role must pick out two entries and the Scratch role three, each in table
// order.
TEST(CreateWorkingFolders, TheTableListsTheFoldersInCreationOrderWithTheirRoles) {
    using common::folders::FolderRole;
    std::vector<std::string> names;
    std::vector<std::string> sheets;
    std::vector<std::string> scratch;
    for (const common::folders::WorkingFolder& f : common::folders::kWorkingFolders) {
        names.emplace_back(f.name);
        if (f.role == FolderRole::Sheets)
            sheets.emplace_back(f.name);
        if (f.role == FolderRole::Scratch)
            scratch.emplace_back(f.name);
    }
    EXPECT_EQ(names, kAllTen);
    EXPECT_EQ(sheets, (std::vector<std::string>{"QQ群成员群名片(昵称)Excel", "QQ群成员号码Excel"}));
    EXPECT_EQ(scratch, (std::vector<std::string>{"temp1", "temp2", "temp3"}));
}

// A second creation call must not rewrite a file in a result folder (both content and modification
// time are compared), nor clear a folder nested under a scratch one.
TEST(CreateWorkingFolders, LeavesExistingFoldersAndTheirFilesAlone) {
    fake::TempFolder app;
    CreateWorkingFolders(app.path());
    fake::writeBytes(app / "QQ群成员邮箱/a.txt", "kept\r\n");
    fs::create_directory(app / "temp1/inner");
    const auto before = fs::last_write_time(app / "QQ群成员邮箱/a.txt");

    CreateWorkingFolders(app.path());

    EXPECT_THAT(entriesOf(app.path()), UnorderedElementsAreArray(kAllTen));
    EXPECT_EQ(fake::readBytes(app / "QQ群成员邮箱/a.txt"), "kept\r\n");
    EXPECT_EQ(fs::last_write_time(app / "QQ群成员邮箱/a.txt"), before);
    EXPECT_TRUE(fs::is_directory(app / "temp1/inner"));
}

// With two of the ten already present, one of them holding a file, the call fills in the other
// eight and leaves the file as it was.
TEST(CreateWorkingFolders, CreatesOnlyTheMissingOnes) {
    fake::TempFolder app;
    fs::create_directory(app / "QQ群成员邮箱");
    fake::writeBytes(app / "QQ群成员邮箱/AllEmail.txt", "x@qq.com\r\n");
    fs::create_directory(app / "temp3");

    CreateWorkingFolders(app.path());

    EXPECT_THAT(subFoldersOf(app.path()), UnorderedElementsAreArray(kAllTen));
    EXPECT_EQ(fake::readBytes(app / "QQ群成员邮箱/AllEmail.txt"), "x@qq.com\r\n");
}

// A regular file named temp2 blocks only that folder. The call neither replaces the file nor
// throws, and the other nine folders are still made.
TEST(CreateWorkingFolders, APlainFileInTheWayKeepsOnlyThatFolderMissing) {
    fake::TempFolder app;
    fake::writeBytes(app / "temp2", "not a folder");

    CreateWorkingFolders(app.path());

    EXPECT_TRUE(fs::is_regular_file(app / "temp2"));
    EXPECT_EQ(fake::readBytes(app / "temp2"), "not a folder");
    std::vector<std::string> expected = kAllTen;
    // std::erase removes every element equal to "temp2", leaving the nine names expected as
    // folders.
    std::erase(expected, "temp2");
    EXPECT_THAT(subFoldersOf(app.path()), UnorderedElementsAreArray(expected));
}

// At the root the program folder ends in "/" and the plain join doubles it;
// the folders must still land directly inside.
TEST(CreateWorkingFolders, AProgramFolderEndingInSlashStillWorks) {
    fake::TempFolder app;
    CreateWorkingFolders(app.path() + "/");
    EXPECT_THAT(entriesOf(app.path()), UnorderedElementsAreArray(kAllTen));

    // Deletion must also cope with the doubled slash and leave exactly the first seven names.
    DeleteTempFolders(app.path() + "/");
    EXPECT_THAT(entriesOf(app.path()),
                UnorderedElementsAreArray(std::vector<std::string>(kAllTen.begin(), kAllTen.end() - 3)));
}

// A root that does not exist is skipped without an exception, and the call does not create the
// root.
TEST(CreateWorkingFolders, AMissingProgramFolderIsPassedOver) {
    fake::TempFolder app;
    EXPECT_NO_THROW(CreateWorkingFolders(app / "does-not-exist"));
    EXPECT_FALSE(fs::exists(app / "does-not-exist"));
}

// After deletion only the seven non-scratch folders remain. A file in a result folder survives,
// and the deep tree under temp2 goes with its folder.
TEST(DeleteTempFolders, RemovesTheScratchFoldersAndKeepsTheResults) {
    fake::TempFolder app;
    CreateWorkingFolders(app.path());
    fake::writeBytes(app / "QQ群成员/g.txt", "1\r\n");
    fake::writeBytes(app / "temp1/a.txt", "a");
    fs::create_directories(app / "temp2/deep/deeper");
    fake::writeBytes(app / "temp2/deep/deeper/b.txt", "b");

    DeleteTempFolders(app.path());

    EXPECT_THAT(entriesOf(app.path()),
                UnorderedElementsAreArray(std::vector<std::string>(kAllTen.begin(), kAllTen.end() - 3)));
    EXPECT_EQ(fake::readBytes(app / "QQ群成员/g.txt"), "1\r\n");
}

// Only an ordinary user meets the permission checks this is about; run as
// root the folders would go even without being made writable.
TEST(DeleteTempFolders, RemovesReadOnlyFilesAndReadOnlyFolders) {
    fake::TempFolder app;
    CreateWorkingFolders(app.path());
    fake::writeBytes(app / "temp1/ro.txt", "r");
    // A read-only file inside temp1.
    fs::permissions(app / "temp1/ro.txt", fs::perms::owner_read);
    fs::create_directory(app / "temp2/locked");
    fake::writeBytes(app / "temp2/locked/inside.txt", "i");
    // temp2/locked can be listed but not written, so inside.txt cannot be unlinked while it stays
    // that way.
    fs::permissions(app / "temp2/locked", fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directory(app / "temp3/closed");
    fake::writeBytes(app / "temp3/closed/inside.txt", "i");
    // temp3/closed cannot even be listed, and temp3 itself is made read-only as well. The test
    // asks only that all three folders end up gone.
    fs::permissions(app / "temp3/closed", fs::perms::none);
    fs::permissions(app / "temp3", fs::perms::owner_read | fs::perms::owner_exec);

    DeleteTempFolders(app.path());

    for (const char* name : {"temp1", "temp2", "temp3"})
        EXPECT_FALSE(fs::exists(app / name)) << name;
}

TEST(DeleteTempFolders, RemovesLinksWithoutTouchingWhatTheyPointAt) {
    fake::TempFolder app;
    fake::TempFolder outside;
    fs::create_directory(outside / "dir");
    fake::writeBytes(outside / "dir/precious.txt", "p");
    fake::writeBytes(outside / "file.txt", "f");
    fs::permissions(outside / "dir", fs::perms::owner_read | fs::perms::owner_exec);
    CreateWorkingFolders(app.path());
    fs::create_directory_symlink(outside / "dir", app / "temp1/to-dir");
    fs::create_symlink(outside / "file.txt", app / "temp1/to-file");
    // temp2 is replaced by a link to the outside folder, so the scratch folder itself is a link.
    fs::remove(app / "temp2");
    fs::create_directory_symlink(outside / "dir", app / "temp2"); // the folder itself a link

    DeleteTempFolders(app.path());

    // symlink_status does not follow links, so a leftover link, live or dangling, would still
    // count as present.
    EXPECT_FALSE(fs::exists(fs::symlink_status(app / "temp1")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(app / "temp2")));
    EXPECT_FALSE(fs::exists(app / "temp3"));
    EXPECT_EQ(fake::readBytes(outside / "dir/precious.txt"), "p");
    EXPECT_EQ(fake::readBytes(outside / "file.txt"), "f");
    // The outside folder was left without owner write; deletion must not have added it while
    // removing the links.
    EXPECT_EQ(fs::status(outside / "dir").permissions() & fs::perms::owner_write, fs::perms::none);
}

// One scratch folder already gone must neither raise an exception nor stop the other two from
// being removed.
TEST(DeleteTempFolders, AMissingFolderDoesNotStopTheOthers) {
    fake::TempFolder app;
    CreateWorkingFolders(app.path());
    fs::remove(app / "temp1");
    fake::writeBytes(app / "temp3/c.txt", "c");

    EXPECT_NO_THROW(DeleteTempFolders(app.path()));

    EXPECT_FALSE(fs::exists(app / "temp2"));
    EXPECT_FALSE(fs::exists(app / "temp3"));
}

// A plain file named temp2, made before the folders, survives deletion, while the real temp1 and
// temp3 go.
TEST(DeleteTempFolders, APlainFileNamedLikeATempFolderStays) {
    fake::TempFolder app;
    fake::writeBytes(app / "temp2", "not a folder");
    CreateWorkingFolders(app.path());

    DeleteTempFolders(app.path());

    EXPECT_EQ(fake::readBytes(app / "temp2"), "not a folder");
    EXPECT_FALSE(fs::exists(app / "temp1"));
    EXPECT_FALSE(fs::exists(app / "temp3"));
}

} // namespace
} // namespace sorvane::app
