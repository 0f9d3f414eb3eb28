/*
 * Tests how the program picks where it keeps its files and whether that folder can be written.
 * `ChooseAppFolder` uses the program folder itself (portable) when it takes new files; otherwise
 * it tries a `Sorvane` folder in the documents folder named by `user-dirs.dirs`, then one in the
 * home folder. `DocumentsFolderFromUserDirs` parses the settings text, `PerUserFolder` picks the
 * per-user folder, and `FolderTakesNewFiles` judges writability from permission bits. Each test
 * works in its own temporary folder holding a home and a program folder, and restores write
 * permission on what it made read-only.
 */
#include "posix/AppFolderChoice.h"
#include "posix/UserDirs.h"

#include "fake/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace sorvane::posix;

namespace {

TEST(UserDirs, ReadsTheDocumentsLineAsTheDesktopDoes) {
    struct Case {
        const char* label;
        const char* text;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"under home", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/文档\"\n",
         "/home/li/文档"},
        {"absolute", "XDG_DOCUMENTS_DIR=\"/data/docs\"\n", "/data/docs"},
        {"home itself", "XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/li"},
        {"escapes and blanks", "  XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\" \\$x\"  \r\n",
         "/home/li/My \"Docs\" $x"},
        {"comment and other keys only", "# XDG_DOCUMENTS_DIR=\"$HOME/no\"\nXDG_MUSIC_DIR=\"$HOME/m\"\n",
         std::nullopt},
        {"relative path is refused", "XDG_DOCUMENTS_DIR=\"Documents\"\n", std::nullopt},
        {"unquoted is refused", "XDG_DOCUMENTS_DIR=$HOME/Documents\n", std::nullopt},
        {"unterminated quote", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\n", std::nullopt},
        {"another variable is not HOME", "XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", std::nullopt},
        {"last valid line wins",
         "XDG_DOCUMENTS_DIR=\"/a\"\nXDG_DOCUMENTS_DIR=\"/b\"\nXDG_DOCUMENTS_DIR=bad\n", "/b"},
        {"empty file", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case reads with the home folder "/home/li", so "$HOME" expands to it; a case
        // expecting `nullopt` means no usable documents line was found.
        EXPECT_EQ(DocumentsFolderFromUserDirs(c.text, "/home/li"), c.expected);
    }
}

class AppFolderChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(home());
        fs::create_directories(program());
    }
    // Tests make the program folder read-only, so owner rights are added back after each test; the
    // error code keeps this from throwing if it fails.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(program(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    std::string home() const { return tmp.file("home"); }
    std::string program() const { return tmp.file("program folder"); }
    // The config folder is left empty, and with that the settings are read from `home()/.config`,
    // where the test at 741 writes them.
    UserFolderInputs inputs() const { return {home(), ""}; }
    void writeUserDirs(const std::string& configHome, const std::string& text) const {
        fs::create_directories(configHome);
        std::ofstream(configHome + "/user-dirs.dirs") << text;
    }
    void makeReadOnly(const std::string& folder) const {
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }

    sorvane::fake::TempFolder tmp;
};

TEST_F(AppFolderChoiceTest, PortableFolderKeepsEverythingBesideTheExecutable) {
    const AppFolderChoice choice = ChooseAppFolder(program(), inputs());
    EXPECT_TRUE(choice.portable);
    EXPECT_EQ(choice.folder, program());
    // Only a writable program folder counts as portable, and choosing it creates nothing under the
    // home folder.
    EXPECT_FALSE(fs::exists(home() + "/Sorvane")) << "nothing is made for the user";
}

TEST_F(AppFolderChoiceTest, ReadOnlyProgramFolderSendsResultsToTheDocumentsFolder) {
    fs::create_directories(home() + "/我的 文档");
    writeUserDirs(home() + "/.config", "XDG_DOCUMENTS_DIR=\"$HOME/我的 文档\"\n");
    makeReadOnly(program());
    EXPECT_FALSE(FolderTakesNewFiles(program())) << "read-only counts even for root";

    const AppFolderChoice choice = ChooseAppFolder(program(), inputs());
    EXPECT_FALSE(choice.portable);
    EXPECT_EQ(choice.folder, home() + "/我的 文档/Sorvane");
    EXPECT_TRUE(fs::is_directory(choice.folder));
}

TEST_F(AppFolderChoiceTest, InstalledProgramsAndUnknownFoldersAreNeverPortable) {
    // A system program folder or an empty path is never taken as portable; with no settings file
    // the choice falls back to `home()/Sorvane`.
    for (const std::string folder : {"/usr/bin", "/usr/lib/sorvane", ""}) {
        SCOPED_TRACE(folder);
        const AppFolderChoice choice = ChooseAppFolder(folder, inputs());
        EXPECT_FALSE(choice.portable);
        EXPECT_EQ(choice.folder, home() + "/Sorvane");
    }
}

TEST_F(AppFolderChoiceTest, PerUserFolderFallsBackToHome) {
    const std::string config = tmp.file("config");
    fs::create_directories(home() + "/Docs");
    struct Case {
        const char* label;
        UserFolderInputs in;
        std::optional<std::string> settings; // written to the config folder used
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_CONFIG_HOME is read",
         {home(), config},
         "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n",
         home() + "/Docs/Sorvane"},
        {"no settings file", {home(), config}, std::nullopt, home() + "/Sorvane"},
        {"documents folder missing",
         {home(), config},
         "XDG_DOCUMENTS_DIR=\"$HOME/gone\"\n",
         home() + "/Sorvane"},
        {"no documents line", {home(), config}, "XDG_MUSIC_DIR=\"$HOME/Docs\"\n", home() + "/Sorvane"},
        {"trailing slash", {home(), config}, "XDG_DOCUMENTS_DIR=\"$HOME/Docs/\"\n", home() + "/Docs/Sorvane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removing the config folder first keeps one case's settings file from being read by the
        // next.
        fs::remove_all(config);
        if (c.settings)
            writeUserDirs(config, *c.settings);
        EXPECT_EQ(PerUserFolder(c.in), c.expected);
    }
}

// An installed program falls back from the documents folder to the home
// folder, and says when neither can be written. Read-only bits count for
// root too.
TEST_F(AppFolderChoiceTest, UnwritablePerUserFoldersFallBackInOrder) {
    const std::string docs = home() + "/Docs";
    struct Case {
        const char* label;
        std::function<void()> setup;
        std::string folder;
        bool writable;
    };
    const Case cases[] = {
        {"documents folder read-only: home", [&] { makeReadOnly(docs); }, home() + "/Sorvane", true},
        {"documents/Sorvane read-only: home",
         [&] {
             fs::create_directory(docs + "/Sorvane");
             makeReadOnly(docs + "/Sorvane");
         },
         home() + "/Sorvane", true},
        {"both read-only, home's Sorvane writable",
         [&] {
             makeReadOnly(docs);
             fs::create_directory(home() + "/Sorvane");
             makeReadOnly(home());
         },
         home() + "/Sorvane", true},
        {"documents and home read-only: nothing can be written",
         [&] {
             makeReadOnly(docs);
             makeReadOnly(home());
         },
         docs + "/Sorvane", false},
    };
    makeReadOnly(program());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An earlier case may have left home read-only, and its contents cannot be removed until
        // write permission is given back.
        fs::permissions(home(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(home());
        fs::create_directories(docs);
        writeUserDirs(home() + "/.config", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
        c.setup();

        const AppFolderChoice choice = ChooseAppFolder(program(), inputs());

        EXPECT_FALSE(choice.portable);
        EXPECT_EQ(choice.folder, c.folder);
        EXPECT_EQ(choice.writable, c.writable);
        EXPECT_EQ(fs::is_directory(choice.folder), c.writable);
        fs::permissions(home(), fs::perms::owner_all, fs::perm_options::add);
        fs::permissions(docs, fs::perms::owner_all, fs::perm_options::add);
    }
}

// Without a documents line and with home read-only, the choice still names `home()/Sorvane` but
// reports it unwritable and does not create it.
TEST_F(AppFolderChoiceTest, UnwritableHomeWithoutDocumentsFolderIsSaid) {
    makeReadOnly(program());
    makeReadOnly(home());
    const AppFolderChoice choice = ChooseAppFolder(program(), inputs());
    EXPECT_EQ(choice.folder, home() + "/Sorvane");
    EXPECT_FALSE(choice.writable);
    EXPECT_FALSE(fs::exists(choice.folder));
    fs::permissions(home(), fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(AppFolderChoiceTest, PerUserFolderIsNotMadeWritableByOthers) {
    makeReadOnly(program());
    // A umask of 0 would let new folders be writable by everyone, so any absence of others' write
    // bit must come from the chosen folder's own mode; the old umask is put back right after.
    const mode_t before = ::umask(0);
    const AppFolderChoice choice = ChooseAppFolder(program(), inputs());
    ::umask(before);
    ASSERT_TRUE(choice.writable);
    EXPECT_EQ(fs::status(choice.folder).permissions() & fs::perms::others_write, fs::perms::none);
}

TEST_F(AppFolderChoiceTest, WritabilityFollowsThePermissionBits) {
    EXPECT_TRUE(FolderTakesNewFiles(program()));
    EXPECT_FALSE(FolderTakesNewFiles(tmp.file("missing")));
    std::ofstream(tmp.file("plain")) << "x";
    EXPECT_FALSE(FolderTakesNewFiles(tmp.file("plain")));
    // Write permission alone is not enough: a folder without the owner search bit is refused, as
    // are a missing path and a plain file.
    fs::permissions(program(), fs::perms::owner_exec, fs::perm_options::remove);
    EXPECT_FALSE(FolderTakesNewFiles(program())) << "a folder that cannot be searched takes no file";
}

} // namespace
