#include "Form1Fixture.h"

#include <filesystem>

using namespace sorvane;
using sorvane::test::Form1Fixture;
namespace fs = std::filesystem;

namespace {

const std::string kNotice =
    "提取完毕！提取结果以群名称和群号码命名，分别保存到了：\r“";
const std::string kNoticeTail =
    "”及“QQ群成员”、“QQ群成员群名片（昵称）”目录下。请点击“文件”菜单的相应子菜单查看！";

class Form1Extraction : public Form1Fixture {
protected:
    // Chooses the group on the page, lets the boxes follow it and clicks the
    // start control.
    fake::FakeDocument& startGroup(const std::string& number, const std::string& name, const std::string& count,
                                   int rows = 3) {
        auto& doc = showGroup(number, name, count, rows);
        fake.ui.advance(100);
        win().picture("command1").click();
        return doc;
    }
    // Runs until the completion notice has been answered and the window is
    // ready again (or maxMs of virtual time passed).
    bool runToReady(long long maxMs) {
        return fake.ui.runUntil(
            [&] { return !fake.ui.messages().empty() && !timer(5).enabled() && !timer(4).enabled(); }, maxMs);
    }
    std::vector<std::string> texts(const char* prefix) {
        std::vector<std::string> out;
        for (const auto& e : fake.log.withPrefix("StatusBar1.setPanelText 0 ")) {
            if (e.find(prefix) != std::string::npos) out.push_back(e.substr(e.find(prefix)));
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

    // The bar climbs to ceil(123 / 21) = 6 while scrolling, then to 100.
    auto scrolling = texts("正在提取 ");
    ASSERT_FALSE(scrolling.empty());
    EXPECT_EQ(scrolling.front(), "正在提取 1 %");
    EXPECT_EQ(scrolling.back(), "正在提取 6 %");
    auto finishing = texts("提取进度 ");
    ASSERT_FALSE(finishing.empty());
    EXPECT_EQ(finishing.front(), "提取进度 7 %");
    EXPECT_EQ(finishing.back(), "提取进度 100 %");

    ASSERT_EQ(fake.ui.messages().size(), 1u);
    const auto& notice = fake.ui.messages()[0];
    EXPECT_EQ(notice.caption, "提示");
    EXPECT_EQ(notice.text, kNotice + fake.appFolder() + "/QQ群成员邮箱" + kNoticeTail);

    // Ready again: the group page, the ready text, only Timer3 running.
    EXPECT_EQ(browser().calls().back(), (fake::BrowserCall{"navigate", pageUrl()}));
    EXPECT_EQ(status(), "准备提取 0 %");
    EXPECT_EQ(bar().value(), 0.0f);
    for (int t : {1, 2, 4, 5}) {
        EXPECT_FALSE(timer(t).enabled()) << t;
    }
    EXPECT_TRUE(timer(3).enabled());

    // The default version record names no version: files carry the name.
    EXPECT_EQ(readFile("QQ群成员邮箱/某群群(123)成员QQ邮箱.txt"), "10001@qq.com\r\n10002@qq.com\r\n10003@qq.com\r\n\r\n");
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

TEST_F(Form1Extraction, LargeGroupFillsTheBarWhileScrolling) {
    start();
    startGroup("123", "某群", "2500");
    ASSERT_TRUE(runToReady(1'000'000));
    EXPECT_EQ(texts("正在提取 ").back(), "正在提取 100 %");
    EXPECT_TRUE(texts("提取进度 ").empty()); // Timer2 stops at its first tick
}

TEST_F(Form1Extraction, EmptyCountBoxStillMovesTheBar) {
    start();
    auto& doc = startGroup("123", "某群", "30");
    doc.removeElement("groupMemberTit"); // the box empties; the body still has the count
    ASSERT_TRUE(runToReady(60'000));
    // One step per Timer1 tick regardless of the count: 4 ticks.
    EXPECT_EQ(texts("正在提取 ").back(), "正在提取 4 %");
}

TEST_F(Form1Extraction, EmptyNameStopsTheBarAndNoNoticeComes) {
    start();
    auto& doc = startGroup("123", "", "5");
    (void)doc;
    fake.ui.advance(10'000);
    EXPECT_TRUE(fake.ui.messages().empty());
    EXPECT_TRUE(timer(2).enabled());
    EXPECT_LT(bar().value(), 100.0f);
}

TEST_F(Form1Extraction, FailingGuardsWriteNothing) {
    start();
    browser().setLocationUrl(pageUrl());
    win().picture("command1").click();
    fake.ui.advance(5'000);
    EXPECT_TRUE(timer(4).enabled());
    EXPECT_FALSE(timer(2).enabled());
    for (const char* folder : {"QQ群成员邮箱", "QQ群成员", "QQ群成员群名片(昵称)", "QQ群成员群名片(昵称)Excel"}) {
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
        {10, 0, "QQ群成员邮箱/某群群(123)成员QQ邮箱.txt", "QQ群成员群名片(昵称)/某群群(123)成员群名片(昵称).txt"},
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
        ASSERT_TRUE(local.ui.runUntil([&] { return !local.ui.messages().empty() && !window.timer(5).enabled(); },
                                      60'000));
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

TEST_F(Form1Extraction, HostileGroupTextsStayInsideTheFolders) {
    start();
    auto& doc = showGroup("123", "x", "3");
    doc.setElement("groupTit", std::string("../..\x01/evil\\(123)"));
    fake.ui.advance(100);
    win().picture("command1").click();
    ASSERT_TRUE(runToReady(60'000));
    // Every file lies directly in one of the program's folders.
    for (const auto& entry : fs::recursive_directory_iterator(fake.appFolder())) {
        if (!entry.is_regular_file()) continue;
        auto rel = fs::relative(entry.path(), fake.appFolder());
        EXPECT_EQ(std::distance(rel.begin(), rel.end()), 2) << rel;
    }
    EXPECT_FALSE(fs::exists(fs::path(fake.appFolder()).parent_path() / "evil"));
    EXPECT_TRUE(exists("QQ群成员邮箱/....evil群(123)成员QQ邮箱.txt"));
}

TEST_F(Form1Extraction, PageThatNavigatesAwayDuringTheWaitIsReadAsItStands) {
    start();
    auto& doc = startGroup("123", "某群", "25");
    // On the first scroll the page leaves for another address and drops its
    // tables; the pass reads what is shown when the wait ends.
    doc.onScroll([&](fake::FakeDocument& d, const fake::ScrollCall&) {
        browser().setLocationUrl(pageUrl());
        d.setTables({});
    });
    ASSERT_TRUE(runToReady(60'000));
    EXPECT_EQ(readFile("QQ群成员邮箱/某群群(123)成员QQ邮箱.txt"), "\r\n");
    for (const auto& entry : fs::recursive_directory_iterator(fake.appFolder())) {
        if (!entry.is_regular_file()) continue;
        auto rel = fs::relative(entry.path(), fake.appFolder());
        EXPECT_EQ(std::distance(rel.begin(), rel.end()), 2) << rel;
    }
}

TEST_F(Form1Extraction, PageGoneDuringTheWaitIsReadAsItStands) {
    start();
    startGroup("123", "某群", "5");
    fake.ui.postAfter(1'000, [&] { browser().unloadDocument(); });
    // The boxes follow the page and empty; the pass does not test its guards
    // again after the wait, so it writes empty lists under the empty names,
    // and with the name box empty the bar stops and no notice comes.
    ASSERT_TRUE(fake.ui.runUntil([&] { return !timer(4).enabled(); }, 60'000));
    fake.ui.advance(1'000);
    EXPECT_EQ(readFile("QQ群成员邮箱/群()成员QQ邮箱.txt"), "\r\n");
    EXPECT_TRUE(fake.ui.messages().empty());
    EXPECT_FALSE(form->extractionRunning());
}
