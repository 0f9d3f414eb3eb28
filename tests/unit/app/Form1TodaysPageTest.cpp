// The community's member page as it is today: one member table whose rows
// arrive in blocks of 20, the member count kept as a number alone in
// "groupMemberNum", member lists hidden from members who are neither owner
// nor admin, and the newer member-management page.
#include "Form1Fixture.h"

#include <filesystem>
#include <fstream>

using namespace sorvane;
using sorvane::test::Form1Fixture;
namespace fs = std::filesystem;

namespace {

const std::string kNoMembersShown =
    "网页上没有显示这个群的任何成员，没有写入任何文件，以前的提取结果保持不变。\r"
    "可能的原因：QQ群社区只向群主和管理员显示群成员列表，你可能不是这个群的群主或管理员。";
const std::string kNewerPage = "这是QQ群社区新版的群成员管理页面，本程序还不能读取这种页面。\r"
                               "请在本程序打开的页面上通过“我的群”打开要提取的群，再点击“提取”。";
const std::string kNoticeStart = "提取完毕！";

// A window on a platform of its own, for each case of a table that needs a
// fresh start.
struct FreshWindow {
    FreshWindow() { window.create(); }
    fake::FakeWindow& w() { return local.ui.mainWindow(); }

    fake::FakePlatform local;
    app::Form1 window{local.platform(), fake::testSettings()};
};

platform::TableRow memberRow(int i) {
    // check box, serial, nickname, card, number, gender, Q-age, joined, last speech, actions
    return {"",
            std::to_string(i),
            "昵称" + std::to_string(i),
            "名片" + std::to_string(i),
            std::to_string(20000 + i),
            "男",
            "3年",
            "2020/01/01",
            "2024/05/01",
            ""};
}

class Form1TodaysPage : public Form1Fixture {
protected:
    // A group of today's page: the title bar holds "群成员" and the number
    // alone in "groupMemberNum" (or `countWords`, the described words, when
    // given), one table whose header row is followed by the first block of
    // rows, and every scroll to the bottom adds the next block of 20.
    fake::FakeDocument& showTodaysGroup(const std::string& number, int members, const std::string& memberNum,
                                        const std::string& countWords = "") {
        browser().setLocationUrl(pageUrl() + "#gid=" + number);
        auto& doc = browser().loadDocument();
        doc.setElement("groupTit", "今日群(" + number + ")");
        doc.setElement("groupMemberNum", memberNum);
        const std::string bar = countWords.empty() ? "群成员 " + memberNum : countWords;
        doc.setElement("groupMemberTit", bar);
        doc.setBodyText("我的群\n今日群(" + number + ")\n" + bar + "\n成员列表");
        doc.setScrollHeight(4000);
        doc.setTables(
            {{{"", "序号", "成员", "群名片", "QQ号", "性别", "Q龄", "入群时间", "最后发言", "操作"}}});
        appendBlock(doc, members);
        doc.onScroll([this, members](fake::FakeDocument& page, const fake::ScrollCall&) {
            fake.ui.postAfter(100, [this, &page, members] { appendBlock(page, members); });
        });
        return doc;
    }
    static void appendBlock(fake::FakeDocument& doc, int members) {
        const int loaded = static_cast<int>(doc.tablesData()[0].size()) - 1;
        for (int i = loaded + 1; i <= std::min(members, loaded + 20); ++i) {
            doc.appendRow(0, memberRow(i));
        }
    }
    void clickStart() {
        fake.ui.advance(100);
        win().picture("command1").click();
    }
    bool runToMessage(std::size_t n, long long maxMs) {
        return fake.ui.runUntil([&] { return fake.ui.messages().size() >= n && !timer(4).enabled(); }, maxMs);
    }
    std::string emailFile(const std::string& number) {
        return readFile("QQ群成员邮箱/今日群群(" + number + ")成员QQ邮箱.txt");
    }
};

std::string emailLines(int members) {
    std::string text;
    for (int i = 1; i <= members; ++i) {
        text += std::to_string(20000 + i) + "@qq.com\r\n";
    }
    return text + "\r\n";
}

} // namespace

// Without "群成员人数" in the page's text the number in the title bar paces
// the wait: (57 div 10) + 1 steps at most, every block read, the bar moving
// with the rows against 57.
TEST_F(Form1TodaysPage, TheNumberInTheTitleBarDrivesTheScrollWait) {
    start();
    auto& doc = showTodaysGroup("456", 57, "57");
    clickStart();
    ASSERT_TRUE(runToMessage(1, 120'000)) << fake.log.dump();
    EXPECT_EQ(form->scrollTarget(), 6);
    EXPECT_GE(doc.scrolls().size(), 2u); // 20 + 20 + 17 rows
    EXPECT_EQ(doc.tablesReads(), 1);
    EXPECT_EQ(fake.ui.messages()[0].text.rfind(kNoticeStart, 0), 0u);
    EXPECT_EQ(emailFile("456"), emailLines(57));
    bool sawRowsAgainstTheCount = false;
    for (const auto& e : fake.log.withPrefix("StatusBar1.setPanelText 0 ")) {
        // 40 member rows (two blocks) against 57 members.
        sawRowsAgainstTheCount = sawRowsAgainstTheCount || e.find("正在提取 70 %") != std::string::npos;
    }
    EXPECT_TRUE(sawRowsAgainstTheCount) << fake.log.dump();
}

// The described words keep priority where they give a count: 30 of the 57
// rows are waited for (the target is 4 steps), whatever the element says.
TEST_F(Form1TodaysPage, TheDescribedWordsKeepPriority) {
    start();
    showTodaysGroup("456", 57, "57", "群成员人数: 30/200");
    clickStart();
    ASSERT_TRUE(runToMessage(1, 120'000));
    EXPECT_EQ(form->scrollTarget(), 4);
}

// The count could not be read: the pass stops as for any unread count.
TEST_F(Form1TodaysPage, AFailedReadOfTheTitleBarNumberWritesNothing) {
    start();
    auto& doc = showTodaysGroup("456", 57, "57");
    clickStart();
    doc.failRead(fake::FakeDocument::Read::ElementText, platform::ReadFailure::ScriptError);
    ASSERT_TRUE(runToMessage(1, 120'000));
    EXPECT_EQ(fake.ui.messages()[0].text, "无法读取群成员列表，没有写入任何文件，以前的提取结果保持不变。\r原"
                                          "因：网页上的脚本出错，无法读取内容。");
    EXPECT_TRUE(doc.scrolls().empty());
    EXPECT_TRUE(fs::is_empty(path("QQ群成员邮箱")));
}

// The page shows the group but not one member row. With a count above zero,
// or none at all, nothing is written and the box says why; every earlier
// file of the group stays as it was.
TEST_F(Form1TodaysPage, AHiddenMemberListWritesNothingAndSaysWhy) {
    struct Case {
        const char* what;
        const char* memberNum;  // "" for no such element
        const char* countWords; // the title bar's words, "" for the bar of today's page
        bool noTableAtAll;
    } cases[] = {
        {"count in the title bar", "128", "", false},
        {"count in the described words", "", "群成员人数: 128/500", false},
        {"no count anywhere", "", "群成员", false},
        {"no table at all", "128", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWindow fresh;
        auto& local = fresh.local;
        auto& w = fresh.w();
        auto& b = w.browser();
        auto write = [&](const std::string& rel, const std::string& bytes) {
            std::ofstream(local.folder.file(rel), std::ios::binary) << bytes;
        };
        write("QQ群成员邮箱/今日群群(456)成员QQ邮箱.txt", "earlier@qq.com\r\n\r\n");
        write("QQ群成员/今日群群(456)成员QQ号.txt", "earlier\r\n\r\n");
        const auto before = filesUnder(local.appFolder());

        b.setLocationUrl(pageUrl() + "#gid=456");
        auto& doc = b.loadDocument();
        doc.setElement("groupTit", "今日群(456)");
        if (*c.memberNum != '\0') {
            doc.setElement("groupMemberNum", c.memberNum);
        }
        const std::string bar = *c.countWords != '\0' ? c.countWords : std::string("群成员 ") + c.memberNum;
        doc.setElement("groupMemberTit", bar);
        doc.setBodyText("今日群(456)\n" + bar);
        if (!c.noTableAtAll) {
            doc.setTables({{{"", "序号", "成员", "群名片", "QQ号"}}});
        }
        local.ui.advance(100);
        w.picture("command1").click();
        ASSERT_TRUE(local.ui.runUntil(
            [&] { return !local.ui.messages().empty() && !local.ui.timer(4).enabled(); }, 120'000));
        local.ui.advance(1'000);
        ASSERT_EQ(local.ui.messages().size(), 1u);
        EXPECT_EQ(local.ui.messages()[0].text, kNoMembersShown);
        EXPECT_EQ(local.ui.messages()[0].caption, "提示");
        EXPECT_EQ(filesUnder(local.appFolder()), before);
        // Ready for the next group, as after a finished run.
        EXPECT_EQ(w.statusBar().panelText(0), "准备提取 0 %");
        for (int t : {1, 2, 4, 5}) {
            EXPECT_FALSE(local.ui.timer(t).enabled()) << t;
        }
        EXPECT_TRUE(local.ui.timer(3).enabled());
        EXPECT_FALSE(fresh.window.extractionRunning());
    }
}

// A group that says it has 0 members is empty: its files are written empty
// and the notice comes, as always.
TEST_F(Form1TodaysPage, AStatedZeroWritesEmptyFiles) {
    for (const char* countWords : {"", "群成员人数: 0/200"}) {
        SCOPED_TRACE(countWords);
        FreshWindow fresh;
        auto& local = fresh.local;
        auto& w = fresh.w();
        w.browser().setLocationUrl(pageUrl() + "#gid=456");
        auto& doc = w.browser().loadDocument();
        doc.setElement("groupTit", "今日群(456)");
        doc.setElement("groupMemberNum", "0");
        doc.setBodyText(std::string("今日群(456)\n") + (*countWords != '\0' ? countWords : "群成员 0"));
        doc.setTables({{{"", "序号", "成员", "群名片", "QQ号"}}});
        local.ui.advance(100);
        w.picture("command1").click();
        ASSERT_TRUE(local.ui.runUntil(
            [&] { return !local.ui.messages().empty() && !local.ui.timer(5).enabled(); }, 120'000));
        EXPECT_EQ(local.ui.messages()[0].text.rfind(kNoticeStart, 0), 0u);
        std::ifstream in(local.folder.file("QQ群成员邮箱/今日群群(456)成员QQ邮箱.txt"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\r\n");
    }
}

// On the newer member-management page the start command says that this form
// of the page is not read and where to go; it arms no run, and disarms one
// that an earlier click left waiting.
TEST_F(Form1TodaysPage, TheNewerPageArmsNoRun) {
    start();
    browser().setLocationUrl(pageUrl() + "#/member-manage/456");
    browser().loadDocument();
    clickStart();
    ASSERT_EQ(fake.ui.messages().size(), 1u);
    EXPECT_EQ(fake.ui.messages()[0].text, kNewerPage);
    EXPECT_EQ(fake.ui.messages()[0].caption, "Sorvane");
    EXPECT_FALSE(timer(4).enabled());
    EXPECT_FALSE(timer(1).enabled());
    EXPECT_EQ(status(), "准备提取 0 %");

    // An armed run from the group choice, then the newer page.
    browser().setLocationUrl(pageUrl());
    clickStart();
    EXPECT_TRUE(timer(4).enabled());
    browser().setLocationUrl("https://qun.qq.com/manage.html#/member-manage/456");
    clickStart();
    EXPECT_EQ(fake.ui.messages().back().text, kNewerPage);
    EXPECT_FALSE(timer(4).enabled());
    fake.ui.advance(20'000);
    EXPECT_EQ(status(), "准备提取 0 %");
    EXPECT_TRUE(fs::is_empty(path("QQ群成员邮箱")));
}

// An armed run whose guards keep failing says after 10 s what it waits for,
// and the pass still runs once the page is there.
TEST_F(Form1TodaysPage, AnArmedRunSaysWhatItWaitsForAfterTenSeconds) {
    struct Case {
        const char* what;
        std::string url;
        std::string number; // typed into the number box after the click
        std::string status;
    } cases[] = {
        {"no member page", "https://qun.qq.com/", "", "等待登录 0 %"},
        {"no group number", pageUrl(), "", "等待选群 0 %"},
        {"another group's page", pageUrl() + "#gid=789", "456", "等待群页面 0 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWindow fresh;
        auto& local = fresh.local;
        auto& w = fresh.w();
        w.browser().setLocationUrl(c.url);
        local.ui.advance(100);
        local.ui.timer(3).setEnabled(false); // the boxes keep what the test puts there
        w.picture("command1").click();
        w.combo("Combo1").setText(c.number);
        local.ui.advance(9'900);
        EXPECT_EQ(w.statusBar().panelText(0).rfind("开始提取 0 %", 0), 0u) << w.statusBar().panelText(0);
        local.ui.advance(200);
        EXPECT_EQ(w.statusBar().panelText(0), c.status);
        EXPECT_TRUE(local.ui.timer(4).enabled());
    }
}

TEST_F(Form1TodaysPage, AWaitingRunStillRunsOnceItsPageIsThere) {
    start();
    browser().setLocationUrl(pageUrl());
    clickStart(); // the login message; the run is armed
    fake.ui.advance(15'000);
    EXPECT_EQ(status(), "等待选群 0 %");
    showTodaysGroup("456", 5, "5");
    ASSERT_TRUE(runToMessage(2, 120'000)) << fake.log.dump();
    EXPECT_EQ(fake.ui.messages().back().text.rfind(kNoticeStart, 0), 0u);
    EXPECT_EQ(emailFile("456"), emailLines(5));
}
