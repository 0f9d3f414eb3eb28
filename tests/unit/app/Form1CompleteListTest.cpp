// A pass writes every member or tells the user: a page that cannot be read
// whole, a short list, a wait that cannot go on and a run the user stops
// all leave the group's earlier files as they were.
#include "Form1SecondPassFixture.h"

#include <map>

using namespace sorvane;
using sorvane::test::Form1Fixture;
using sorvane::test::Form1SecondPass;
using sorvane::test::kUnreadHead;

namespace {

const std::string kStoppedStatus = "已停止提取 0 %";

} // namespace

// Form1SecondPass: group 123 has been extracted once, complete, with 80
// members; its files are on disk. The tests run a second pass over it.

// A cell whose text getter throws fails the whole read: one cell deep in a
// 3000-row page, or every cell of the rows that came with the last batch.
TEST_F(Form1SecondPass, AnUnreadableCellWritesNothingAndSaysWhy) {
    const struct {
        const char* name;
        int rowsAtStart;
        std::size_t unreadableRow;
    } cases[] = {{"one cell of 3000", 3000, 1500}, {"every cell after the last batch", 40, 80}};
    for (const auto& c : cases) {
        const std::size_t messagesBefore = fake.ui.messages().size();
        auto& doc = startGroup("123", "某群", c.rowsAtStart == 3000 ? "3000" : "80", c.rowsAtStart);
        for (std::size_t cell = 0; cell < 5; ++cell)
            doc.makeCellUnreadable(0, c.unreadableRow, cell);
        // The last batch: the rest of the 80 rows come with the first scroll.
        doc.onScroll([&](fake::FakeDocument& d, const fake::ScrollCall&) {
            while (d.tablesData()[0].size() < 81) {
                const auto i = std::to_string(d.tablesData()[0].size());
                d.appendRow(0, {i, "", "名片" + i, "昵称" + i, "3" + i});
            }
        });
        ASSERT_TRUE(fake.ui.runUntil(
            [&] { return fake.ui.messages().size() == messagesBefore + 1 && !timer(4).enabled(); }, 600'000))
            << c.name;
        EXPECT_EQ(doc.tablesReads(), 1) << c.name;
        EXPECT_EQ(fake.ui.messages().back().text,
                  kUnreadHead + "网页上有成员的行或单元格无法读取，读到的名单会不完整。")
            << c.name;
        expectReadyWithoutWriting("准备提取 0 %");
        fake.ui.advance(1'000);
    }
}

// The page states 80 members and gives 45: the user is asked before
// anything is written. No keeps every earlier file byte for byte; Yes
// writes the 45.
TEST_F(Form1SecondPass, AShortListIsWrittenOnlyWhenTheUserSaysSo) {
    const std::string question =
        "网页显示本群有 80 位成员，只读取到 45 位。仍然保存吗？保存会替换该群以前的提取结果。";
    for (const auto answer : {platform::MessageAnswer::No, platform::MessageAnswer::Yes}) {
        const std::size_t messagesBefore = fake.ui.messages().size();
        fake.ui.queueAnswer(answer);
        startGroup("123", "某群", "80", 45);
        ASSERT_TRUE(fake.ui.runUntil([&] { return !timer(4).enabled() && !timer(5).enabled(); }, 600'000));
        const auto& asked = fake.ui.messages().at(messagesBefore);
        EXPECT_EQ(asked.text, question);
        EXPECT_EQ(asked.caption, "提示");
        EXPECT_EQ(asked.buttons, platform::MessageButtons::YesNo);
        if (answer == platform::MessageAnswer::No) {
            EXPECT_EQ(fake.ui.messages().size(), messagesBefore + 1) << "no notice after No";
            EXPECT_EQ(form->lastPass().end, extract::PassOutcome::End::ShortDeclined);
            expectReadyWithoutWriting("未保存结果 0 %");
        } else {
            ASSERT_EQ(fake.ui.messages().size(), messagesBefore + 2);
            EXPECT_NE(
                fake.ui.messages().back().text.find("\r共读取到 45 位成员（网页显示本群有 80 位成员）。"),
                std::string::npos);
            EXPECT_EQ(form->lastPass().end, extract::PassOutcome::End::Written);
            const std::string numbers = readFile("QQ群成员/某群群(123)成员QQ号.txt");
            EXPECT_EQ(std::count(numbers.begin(), numbers.end(), '\n'), 46);
            EXPECT_EQ(numbers.find("10046"), std::string::npos);
        }
        fake.ui.advance(1'000);
    }
}

// When the engine is gone, or the row count times out twice running, the
// wait ends at its next look at the page instead of scrolling a dead page
// to its limit: within one poll (50 ms) between the floor and the ceiling,
// at the floor when the failure comes right after a scroll.
TEST_F(Form1SecondPass, AHardFailureEndsTheWaitAtOnce) {
    const struct {
        platform::ReadFailure failure;
        const char* reason;
        long long afterScroll; // ms after the third scroll
        long long within;      // ms from the failure to the message
    } cases[] = {
        {platform::ReadFailure::EngineGone, "浏览器的网页进程已退出。", 1'000, 50},
        {platform::ReadFailure::EngineGone, "浏览器的网页进程已退出。", 100, 300},
        {platform::ReadFailure::TimedOut, "网页长时间没有响应。", 1'000, 100},
    };
    for (const auto& c : cases) {
        const std::size_t messagesBefore = fake.ui.messages().size();
        auto& doc = startGroup("123", "某群", "3000", 10); // 301 steps, about ten minutes
        long long failedAt = 0;
        doc.onScroll([&](fake::FakeDocument& d, const fake::ScrollCall&) {
            if (d.scrolls().size() == 3) {
                fake.ui.postAfter(c.afterScroll, [&] {
                    failedAt = fake.ui.now();
                    d.failRead(fake::FakeDocument::Read::RowCount, c.failure);
                });
            }
        });
        long long endedAt = 0;
        fake.ui.whileMessageBoxOpen([&](const fake::MessageRecord&) { endedAt = fake.ui.now(); });
        ASSERT_TRUE(
            fake.ui.runUntil([&] { return fake.ui.messages().size() == messagesBefore + 1; }, 60'000));
        fake.ui.whileMessageBoxOpen(nullptr);
        EXPECT_GT(failedAt, 0) << c.reason;
        EXPECT_LE(endedAt - failedAt, c.within) << c.reason << " " << c.afterScroll;
        EXPECT_EQ(doc.scrolls().size(), 3u) << c.reason;
        EXPECT_EQ(doc.tablesReads(), 0) << c.reason;
        EXPECT_EQ(fake.ui.messages().back().text, kUnreadHead + c.reason);
        expectReadyWithoutWriting("准备提取 0 %");
        fake.ui.advance(1'000);
    }
}

// Esc or the back control stops a running extraction: nothing is written,
// the status line says so and the window is ready for the next group. Esc
// also stops a run still waiting for the group's page.
TEST_F(Form1SecondPass, TheUserCanStopARun) {
    const struct {
        const char* how;
        bool onGroupPage;
    } cases[] = {{"Esc", true}, {"back", true}, {"Esc", false}};
    for (const auto& c : cases) {
        const std::size_t messagesBefore = fake.ui.messages().size();
        auto& doc = startGroup("123", "某群", "3000", 10); // 301 steps, about ten minutes
        if (!c.onGroupPage) {
            browser().setLocationUrl(pageUrl()); // the guards fail: armed, not running
        }
        // The user acts five seconds into the run (inside the wait, when the
        // page is the group's).
        bool armed = false;
        bool running = false;
        std::size_t scrolls = 0;
        fake.ui.postAfter(5'000, [&] {
            armed = timer(4).enabled();
            running = form->extractionRunning();
            scrolls = doc.scrolls().size();
            if (std::string(c.how) == "Esc") {
                EXPECT_TRUE(win().pressEscape()) << c.how;
            } else {
                win().picture("Image5").click();
            }
        });
        fake.ui.advance(15'000);
        EXPECT_TRUE(armed) << c.how;
        EXPECT_EQ(running, c.onGroupPage) << c.how;
        EXPECT_EQ(doc.scrolls().size(), scrolls) << c.how;
        EXPECT_EQ(doc.tablesReads(), 0) << c.how;
        EXPECT_EQ(fake.ui.messages().size(), messagesBefore) << c.how << ": no message box";
        EXPECT_EQ(browser().lastNavigatedUrl(), pageUrl()) << c.how;
        expectReadyWithoutWriting(kStoppedStatus);
        if (c.onGroupPage) {
            EXPECT_EQ(form->lastPass().end, extract::PassOutcome::End::Stopped) << c.how;
        }
    }
    // With no run, Esc is left to the window.
    EXPECT_FALSE(win().pressEscape());
}

namespace {

class Form1Notice : public Form1Fixture {};

} // namespace

// The notice keeps its text and adds the members read, with the page's
// count where it is known and differs.
TEST_F(Form1Notice, SaysHowManyMembersWereRead) {
    const struct {
        const char* body;
        int rows;
        const char* line;
    } cases[] = {
        {"群成员人数: 3/200", 3, "\r共读取到 3 位成员。"},
        {"群成员人数: 2/200", 3, "\r共读取到 3 位成员（网页显示本群有 2 位成员）。"},
        {"没有人数", 3, "\r共读取到 3 位成员。"},
    };
    start();
    for (const auto& c : cases) {
        const std::size_t messagesBefore = fake.ui.messages().size();
        auto& doc = showGroup("123", "某群", "3", c.rows);
        doc.setBodyText(c.body);
        fake.ui.advance(100);
        win().picture("command1").click();
        ASSERT_TRUE(fake.ui.runUntil(
            [&] { return fake.ui.messages().size() == messagesBefore + 1 && !timer(5).enabled(); }, 60'000));
        const std::string& text = fake.ui.messages().back().text;
        const std::string tail =
            "”及“QQ群成员”、“QQ群成员群名片（昵称）”目录下。请点击“文件”菜单的相应子菜单查看！";
        ASSERT_GT(text.size(), tail.size() + std::string(c.line).size()) << c.body;
        EXPECT_EQ(text.substr(text.size() - std::string(c.line).size()), c.line) << c.body;
        EXPECT_EQ(text.rfind("提取完毕！", 0), 0u) << c.body;
        EXPECT_NE(text.find(tail + c.line), std::string::npos) << c.body;
        fake.ui.advance(1'000);
    }
}
