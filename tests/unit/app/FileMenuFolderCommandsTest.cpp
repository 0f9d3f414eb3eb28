/*
 * Tests the File menu's folder commands. Each opens one result folder through the recording shell
 * in a normal window, with no message and no program start. The two sheet-folder commands then
 * delete the .txt files lying directly in their own folder, matching the extension in any letter
 * case. Subfolders, other folders, link targets and other extensions are spared. While
 * setSheetsBeingWritten(true) is in force the clean-up is deferred, and it runs once when the flag
 * returns to false, only if it was asked for meanwhile.
 */
#include "FileMenuTestFixture.h"

#include <filesystem>

namespace sorvane::app {
namespace {

using namespace testing;

using Command = void (FileMenuCommands::*)();

struct FolderCase {
    const char* title;
    Command command;
    std::string folderPiece; // what follows AppFolder
};

// Each expected path is app() followed by the piece as written, so the trailing slash of the
// address folder's piece must appear in the opened path.
const FolderCase kFolderCases[] = {
    {"openemail", &FileMenuCommands::openemail, "/QQ群成员邮箱/"},
    {"openQQ", &FileMenuCommands::openQQ, "/QQ群成员"},
    {"openQQnickname", &FileMenuCommands::openQQnickname, "/QQ群成员群名片(昵称)"},
    {"openQQnicknameExcel", &FileMenuCommands::openQQnicknameExcel, "/QQ群成员群名片(昵称)Excel"},
    {"openQQhaoExcel_Click", &FileMenuCommands::openQQhaoExcel_Click, "/QQ群成员号码Excel"},
};

TEST_F(FileMenuTest, FolderCommandsOpenTheirFolder) {
    for (const auto& c : kFolderCases) {
        SCOPED_TRACE(c.title);
        shell.opened.clear();
        // Clearing both records per case lets each command be checked on its own single open call.
        shell.openShows.clear();

        (commands.*c.command)();

        EXPECT_EQ(shell.opened, std::vector<std::string>{app() + c.folderPiece});
        EXPECT_EQ(shell.openShows, std::vector<platform::ShowCommand>{platform::ShowCommand::Normal});
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(shell.starts, 0);
}

// A root folder of "/" is joined as is, giving "//…"; the path is not normalised.
TEST_F(FileMenuTest, FolderCommandsAtTheRootJoinPlainly) {
    // These are the fixture's own arguments except for the program folder.
    FileMenuCommands atRoot(ui, shell, utf8, "/", command1, workbook, "qq.com");
    atRoot.openemail();
    atRoot.openQQ();
    EXPECT_EQ(shell.opened, (std::vector<std::string>{"//QQ群成员邮箱/", "//QQ群成员"}));
}

// Puts .txt and .xls files in every place the clean-up must not touch.
void fillResultFolders(const std::string& app) {
    // Filling all five result folders lets the expected tree show that only the commanded folder
    // loses files.
    for (const char* folder : {"QQ群成员", "QQ群成员邮箱", "QQ群成员群名片(昵称)",
                               "QQ群成员群名片(昵称)Excel", "QQ群成员号码Excel"}) {
        writeBytes(app + "/" + folder + "/a.txt", "t");
        writeBytes(app + "/" + folder + "/B.TXT", "t");
        writeBytes(app + "/" + folder + "/a.xls", "x");
        // A directory named sub.txt checks that only regular files are deleted and nothing below
        // them is touched.
        std::filesystem::create_directories(app + "/" + folder + "/sub.txt");
        writeBytes(app + "/" + folder + "/sub.txt/inner.txt", "t");
    }
    writeBytes(app + "/Wodequn.txt", "w");
}

TEST_F(FileMenuTest, SheetFolderCommandsDeleteOnlyTheTxtFilesOfTheirOwnFolderAfterOpeningIt) {
    const std::pair<Command, std::string> cases[] = {
        {&FileMenuCommands::openQQnicknameExcel, "QQ群成员群名片(昵称)Excel"},
        {&FileMenuCommands::openQQhaoExcel_Click, "QQ群成员号码Excel"},
    };
    for (const auto& [command, folder] : cases) {
        SCOPED_TRACE(folder);
        std::filesystem::remove_all(app());
        makeResultFolders(app());
        fillResultFolders(app());
        const auto before = tree(app());
        bool txtPresentAtOpen = false;
        // The hook runs at the moment of opening, so a.txt still being present proves the open
        // comes before the delete.
        shell.onOpen = [&](const std::string&) { txtPresentAtOpen = exists(in(folder, "a.txt")); };

        (commands.*command)();

        EXPECT_TRUE(txtPresentAtOpen) << "the folder opens first";
        std::vector<std::string> expected;
        for (const auto& path : before) {
            // Only a.txt and B.TXT of the commanded folder go; a.xls, sub.txt with its inner file
            // and the top-level Wodequn.txt stay.
            if (path != folder + "/a.txt" && path != folder + "/B.TXT") {
                expected.push_back(path);
            }
        }
        EXPECT_EQ(tree(app()), expected);
    }
}

TEST_F(FileMenuTest, SheetFolderCommandsWithoutLeftoversOrFolder) {
    writeBytes(in("QQ群成员号码Excel", "a.xls"), "x");
    commands.openQQhaoExcel_Click();
    // With no .txt leftover the folder keeps its .xls file unchanged.
    EXPECT_EQ(entries(in("QQ群成员号码Excel")), std::vector<std::string>{"a.xls"});

    std::filesystem::remove_all(in("QQ群成员群名片(昵称)Excel"));
    commands.openQQnicknameExcel();
    // A missing sheet folder is still opened, and no message is shown.
    EXPECT_EQ(shell.opened.size(), 2u);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FileMenuTest, SheetFolderCleanUpNeverFollowsALinkOutOfItsFolder) {
    // The user keeps the number sheets elsewhere and links the folder there;
    // a ".txt" in the sheet folder links to a text of the user's, too.
    fake::TempFolder elsewhere;
    writeBytes(elsewhere.path() + "/notes.txt", "the user's");
    writeBytes(elsewhere.path() + "/letter.txt", "the user's");
    std::filesystem::remove_all(in("QQ群成员号码Excel"));
    // Replacing the number-sheet folder with a directory link means its clean-up would reach the
    // user's own files if links were followed.
    std::filesystem::create_directory_symlink(elsewhere.path(), in("QQ群成员号码Excel"));
    std::filesystem::create_symlink(elsewhere.path() + "/letter.txt",
                                    in("QQ群成员群名片(昵称)Excel", "link.txt"));
    writeBytes(in("QQ群成员群名片(昵称)Excel", "left.txt"), "t");

    commands.openQQhaoExcel_Click();
    commands.openQQnicknameExcel();

    EXPECT_EQ(entries(elsewhere.path()), (std::vector<std::string>{"letter.txt", "notes.txt"}));
    EXPECT_EQ(readBytes(elsewhere.path() + "/letter.txt"), "the user's");
    // The link itself was a leftover of the folder and went, like left.txt.
    EXPECT_TRUE(entries(in("QQ群成员群名片(昵称)Excel")).empty());
    EXPECT_EQ(shell.opened.size(), 2u);
}

// Both clicks open the folder at once but only leave a pending clean-up request.
TEST_F(FileMenuTest, SheetFolderCleanUpWaitsWhileSheetsAreWritten) {
    writeBytes(in("QQ群成员号码Excel", "written-not-renamed.txt"), "t");
    commands.setSheetsBeingWritten(true);

    commands.openQQhaoExcel_Click();
    commands.openQQhaoExcel_Click();

    EXPECT_EQ(shell.opened.size(), 2u) << "the folder opens at once";
    EXPECT_TRUE(exists(in("QQ群成员号码Excel", "written-not-renamed.txt")));

    writeBytes(in("QQ群成员号码Excel", "left-beside.txt"), "t");
    // The deferred clean-up removes every .txt present when writing ends, including one written
    // after the request.
    commands.setSheetsBeingWritten(false);
    EXPECT_TRUE(entries(in("QQ群成员号码Excel")).empty()) << "the clean-up ran once the writing ended";

    writeBytes(in("QQ群成员号码Excel", "later.txt"), "t");
    commands.setSheetsBeingWritten(true);
    // The second writing period had no click, so no clean-up ran.
    commands.setSheetsBeingWritten(false);
    EXPECT_TRUE(exists(in("QQ群成员号码Excel", "later.txt"))) << "nothing was asked for this time";
}

} // namespace
} // namespace sorvane::app
