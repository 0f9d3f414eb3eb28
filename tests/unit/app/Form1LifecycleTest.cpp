/*
 * Tests the main window's start-up, layout, menus and shutdown on the fake platform. Each test
 * first arranges files or platform flags, then calls start() to create Form1, and finally inspects
 * the fake's call log, widgets, timers, shell calls and the files left on disk. Order is checked
 * with fake.log.indexOf, which gives -1 for an absent entry and otherwise its position, so
 * comparing two indices asserts which call came first. Several tests hook fake.codec.beforeDecode
 * to throw, or to ask for a close, in the middle of loading the saved group list. They clear the
 * hook right after start() so that later decodes run normally.
 */
#include "Form1Fixture.h"
#include "fake/TestFiles.h"
#include "fake/WorkingFolderNames.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>

using namespace sorvane;
using sorvane::test::Form1Fixture;
namespace fs = std::filesystem;

namespace {

// Alias for the shared list of working folder names; the exit test checks its first seven entries
// as the result folders that must survive, and the installed-program test walks all of them.
const std::vector<std::string>& kFolders = fake::kWorkingFolderNames;

// Empty subclass that gives these tests their own suite name; it has no SetUp, so each test calls
// start() itself after arranging files or platform flags that the start-up reads.
class Form1Lifecycle : public Form1Fixture {};

} // namespace

// The saved line "abc|123|87" is written before start() so the list load runs and adds its middle
// field, 123, to Combo1, which shows up in the log as "Combo1.addItem 123" between the two
// progress bar placements.
TEST_F(Form1Lifecycle, StartUpRunsItsStepsInOrder) {
    writeFile("Wodequn.txt", "abc|123|87\r\n");
    start();
    const auto& log = fake.log;
    std::vector<std::string> steps = {
        "version.query",
        "Combo1.setText",
        "Label4.setRect 7440,270,135,135",
        "skin.attachEx " + fake.appFolder() + "/0 (8).she",
        "WebBrowser1.navigate " + pageUrl(),
        "ProgressBar1.setRect 1555,7807,13575,375",
        "StatusBar1.setPanelText 0 准备提取 0 %",
        "Combo1.addItem 123",
        "ProgressBar1.setRect 1555,7807,13575,375",
        "timer1.setEnabled off",
        "Label1.setRect 7560,270,975,375",
        "Label3.setRect 4320,270,735,375",
        "window.show Sorvane",
    };
    // Position from which the next step is searched; each match moves it one past the found entry,
    // so the steps must appear in this order while other log entries may sit between them.
    // Example: if "version.query" is found at 0, the search for "Combo1.setText" starts at 1.
    std::ptrdiff_t at = 0;
    for (const auto& step : steps) {
        // A negative index means the step is absent after `at`; ASSERT_GE stops the test there and
        // prints the whole log to show where the order broke.
        std::ptrdiff_t found = log.indexOf(step, static_cast<std::size_t>(at));
        ASSERT_GE(found, 0) << "missing or out of order: " << step << "\n" << log.dump();
        at = found + 1;
    }
    // The folders exist before the progress bar is first placed.
    EXPECT_TRUE(fs::is_directory(path("temp3")));
    EXPECT_EQ(fake.skin.calls().at(0).password, "");
    // Timer 3 is the only timer running after start-up; it is the tick that copies the page title
    // into the boxes, which the page tests switch off when a box must keep what they typed.
    EXPECT_TRUE(timer(3).enabled());
}

// Checks the fixed geometry of the window and of each control, including tooltips and visibility;
// Combo3 is the one control in the table that must stay hidden.
TEST_F(Form1Lifecycle, WindowMakeUp) {
    start();
    const auto& look = win().look();
    EXPECT_EQ(win().title(), "Sorvane");
    EXPECT_EQ(look.outerWidth, 15105);
    EXPECT_EQ(look.outerHeight, 8685);
    EXPECT_TRUE(look.fixedBorder);
    EXPECT_FALSE(look.maximiseButton);
    EXPECT_TRUE(look.centred);

    struct Expect {
        const char* name;
        platform::Rect rect;
        const char* tip;
        bool visible;
    } controls[] = {
        {"Image5", {3480, 120, 465, 570}, "返回选择QQ群", true},
        {"Combo2",
         {5040, 240, 1695, 300},
         "这里不需手工填写。登录账号后，点击软件界面“选择QQ群”上任意一个QQ群，这里会自动填写群名称。",
         true},
        {"Combo1",
         {8280, 240, 1695, 300},
         "这里不需手工填写。登录账号后，点击软件界面“选择QQ群”上任意一个QQ群，这里会自动填写。",
         true},
        {"command1", {10920, 240, 615, 255}, "", true},
        {"WebBrowser1", {0, 720, 15135, 7575}, "", true},
        {"Combo3",
         {13080, 0, 1215, 300},
         "点击下方群社区窗口“我的群”下拉菜单并点击一个群名称，这里会自动填写",
         false},
        // Captions end 30 twips below the boxes.
        {"Label3", {4320, 270, 735, 375}, "", true},
        {"Label4", {7440, 270, 135, 135}, "", true},
        {"Label1", {7560, 270, 975, 375}, "", true},
    };
    // Streaming the name into each expectation makes a failure say which control differs.
    for (const auto& c : controls) {
        auto& control = win().control(c.name);
        EXPECT_EQ(control.rect(), c.rect) << c.name;
        EXPECT_EQ(control.toolTip(), c.tip) << c.name;
        EXPECT_EQ(control.visible(), c.visible) << c.name;
    }
    EXPECT_EQ(win().label("Label3").text(), "群名称：");
    EXPECT_EQ(win().label("Label1").text(), "群号码：");
    EXPECT_EQ(win().label("Label4").text(), "*");
    EXPECT_EQ(win().label("Label4").colour(), platform::TextColour::Red);
    EXPECT_EQ(win().picture("command1").image(), platform::Image::StartNormal);
    EXPECT_EQ(win().picture("Image5").cursor(), platform::Cursor::Back);
    EXPECT_EQ(combo(1).text(), "");
    EXPECT_EQ(form->Text3(), ""); // the default version record names no version

    struct TimerExpect {
        int number;
        int interval;
        bool enabled;
    } timers[] = {{1, 2001, false}, {2, 1, false}, {3, 100, true}, {4, 1, false}, {5, 1, false}};
    // Intervals are in milliseconds; only timer 3, at 100 ms, is enabled once create() returns,
    // and the others are switched on later by the start command and the page.
    for (const auto& t : timers) {
        EXPECT_EQ(timer(t.number).interval(), t.interval) << t.number;
        EXPECT_EQ(timer(t.number).enabled(), t.enabled) << t.number;
    }
}

// The lambda renders a separator as "-" and any other item as name=caption, so a single vector
// comparison checks order, names, captions and separator places together.
TEST_F(Form1Lifecycle, MenusListEveryItemInOrder) {
    start();
    const auto& menus = win().menus();
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].caption, "文件(F)");
    EXPECT_EQ(menus[1].caption, "帮助(H)");
    auto names = [](const platform::Menu& m) {
        std::vector<std::string> out;
        for (const auto& item : m.items) {
            out.push_back(item.separator ? "-" : item.name + "=" + item.caption);
        }
        return out;
    };
    EXPECT_EQ(names(menus[0]), (std::vector<std::string>{
                                   "openemail=成员邮箱提取结果(txt格式)",
                                   "openQQ=成员号码提取结果(txt格式)",
                                   "openQQnickname=群名片(昵称)+号码提取结果(txt格式)",
                                   "-",
                                   "openQQnicknameExcel=群名片(昵称)+邮箱提取结果(Excel格式)",
                                   "openQQhaoExcel_Click=群名片(昵称)+号码提取结果(Excel格式)",
                                   "-",
                                   "MnuHebing=合并成员邮箱提取结果(txt格式)",
                                   "Mnu_HebingEmail=打开合并的成员邮箱提取结果",
                                   "-",
                                   "Mnu_Convert=把邮箱提取结果转换为不分行格式(txt格式)",
                                   "Mnu_OpenBuhuanhang=打开不换行格式邮箱提取结果",
                                   "-",
                                   "Mnu_ExportXlsx=导出Excel工作簿(.xlsx)",
                                   "MnuBatch=批量提取…",
                                   "-",
                                   "end=退出",
                               }));
    EXPECT_EQ(names(menus[1]), (std::vector<std::string>{
                                   "content=内容",
                                   "-",
                                   "MenuContact=联系我们",
                                   "MenuSubscribe=邮件订阅",
                                   "MenuSoft=更多软件",
                                   "-",
                                   "mnuwebsite=官方网站",
                                   "About=关于",
                               }));
}

// The bar starts 10 past the width of status panel 0, 22 below the status bar's top, and has the
// same height; calling PlaceProgressBar again must give the same rectangle.
TEST_F(Form1Lifecycle, ProgressBarLiesOverTheStatusBar) {
    start();
    auto statusRect = win().statusBar().rect();
    auto r = bar().rect();
    EXPECT_EQ(r.left, win().statusBar().panelWidth(0) + 10);
    EXPECT_EQ(r.top, statusRect.top + 22);
    EXPECT_EQ(r.height, statusRect.height);
    EXPECT_EQ(r.width, 13575);
    EXPECT_EQ(status(), "准备提取 0 %");
    form->PlaceProgressBar();
    EXPECT_EQ(bar().rect(), r);
}

// Entering command1 switches it to the highlighted image, and moving over the window surface
// restores the normal one.
TEST_F(Form1Lifecycle, StartControlHighlightsUnderThePointer) {
    start();
    auto& command1 = win().picture("command1");
    command1.mouseEnter();
    EXPECT_EQ(command1.image(), platform::Image::StartHighlighted);
    win().moveMouseOverSurface();
    EXPECT_EQ(command1.image(), platform::Image::StartNormal);
}

// After start() the list file is deleted, a result file is added and temp2/inner is made
// read-only. Exit must therefore write the list back from what was loaded at start, remove temp1
// to temp3 even with locked contents, and keep the result folders and their files.
TEST_F(Form1Lifecycle, ExitSavesTheListAndRemovesOnlyTheTempFolders) {
    writeFile("Wodequn.txt", "abc|123|87\r\nxyz|456|9\r\n");
    start();
    writeFile("QQ群成员邮箱/1群成员QQ邮箱.txt", "1@qq.com\r\n");
    writeFile("temp1/a.txt", "x");
    fs::create_directories(path("temp2/inner"));
    writeFile("temp2/inner/ro.txt", "y");
    fs::permissions(path("temp2/inner/ro.txt"), fs::perms::owner_read);
    // Without write permission on inner, ro.txt cannot be unlinked by a non-root user until the
    // folder's permissions change, yet temp2 must still be gone after exit.
    fs::permissions(path("temp2/inner"), fs::perms::owner_read | fs::perms::owner_exec);
    fs::remove(path("Wodequn.txt"));

    win().clickMenu("end");

    EXPECT_FALSE(win().isOpen());
    // Both groups are written back in the same name|number|count form with CRLF line ends as the
    // bytes that were loaded.
    EXPECT_EQ(readFile("Wodequn.txt"), "abc|123|87\r\nxyz|456|9\r\n");
    for (const char* temp : {"temp1", "temp2", "temp3"}) {
        EXPECT_FALSE(exists(temp)) << temp;
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(fs::is_directory(path(kFolders[i]))) << kFolders[i];
    }
    EXPECT_EQ(readFile("QQ群成员邮箱/1群成员QQ邮箱.txt"), "1@qq.com\r\n");
    // Saving comes with the close request, before the folders go.
    EXPECT_LT(fake.log.indexOf("window.closeRequest Sorvane"), fake.log.indexOf("window.destroy Sorvane"));
}

// A saved list that is there but cannot be read is never replaced by what
// this run knows: the user is told once, at start-up, and the closing
// sequence leaves the file as it is. The file here fails its first read
// even for root.
TEST_F(Form1Lifecycle, UnreadableGroupListIsToldOnceAndNeverReplaced) {
    fake::makeUnreadableFile(path("Wodequn.txt"));
    start();
    // Only one message is shown at start-up, and no group from the list reaches Combo1.
    ASSERT_EQ(fake.ui.messages().size(), 1u);
    EXPECT_EQ(fake.ui.messages()[0].caption, "提示");
    EXPECT_EQ(fake.ui.messages()[0].text,
              "无法读取保存的群列表文件 Wodequn.txt。\r"
              "为免覆盖其中的记录，程序不会改写这个文件，本次运行的群列表也不会保存。");
    EXPECT_EQ(combo(1).itemCount(), 0);

    win().clickMenu("end");

    // Exiting adds no second message.
    EXPECT_EQ(fake.ui.messages().size(), 1u);
    // The list is still the same symlink to the same target, so exit neither wrote through it nor
    // put a new file in its place.
    EXPECT_TRUE(fs::is_symlink(path("Wodequn.txt")));
    EXPECT_EQ(fs::read_symlink(path("Wodequn.txt")), "/proc/self/mem");
    EXPECT_EQ(fake::entries(fake.appFolder()).size(), 8u)
        << "seven result folders and the list, nothing beside it";
}

// A read that fails midway: the boxes get what was read before the failure,
// and the file keeps every line.
TEST_F(Form1Lifecycle, GroupListThatFailsMidwayKeepsItsFile) {
    writeFile("Wodequn.txt", "abc|123|87\r\nxyz|456|9\r\n");
    // The hook throws once the bytes reach the second line, so only "abc|123|87" is decoded during
    // start(); clearing the hook afterwards keeps the exit path's decoding unaffected.
    fake.codec.beforeDecode = [](std::string_view bytes) {
        if (bytes.find("xyz") != std::string_view::npos) {
            throw std::runtime_error("the disk failed");
        }
    };
    start();
    fake.codec.beforeDecode = nullptr;
    // Combo1 gets the one group read before the failure, and the failure is reported once.
    EXPECT_EQ(combo(1).items(), std::vector<std::string>{"123"});
    EXPECT_EQ(fake.ui.messages().size(), 1u);

    win().clickMenu("end");

    EXPECT_EQ(readFile("Wodequn.txt"), "abc|123|87\r\nxyz|456|9\r\n");
}

// A close that arrives while the list is still loading (the load lets events
// run) saves nothing: the file still holds every line.
TEST_F(Form1Lifecycle, CloseWhileTheGroupListLoadsKeepsItsFile) {
    writeFile("Wodequn.txt", "abc|123|87\r\nxyz|456|9\r\n");
    bool closed = false;
    // The hook runs at the first decode and asks the window to close from inside the load;
    // `closed` keeps later decodes from asking again.
    fake.codec.beforeDecode = [&](std::string_view) {
        if (!closed) {
            closed = true;
            win().requestClose();
        }
    };
    start();
    fake.codec.beforeDecode = nullptr;
    ASSERT_TRUE(closed);
    // The file is unchanged and no message appears, so the close taken during loading wrote
    // nothing and showed nothing.
    EXPECT_EQ(readFile("Wodequn.txt"), "abc|123|87\r\nxyz|456|9\r\n");
    EXPECT_TRUE(fake.ui.messages().empty());
}

// When no folder can be written (say an installed program and a HOME made
// read-only), the start-up says so once, naming the folder, instead of every
// write failing quietly later.
TEST_F(Form1Lifecycle, FolderThatCannotBeWrittenIsSaidAtStartUp) {
    // With the platform reporting the folder unwritable, start-up shows one message that names the
    // folder.
    fake.platform().appFolderWritable = false;
    start();
    ASSERT_EQ(fake.ui.messages().size(), 1u);
    EXPECT_EQ(fake.ui.messages()[0].caption, "提示");
    EXPECT_EQ(fake.ui.messages()[0].text,
              "无法在下面的文件夹中保存文件：\r" + fake.appFolder() +
                  "\r提取结果和群列表都将无法保存。请检查文档文件夹和主文件夹的写入权限，"
                  "然后重新启动程序。");
    // The message box is logged before the window is shown, so the warning comes before the window
    // appears.
    EXPECT_LT(fake.log.indexOf("messageBox"), fake.log.indexOf("window.show Sorvane"));
}

TEST_F(Form1Lifecycle, WritableFolderGivesNoStartUpMessage) {
    start();
    EXPECT_TRUE(fake.ui.messages().empty());
}

// Same setup as the exit test: a file in temp3 and the list deleted, so SessionLost must rewrite
// the list and clear the temp folders without destroying the window.
TEST_F(Form1Lifecycle, LostSessionRunsTheClosingSequenceOnce) {
    writeFile("Wodequn.txt", "abc|123|87\r\n");
    start();
    writeFile("temp3/a.txt", "x");
    fs::remove(path("Wodequn.txt"));

    // The display is gone: no window closes, the files are looked after.
    form->SessionLost();

    EXPECT_EQ(readFile("Wodequn.txt"), "abc|123|87\r\n");
    for (const char* temp : {"temp1", "temp2", "temp3"}) {
        EXPECT_FALSE(exists(temp)) << temp;
    }
    EXPECT_EQ(fake.log.indexOf("window.destroy Sorvane"), -1) << "no widget is touched";

    // Deleting the list again and calling SessionLost a second time shows the second call writes
    // nothing.
    fs::remove(path("Wodequn.txt"));
    form->SessionLost();
    EXPECT_FALSE(exists("Wodequn.txt")) << "the sequence runs once";
}

// An `opened` value starting with "/" is joined to the program's folder at the comparison; web
// addresses are expected to open hidden and local folders or files normal.
TEST_F(Form1Lifecycle, EachMenuItemRunsItsOwnAction) {
    struct ItemCase {
        const char* item;
        std::string opened; // relative to the program's folder where it starts with "/"
        platform::ShowCommand show;
    };
    const std::vector<ItemCase> cases = {
        {"openemail", "/QQ群成员邮箱/", platform::ShowCommand::Normal},
        {"openQQ", "/QQ群成员", platform::ShowCommand::Normal},
        {"openQQnickname", "/QQ群成员群名片(昵称)", platform::ShowCommand::Normal},
        {"openQQnicknameExcel", "/QQ群成员群名片(昵称)Excel", platform::ShowCommand::Normal},
        {"openQQhaoExcel_Click", "/QQ群成员号码Excel", platform::ShowCommand::Normal},
        {"content", "/help.chm", platform::ShowCommand::Normal},
        {"MenuContact", "https://sorvane.example/contact.html", platform::ShowCommand::Hidden},
        {"MenuSubscribe", "https://lists.sorvane.example/subscribe", platform::ShowCommand::Hidden},
        {"MenuSoft", "https://sorvane.example/software.html", platform::ShowCommand::Hidden},
        {"mnuwebsite", "https://sorvane.example/", platform::ShowCommand::Hidden},
    };
    start();
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.item);
        // Recording the count first lets each click be required to add exactly one shell call.
        const std::size_t before = fake.shell.calls().size();
        win().clickMenu(c.item);
        const std::string expected = c.opened.front() == '/' ? fake.appFolder() + c.opened : c.opened;
        ASSERT_EQ(fake.shell.calls().size(), before + 1);
        EXPECT_EQ(fake.shell.calls().back(), (fake::ShellCall{"open", {expected}, c.show}));
    }
    // About opens a window of the program rather than a shell call.
    win().clickMenu("About");
    EXPECT_NE(fake.ui.findWindow("关于 Sorvane"), nullptr);
}

// With temp2 taken by a plain file, start-up stays silent, leaves the file alone and still creates
// temp3, so one failed folder does not stop the rest.
TEST_F(Form1Lifecycle, StartsQuietlyOnBadGround) {
    // A plain file where a working folder belongs, no skin file, no list.
    writeFile("temp2", "not a folder");
    start();
    EXPECT_TRUE(fake.ui.messages().empty());
    EXPECT_TRUE(fs::is_regular_file(path("temp2")));
    EXPECT_TRUE(fs::is_directory(path("temp3")));
    EXPECT_EQ(status(), "准备提取 0 %");
    win().clickMenu("end");
    EXPECT_TRUE(fs::is_regular_file(path("temp2"))); // only folders are removed
}

// The program's folder lies beneath a plain file, so nothing can be created there; start-up still
// shows no message and the window opens and closes normally.
TEST_F(Form1Lifecycle, StartsWhereNothingCanBeWritten) {
    // AppFolder beneath a plain file: nothing can be created there at all.
    writeFile("blocker", "x");
    fake.platform().appFolder = path("blocker/app");
    start();
    EXPECT_TRUE(fake.ui.messages().empty());
    EXPECT_TRUE(win().shown());
    win().clickMenu("end");
    EXPECT_FALSE(win().isOpen());
}

// The version record is set before start() because querying it is the first start-up step, and
// Text3 holds the name built from it.
TEST_F(Form1Lifecycle, VersionNameComesFromTheRecord) {
    fake.version.set(2, 6, 1);
    start();
    EXPECT_EQ(form->Text3(), "Windows 7");
}

// The skin and help file are read from programFolder, while the working folders, folders opened
// from the menu and the saved list all go to appFolder; nothing is created beside the program.
TEST_F(Form1Lifecycle, ResultsGoToAppFolderWhatShipsIsReadFromTheProgramFolder) {
    // An installed program: its own folder holds the skin and the help file,
    // the user's folder everything it writes.
    const std::string program = path("program");
    const std::string results = path("results");
    fs::create_directories(program);
    fs::create_directories(results);
    fake.platform().programFolder = program;
    fake.platform().appFolder = results;
    start();
    for (const std::string& folder : kFolders) {
        EXPECT_TRUE(fs::is_directory(results + "/" + folder)) << folder;
        EXPECT_FALSE(fs::exists(program + "/" + folder)) << folder;
    }
    EXPECT_EQ(fake.skin.calls().at(0).path, program + "/0 (8).she");

    win().clickMenu("openQQ");
    win().clickMenu("content");
    EXPECT_EQ(fake.shell.openedTargets(),
              (std::vector<std::string>{results + "/QQ群成员", program + "/help.chm"}));

    win().clickMenu("end");
    EXPECT_TRUE(fs::is_regular_file(results + "/Wodequn.txt"));
    EXPECT_FALSE(fs::exists(program + "/Wodequn.txt"));
    EXPECT_FALSE(fs::exists(results + "/temp1"));
}
