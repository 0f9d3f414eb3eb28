#include "Form1Fixture.h"
#include "Form1SecondPassFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

using namespace sorvane;
using sorvane::test::Form1Fixture;
using sorvane::test::Form1SecondPass;
using sorvane::test::kUnreadHead;
namespace fs = std::filesystem;

namespace {

const std::string kNotice = "提取完毕！提取结果以群名称和群号码命名，分别保存到了：\r“";
const std::string kNoticeTail =
    "”及“QQ群成员”、“QQ群成员群名片（昵称）”目录下。请点击“文件”菜单的相应子菜单查看！";

class Form1Extraction : public Form1Fixture {
protected:
    std::vector<std::string> texts(const char* prefix) {
        std::vector<std::string> out;
        for (const auto& e : fake.log.withPrefix("StatusBar1.setPanelText 0 ")) {
            if (e.find(prefix) != std::string::npos)
                out.push_back(e.substr(e.find(prefix)));
        }
        return out;
    }
};

} // namespace

TEST_F(Form1Extraction, WholeRunScrollsReadsWritesAndResets) {
    start();
    auto& doc = startGroup("123", "某群", "123");
    ASSERT_TRUE(runToReady(60'000)) << fake.log.dump();

    // (123 div 10) + 1 scroll steps, each to the bottom of the page, before
    // the page was read once.
    EXPECT_EQ(doc.scrolls().size(), 13u);
    EXPECT_EQ(doc.scrolls()[0], (fake::ScrollCall{0, 4000}));
    EXPECT_EQ(doc.tablesReads(), 1);
    EXPECT_LT(fake.log.indexOf("document.scrollWindowTo 0,4000"), fake.log.indexOf("document.tables"));

    // While scrolling the bar shows the member rows on the page against the
    // count (3 of 123: 2 %), then it climbs to 100.
    auto scrolling = texts("正在提取 ");
    ASSERT_EQ(scrolling.size(), 13u); // once per step
    EXPECT_EQ(scrolling.front(), "正在提取 2 %");
    EXPECT_EQ(scrolling.back(), "正在提取 2 %");
    auto finishing = texts("提取进度 ");
    ASSERT_FALSE(finishing.empty());
    EXPECT_EQ(finishing.front(), "提取进度 3 %");
    EXPECT_EQ(finishing.back(), "提取进度 100 %");

    // 3 rows of the 123 the page states: the question (answered Yes here),
    // then the notice with the number read and the number stated.
    ASSERT_EQ(fake.ui.messages().size(), 2u);
    EXPECT_EQ(fake.ui.messages()[0].buttons, platform::MessageButtons::YesNo);
    const auto& notice = fake.ui.messages()[1];
    EXPECT_EQ(notice.caption, "提示");
    EXPECT_EQ(notice.text, kNotice + fake.appFolder() + "/QQ群成员邮箱" + kNoticeTail +
                               "\r共读取到 3 位成员（网页显示本群有 123 位成员）。");

    // Ready again: the group page, the ready text, only Timer3 running.
    EXPECT_EQ(browser().calls().back(), (fake::BrowserCall{"navigate", pageUrl()}));
    EXPECT_EQ(status(), "准备提取 0 %");
    EXPECT_EQ(bar().value(), 0.0f);
    for (int t : {1, 2, 4, 5}) {
        EXPECT_FALSE(timer(t).enabled()) << t;
    }
    EXPECT_TRUE(timer(3).enabled());

    // The default version record names no version: files carry the name.
    EXPECT_EQ(readFile("QQ群成员邮箱/某群群(123)成员QQ邮箱.txt"),
              "10001@qq.com\r\n10002@qq.com\r\n10003@qq.com\r\n\r\n");
    EXPECT_TRUE(exists("QQ群成员群名片(昵称)Excel/某群群(123)成员群名片(昵称).xls"));
    EXPECT_EQ(combo(1).items(), std::vector<std::string>{"123"});
}

TEST_F(Form1Extraction, ScrollStepsFollowTheMemberCount) {
    struct Case {
        const char* count;
        std::size_t steps;
    } cases[] = {{"0", 1}, {"9", 1}, {"10", 2}, {"123", 13}, {"1995", 200}};
    for (const auto& c : cases) {
        fake::FakePlatform local;
        app::Form1 window(local.platform(), fake::testSettings());
        window.create();
        auto& w = local.ui.mainWindow();
        auto& b = w.browser();
        b.setLocationUrl(pageUrl() + "#gid=77");
        auto& doc = b.loadDocument();
        doc.setElement("groupTit", "g(77)");
        doc.setElement("groupMemberTit", std::string("群成员人数: ") + c.count + "/3000");
        doc.setBodyText(std::string("群成员人数: ") + c.count + "/3000");
        doc.setScrollHeight(10);
        local.log.setRecording(false);
        local.ui.advance(100);
        w.picture("command1").click();
        ASSERT_TRUE(local.ui.runUntil([&] { return doc.tablesReads() == 1; }, 600'000)) << c.count;
        EXPECT_EQ(doc.scrolls().size(), c.steps) << c.count;
        EXPECT_EQ(window.scrollTarget(), static_cast<int>(c.steps)) << c.count;
    }
}

TEST_F(Form1Extraction, NoMemberCountMeansNoWait) {
    start();
    auto& doc = showGroup("123", "某群", "5");
    doc.setBodyText("没有人数");
    fake.ui.advance(100);
    win().picture("command1").click();
    ASSERT_TRUE(runToReady(10'000));
    EXPECT_TRUE(doc.scrolls().empty());
    EXPECT_EQ(doc.tablesReads(), 1);
}

TEST_F(Form1Extraction, BarFollowsTheRowsNotTheSizeOfTheGroup) {
    start();
    startGroup("123", "某群", "2500");
    ASSERT_TRUE(runToReady(1'000'000));
    // 4 rows of 2500 are 0 %: the wait does not pretend; the bar's run to
    // 100 comes after the reading.
    EXPECT_EQ(texts("正在提取 ").back(), "正在提取 0 %");
    EXPECT_EQ(texts("提取进度 ").front(), "提取进度 1 %");
    EXPECT_EQ(texts("提取进度 ").back(), "提取进度 100 %");
}

TEST_F(Form1Extraction, EmptyCountBoxStillMovesTheBar) {
    start();
    auto& doc = startGroup("123", "某群", "30");
    doc.removeElement("groupMemberTit"); // the box empties; the body still has the count
    ASSERT_TRUE(runToReady(60'000));
    // The wait compares the member rows with the page's count: 3 of 30.
    EXPECT_EQ(texts("正在提取 ").back(), "正在提取 10 %");
}

// A group name that cleans to nothing leaves the name box empty; the pass
// still runs its bar to the end, the notice comes and the timers stop.
TEST_F(Form1Extraction, ANameThatCleansToNothingStillReachesTheNotice) {
    for (const char* title : {"(123)", "?*<>|(123)", "|(123)"}) {
        fake::FakePlatform local;
        app::Form1 window(local.platform(), fake::testSettings());
        window.create();
        auto& w = local.ui.mainWindow();
        auto& b = w.browser();
        b.setLocationUrl(pageUrl() + "#gid=123");
        auto& doc = b.loadDocument();
        doc.setElement("groupTit", title);
        doc.setElement("groupMemberTit", "群成员人数: 2/3000");
        doc.setBodyText("群成员人数: 2/3000");
        doc.setTables({{{"h"}, {"1", "", "甲", "乙", "555"}, {"2", "", "丙", "", "666"}}});
        local.ui.advance(100);
        w.picture("command1").click();
        ASSERT_TRUE(local.ui.runUntil(
            [&] { return !local.ui.messages().empty() && !window.timer(5).enabled(); }, 60'000))
            << title;
        EXPECT_EQ(w.combo("Combo2").text(), "") << title;
        ASSERT_EQ(local.ui.messages().size(), 1u) << title;
        EXPECT_EQ(local.ui.messages()[0].text.rfind(kNotice, 0), 0u) << title;
        for (int t : {1, 2, 4, 5})
            EXPECT_FALSE(window.timer(t).enabled()) << title << " Timer" << t;
        EXPECT_EQ(w.statusBar().panelText(0), "准备提取 0 %") << title;
    }
}

TEST_F(Form1Extraction, FailingGuardsWriteNothing) {
    start();
    browser().setLocationUrl(pageUrl());
    win().picture("command1").click();
    fake.ui.advance(5'000);
    EXPECT_TRUE(timer(4).enabled());
    EXPECT_FALSE(timer(2).enabled());
    for (const char* folder :
         {"QQ群成员邮箱", "QQ群成员", "QQ群成员群名片(昵称)", "QQ群成员群名片(昵称)Excel"}) {
        EXPECT_TRUE(fs::is_empty(path(folder))) << folder;
    }
}

TEST_F(Form1Extraction, ClosingDuringTheScrollWaitEndsThePassWithoutWriting) {
    start();
    startGroup("123", "某群", "500");
    fake.ui.postAfter(10'000, [&] { win().requestClose(); });
    fake.ui.runUntil([&] { return !win().isOpen(); }, 30'000);
    fake.ui.advance(5'000);
    EXPECT_FALSE(win().isOpen());
    EXPECT_FALSE(form->extractionRunning());
    EXPECT_TRUE(fs::is_empty(path("QQ群成员邮箱")));
    EXPECT_TRUE(exists("Wodequn.txt"));
    EXPECT_FALSE(exists("temp1"));
}

TEST_F(Form1Extraction, VariantsNameTheirFiles) {
    struct Case {
        std::uint32_t major, minor;
        const char* emailFile;
        const char* cardFile;
    } cases[] = {
        {5, 1, "QQ群成员邮箱/某群群(123)成员QQ邮箱.txt", "QQ群成员群名片(昵称)/某群群(123)成员群名片.txt"},
        {6, 1, "QQ群成员邮箱/123群成员QQ邮箱.txt", "QQ群成员群名片(昵称)/123群成员群名片(昵称).txt"},
        {6, 2, "QQ群成员邮箱/123群成员QQ邮箱.txt", "QQ群成员群名片(昵称)/123群成员群名片(昵称).txt"},
        {10, 0, "QQ群成员邮箱/某群群(123)成员QQ邮箱.txt",
         "QQ群成员群名片(昵称)/某群群(123)成员群名片(昵称).txt"},
    };
    for (const auto& c : cases) {
        fake::FakePlatform local;
        local.version.set(2, c.major, c.minor);
        app::Form1 window(local.platform(), fake::testSettings());
        window.create();
        auto& w = local.ui.mainWindow();
        auto& b = w.browser();
        b.setLocationUrl(pageUrl() + "#gid=123");
        auto& doc = b.loadDocument();
        doc.setElement("groupTit", "某群(123)");
        doc.setElement("groupMemberTit", "群成员人数: 2/3000");
        doc.setBodyText("群成员人数: 2/3000");
        doc.setTables({{{"h"}, {"1", "", "甲", "乙", "555"}, {"2", "", "丙", "", "666"}}});
        local.ui.advance(100);
        w.picture("command1").click();
        ASSERT_TRUE(local.ui.runUntil(
            [&] { return !local.ui.messages().empty() && !window.timer(5).enabled(); }, 60'000));
        EXPECT_TRUE(fs::exists(local.folder.file(c.emailFile))) << c.emailFile;
        EXPECT_TRUE(fs::exists(local.folder.file(c.cardFile))) << c.cardFile;
        EXPECT_EQ(local.ui.messages().size(), 1u);
    }
}

TEST_F(Form1Extraction, NoticeNamesFilesThatCouldNotBeWritten) {
    start();
    fs::remove_all(path("QQ群成员"));
    writeFile("QQ群成员", "a plain file where the folder was");
    startGroup("123", "某群", "3");
    ASSERT_TRUE(runToReady(60'000));
    const std::string& text = fake.ui.messages().at(0).text;
    EXPECT_EQ(text.rfind(kNotice + fake.appFolder() + "/QQ群成员邮箱" + kNoticeTail, 0), 0u);
    EXPECT_NE(text.find("\r以下文件未能写入："), std::string::npos);
    EXPECT_NE(text.find("某群群(123)成员QQ号.txt"), std::string::npos);
    EXPECT_TRUE(exists("QQ群成员邮箱/某群群(123)成员QQ邮箱.txt"));
}

TEST_F(Form1Extraction, NoticeWaitsForEverySheetAndNamesTheOneThatFailed) {
    fake.version.set(2, 6, 1); // Windows 7: sheets by conversion of every card file
    // Nineteen groups extracted before; with this one, twenty card files.
    // In name order this group's comes first, so group 210's is the eleventh.
    start();
    for (int g = 201; g <= 219; ++g) {
        writeFile("QQ群成员群名片(昵称)/" + std::to_string(g) + "群成员群名片(昵称).txt",
                  "a,b," + std::to_string(g) + "。\r\n");
    }
    ASSERT_TRUE(exists("QQ群成员群名片(昵称)/219群成员群名片(昵称).txt"));
    const std::string blocked = "QQ群成员群名片(昵称)Excel/210群成员群名片(昵称).txt";
    fs::create_directories(path(blocked)); // this mail sheet cannot be written

    // Time passes while the conversion lets events run, as it does for the
    // real program: the bar reaches its end long before the last sheet.
    std::vector<float> barDuringConversion;
    fake.ui.whilePumping([&] {
        if (form && form->extractionRunning() && timer(4).enabled() == false) {
            barDuringConversion.push_back(bar().value());
            EXPECT_TRUE(fake.ui.messages().empty()) << "notice during the conversion";
            fake.ui.advance(5);
        }
    });
    std::size_t numberSheetsAtNotice = 0;
    bool passRunningAtNotice = true;
    fake.ui.whileMessageBoxOpen([&](const auto&) {
        passRunningAtNotice = form->extractionRunning();
        for (const auto& e : fs::directory_iterator(path("QQ群成员号码Excel"))) {
            numberSheetsAtNotice += e.path().extension() == ".xls";
        }
    });
    startGroup("123", "某群", "3");
    ASSERT_TRUE(runToReady(60'000));

    ASSERT_EQ(fake.ui.messages().size(), 1u);
    const std::string& text = fake.ui.messages()[0].text;
    EXPECT_FALSE(passRunningAtNotice);
    EXPECT_EQ(numberSheetsAtNotice, 20u) << "every sheet was written before the notice";
    EXPECT_NE(text.find("\r以下文件未能写入："), std::string::npos);
    EXPECT_NE(text.find(path(blocked)), std::string::npos) << text;
    EXPECT_EQ(text.find("211群"), std::string::npos) << "only the failed sheet is named";
    // The bar kept moving while the sheets were written, and was full before they were done.
    ASSERT_GE(barDuringConversion.size(), 40u);
    EXPECT_LT(barDuringConversion.front(), 100.0f);
    EXPECT_EQ(barDuringConversion.back(), 100.0f);
    EXPECT_TRUE(std::is_sorted(barDuringConversion.begin(), barDuringConversion.end()));
    EXPECT_TRUE(exists("QQ群成员群名片(昵称)Excel/211群成员群名片(昵称).xls"));
}

TEST_F(Form1Extraction, HostileGroupTextsStayInsideTheFolders) {
    start();
    auto& doc = showGroup("123", "x", "3");
    doc.setElement("groupTit", std::string("../..\x01/evil\\(123)"));
    fake.ui.advance(100);
    win().picture("command1").click();
    ASSERT_TRUE(runToReady(60'000));
    // Every file lies directly in one of the program's folders.
    for (const auto& entry : fs::recursive_directory_iterator(fake.appFolder())) {
        if (!entry.is_regular_file())
            continue;
        auto rel = fs::relative(entry.path(), fake.appFolder());
        EXPECT_EQ(std::distance(rel.begin(), rel.end()), 2) << rel;
    }
    EXPECT_FALSE(fs::exists(fs::path(fake.appFolder()).parent_path() / "evil"));
    EXPECT_TRUE(exists("QQ群成员邮箱/....evil群(123)成员QQ邮箱.txt"));
}

// A group that states 0 members; with members stated, a page without member
// rows writes nothing (Form1TodaysPageTest.cpp).
TEST_F(Form1Extraction, AGroupPageWithoutMemberTableGivesEmptyListsAndTheNotice) {
    start();
    auto& doc = startGroup("123", "某群", "0");
    doc.setTables({});
    ASSERT_TRUE(runToReady(60'000));
    EXPECT_EQ(readFile("QQ群成员邮箱/某群群(123)成员QQ邮箱.txt"), "\r\n");
    ASSERT_EQ(fake.ui.messages().size(), 1u); // 0 of 0 is no short list: no question
    EXPECT_EQ(fake.ui.messages()[0].text,
              kNotice + fake.appFolder() + "/QQ群成员邮箱" + kNoticeTail + "\r共读取到 0 位成员。");
}

// The step counter is 16-bit: a count of 400,000 (target 40,001) ends the
// wait at the counter's limit and reads what is loaded.
TEST_F(Form1Extraction, TheScrollWaitEndsForAHugeMemberCount) {
    start();
    fake.log.setRecording(false);
    fake.ui.setClockLimit(100LL * 24 * 60 * 60 * 1000);
    auto& doc = startGroup("123", "某群", "400000");
    ASSERT_TRUE(fake.ui.runUntil([&] { return doc.tablesReads() == 1; }, 70'000'000));
    EXPECT_EQ(form->scrollTarget(), 32767);
    EXPECT_EQ(form->scrollTickCount(), 32767);
    EXPECT_EQ(doc.scrolls().size(), 32767u);
    ASSERT_TRUE(runToReady(60'000));
    EXPECT_TRUE(exists("QQ群成员邮箱/某群群(123)成员QQ邮箱.txt"));
}

// A click and a timer tick that fall due while the tables read waits for
// the engine run after it, in order.
TEST_F(Form1Extraction, AClickDuringASlowReadRunsAfterIt) {
    start();
    auto& doc = startGroup("123", "某群", "5");
    doc.slowRead(fake::FakeDocument::Read::Tables, 5'000);
    // The wait ends with its only scroll step, one politeness floor (400 ms)
    // after the start; the read then takes until about 5400 ms. The click
    // comes at 4000 ms, inside the read.
    fake.ui.postAfter(4'000, [&] {
        fake.log.add("test", "click");
        win().picture("command1").click();
    });
    ASSERT_TRUE(fake.ui.runUntil([&] { return fake.log.contains("test.click"); }, 20'000));
    const auto readEnd = fake.log.indexOf("document.tables");
    ASSERT_GE(readEnd, 0);
    EXPECT_LT(fake.log.indexOf("document.tables begin"), fake.log.indexOf("ui.readWaited 5000"));
    EXPECT_LT(readEnd, fake.log.indexOf("test.click"));
    EXPECT_GE(fake.ui.now(), 5'400);
}

namespace {

const std::string kPageLeft = "等待加载成员时，网页离开了所选QQ群的成员页面。";

struct FailureCase {
    platform::ReadFailure failure;
    const char* reason;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.reason;
}

const FailureCase kFailures[] = {
    {platform::ReadFailure::TimedOut, "网页长时间没有响应。"},
    {platform::ReadFailure::ScriptError, "网页上的脚本出错，无法读取内容。"},
    {platform::ReadFailure::PageChanged, "读取时网页发生了变化。"},
    {platform::ReadFailure::EngineGone, "浏览器的网页进程已退出。"},
    {platform::ReadFailure::Malformed, "网页返回的内容无法识别。"},
    {platform::ReadFailure::Unreadable, "网页上有成员的行或单元格无法读取，读到的名单会不完整。"},
    {platform::ReadFailure::TooLarge, "网页返回的内容过大，超出了程序能读取的范围。"},
};

// A second run over group 123, whose files exist from a first one.
class Form1UnreadPass : public Form1SecondPass {
protected:
    Form1UnreadPass() : Form1SecondPass(25) {}
    // The second run's end: the message names the reason, nothing changed on
    // disk, and the window is ready as after a finished run.
    void expectUnreadEnd(const std::string& reason) {
        ASSERT_TRUE(fake.ui.runUntil([&] { return fake.ui.messages().size() == 2; }, 120'000))
            << fake.log.dump();
        fake.ui.advance(1'000);
        EXPECT_EQ(fake.ui.messages().size(), 2u);
        EXPECT_EQ(fake.ui.messages().back().text, kUnreadHead + reason);
        EXPECT_EQ(fake.ui.messages().back().caption, "提示");
        EXPECT_EQ(browser().lastNavigatedUrl(), pageUrl());
        expectReadyWithoutWriting("准备提取 0 %");
    }
};

class Form1FailedRead : public Form1UnreadPass, public testing::WithParamInterface<FailureCase> {};

} // namespace

TEST_P(Form1FailedRead, OfTheTablesWritesNothingAndSaysWhy) {
    auto& doc = startGroup("123", "某群", "25", 5);
    doc.failRead(fake::FakeDocument::Read::Tables, GetParam().failure);
    expectUnreadEnd(GetParam().reason);
    EXPECT_EQ(doc.scrolls().size(), 3u); // the whole wait ran first
    EXPECT_EQ(doc.tablesReads(), 1);
}

// No pass that reads only the first rows: the count is needed for the wait.
TEST_P(Form1FailedRead, OfTheMemberCountWritesNothingAndSaysWhy) {
    auto& doc = startGroup("123", "某群", "25", 5);
    doc.failRead(fake::FakeDocument::Read::BodyText, GetParam().failure);
    expectUnreadEnd(GetParam().reason);
    EXPECT_TRUE(doc.scrolls().empty());
    EXPECT_EQ(doc.tablesReads(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachFailure, Form1FailedRead, testing::ValuesIn(kFailures));

TEST_F(Form1UnreadPass, APageThatNavigatesAwayDuringTheWaitIsNotRead) {
    auto& doc = startGroup("123", "某群", "25");
    // On the first scroll the page leaves for the group choice and drops its
    // tables.
    doc.onScroll([&](fake::FakeDocument& d, const fake::ScrollCall&) {
        browser().setLocationUrl(pageUrl());
        d.setTables({});
    });
    expectUnreadEnd(kPageLeft);
    EXPECT_EQ(doc.tablesReads(), 0);
}

TEST_F(Form1UnreadPass, APageGoneDuringTheWaitIsNotRead) {
    startGroup("123", "某群", "25");
    fake.ui.postAfter(1'000, [&] { browser().unloadDocument(); });
    expectUnreadEnd(kPageLeft);
}

TEST_F(Form1UnreadPass, AnotherGroupsPageAtTheEndOfTheWaitIsNotRead) {
    auto& doc = startGroup("123", "某群", "25");
    doc.onScroll([&](fake::FakeDocument&, const fake::ScrollCall&) {
        browser().setLocationUrl(pageUrl() + "#gid=456");
    });
    expectUnreadEnd(kPageLeft);
}
