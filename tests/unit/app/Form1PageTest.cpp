/*
 * Tests how the main window follows the embedded community page: the start control's checks, the
 * boxes filled from the page title and address, the back control and the input filters of the
 * number and name boxes. SetUp calls start(), so each test begins with a created window. Tests
 * that set a box by hand first disable timer 3, so its 100 ms tick does not overwrite their text
 * from the page. Others advance the fake clock by 100 ms to let that tick run once.
 */
#include "Form1Fixture.h"

using namespace sorvane;
using sorvane::test::Form1Fixture;

namespace {

// Starts the window for every test; items(n) gives the list entries of box n.
class Form1Page : public Form1Fixture {
protected:
    void SetUp() override { start(); }
    std::vector<std::string> items(int n) { return combo(n).items(); }
};

} // namespace

// At the bare page address the click shows the login message with one OK button, yet timer 4 is
// enabled, the status reads the start text at 0 % and the bar is at 0.
TEST_F(Form1Page, StartBeforeLoginShowsTheLoginMessageAndStaysArmed) {
    browser().setLocationUrl(pageUrl());
    win().picture("command1").click();
    ASSERT_EQ(fake.ui.messages().size(), 1u);
    const auto& box = fake.ui.messages()[0];
    EXPECT_EQ(box.text, "你还没有登录！请选择下面任意一种方法登录：\r1.使用QQ手机版扫描二维码登录。\r"
                        "2.点击软件界面下部“帐号密码登录”，填写QQ号码和密码登录。\r3."
                        "如已登录QQ软件，点击本软件界面你的QQ头像登录。");
    EXPECT_EQ(box.caption, "Sorvane");
    EXPECT_EQ(box.buttons, platform::MessageButtons::Ok);
    EXPECT_TRUE(timer(4).enabled());
    EXPECT_EQ(status(), "开始提取 0 %");
    EXPECT_EQ(bar().value(), 0.0f);
}

// The address names a group but Combo1 is empty, so the click asks for the group number instead of
// the login.
TEST_F(Form1Page, StartWithoutNumberAsksForTheGroup) {
    browser().setLocationUrl(pageUrl() + "#gid=123");
    timer(3).setEnabled(false); // keep the box as the user left it
    combo(1).setText("");
    win().picture("command1").click();
    ASSERT_EQ(fake.ui.messages().size(), 1u);
    EXPECT_EQ(fake.ui.messages()[0].text,
              "请填写QQ群号码！你可点击“选择QQ群”界面上你要提取的QQ群的名称，系统会自动输入相应群号码和群名称"
              "。点击返回按钮可随时回到“选择QQ群”界面。");
    EXPECT_EQ(fake.ui.messages()[0].caption, "Sorvane");
}

// Once the tick has filled Combo1 from the page, the click stores number, name and count as one
// entry in each box's list and leaves timer 1 off.
TEST_F(Form1Page, StartOnTheGroupPageUpdatesTheHistory) {
    showGroup("123", "某群", "87");
    fake.ui.advance(100);
    EXPECT_EQ(combo(1).text(), "123");
    win().picture("command1").click();
    EXPECT_TRUE(fake.ui.messages().empty());
    EXPECT_EQ(items(1), std::vector<std::string>{"123"});
    EXPECT_EQ(items(2), std::vector<std::string>{"某群"});
    EXPECT_EQ(items(3), std::vector<std::string>{"87"});
    EXPECT_FALSE(timer(1).enabled());
}

// "23" is part of "123" on the page, so the check passes and 23 enters the history; the page check
// is a substring test, not equality.
TEST_F(Form1Page, PageCheckIsASubstringTest) {
    showGroup("123", "某群", "87");
    timer(3).setEnabled(false);
    combo(1).setText("23");
    win().picture("command1").click();
    EXPECT_EQ(items(1), std::vector<std::string>{"23"});
}

// "456" is not on the page, so the click goes back to the member page with navigate2 followed by
// refresh, enables timer 1 and records no history.
TEST_F(Form1Page, StartOnAnotherGroupsPageGoesBackToTheGroupPage) {
    showGroup("123", "某群", "87");
    timer(3).setEnabled(false);
    combo(1).setText("456");
    win().picture("command1").click();
    auto calls = browser().calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], (fake::BrowserCall{"navigate2", pageUrl()}));
    EXPECT_EQ(calls.back().kind, "refresh");
    EXPECT_TRUE(timer(1).enabled());
    EXPECT_TRUE(items(1).empty());
}

TEST_F(Form1Page, BoxesFollowThePageTitle) {
    struct Case {
        std::optional<std::string> title;
        std::optional<std::string> count;
        std::string number, name, members;
    } cases[] = {
        {"某群(123)", "群成员人数: 87/200", "123", "某群", "87"},
        {"无括号群", "群成员人数: 5", "", "无括号群", "5"},
        {"a/b\\c<d>e:f|g*h?i (77)", "人数 87/200", "77", "abcdefghi ", ""},
        {"x(1(2)", "群成员人数: 3/4/5", "1", "x", "3"},
        {std::nullopt, std::nullopt, "", "", ""},
    };
    auto& doc = browser().loadDocument();
    for (const auto& c : cases) {
        doc.removeElement("groupTit");
        doc.removeElement("groupMemberTit");
        if (c.title)
            doc.setElement("groupTit", *c.title);
        if (c.count)
            doc.setElement("groupMemberTit", *c.count);
        fake.ui.advance(100);
        EXPECT_EQ(combo(1).text(), c.number) << c.title.value_or("-");
        EXPECT_EQ(combo(2).text(), c.name) << c.title.value_or("-");
        EXPECT_EQ(combo(3).text(), c.members) << c.title.value_or("-");
    }
    // With no document loaded, the next tick empties every box, even text typed into Combo2.
    browser().unloadDocument();
    combo(2).setText("typed");
    fake.ui.advance(100);
    EXPECT_EQ(combo(2).text(), ""); // no document: every box is emptied
}

// A read that fails says nothing about the page: the boxes keep what they
// show, and follow the page again once it answers.
TEST_F(Form1Page, BoxesKeepTheirTextWhileTheTitleCannotBeRead) {
    // ElementText reads time out after the first tick; a second of ticks leaves all three boxes as
    // they were, and clearing the failure lets the next tick take the new title.
    auto& doc = browser().loadDocument();
    doc.setElement("groupTit", "某群(123)");
    doc.setElement("groupMemberTit", "群成员人数: 87/200");
    fake.ui.advance(100);
    doc.failRead(fake::FakeDocument::Read::ElementText, platform::ReadFailure::TimedOut);
    doc.setElement("groupTit", "另一群(456)");
    fake.ui.advance(1'000);
    EXPECT_EQ(combo(1).text(), "123");
    EXPECT_EQ(combo(2).text(), "某群");
    EXPECT_EQ(combo(3).text(), "87");
    doc.failRead(fake::FakeDocument::Read::ElementText, std::nullopt);
    fake.ui.advance(100);
    EXPECT_EQ(combo(1).text(), "456");
    EXPECT_EQ(combo(2).text(), "另一群");
}

// completeDocument(false, …) is a frame completion and changes nothing; a top-level one keeps only
// the digits after "#gid=" as a number, so "00123" and " 12 3x" both give 123 and an address with
// no digits gives "0".
TEST_F(Form1Page, DocumentCompleteReadsTheNumberFromTheAddress) {
    timer(3).setEnabled(false);
    combo(1).setText("555");
    browser().completeDocument(false, pageUrl() + "#gid=123");
    EXPECT_EQ(combo(1).text(), "555"); // a frame changes nothing
    struct Case {
        std::string url;
        std::string number;
    } cases[] = {
        {pageUrl() + "#gid=123", "123"},    {pageUrl() + "#gid=00123", "123"},
        {pageUrl() + "#gid= 12 3x", "123"}, {pageUrl(), "0"},
        {pageUrl() + "#gid=abc", "0"},
    };
    for (const auto& c : cases) {
        browser().completeDocument(true, c.url);
        EXPECT_EQ(combo(1).text(), c.number) << c.url;
    }
}

// Both the start and the end of a download make the browser silent, so a setSilent(false) between
// them is undone.
TEST_F(Form1Page, DownloadsKeepTheBrowserQuiet) {
    browser().fireDownloadBegin();
    EXPECT_TRUE(browser().silent());
    browser().setSilent(false);
    browser().fireDownloadComplete();
    EXPECT_TRUE(browser().silent());
}

// Image5 goes back to the page address, empties Combo1 and Combo3, restarts timer 3 and resets the
// bar and status, while Combo2 keeps its text until the next tick.
TEST_F(Form1Page, BackControlReturnsToTheGroupChoice) {
    showGroup("123", "某群", "87");
    fake.ui.advance(100);
    timer(3).setEnabled(false);
    bar().setValue(40);
    win().picture("Image5").click();
    EXPECT_EQ(browser().calls().back(), (fake::BrowserCall{"navigate", pageUrl()}));
    EXPECT_EQ(combo(1).text(), "");
    EXPECT_EQ(combo(3).text(), "");
    EXPECT_EQ(combo(2).text(), "某群"); // until the next tick sets it from the page
    EXPECT_TRUE(timer(3).enabled());
    EXPECT_EQ(bar().value(), 0.0f);
    EXPECT_EQ(status(), "准备提取 0 %");
}

// Key 8 (backspace) and ASCII digits pass; other control codes, letters, space, a full-width digit
// and '-' are refused with one beep each. Pasting keeps only the digits and shows no message.
TEST_F(Form1Page, NumberBoxTakesDigitsOnly) {
    timer(3).setEnabled(false);
    struct Case {
        char32_t c;
        bool passes;
    } cases[] = {
        {U'0', true},   {U'9', true}, {8, true},   {U'a', false}, {U' ', false},
        {U'１', false}, {3, false},   {22, false}, {U'-', false},
    };
    for (const auto& c : cases) {
        combo(1).setText("12");
        int beeps = fake.ui.beepCount();
        combo(1).typeChar(c.c);
        // From "12", backspace leaves "1", an accepted digit is appended and a refused key leaves
        // "12".
        std::string expected =
            c.passes ? (c.c == 8 ? "1" : "12" + std::string(1, static_cast<char>(c.c))) : "12";
        EXPECT_EQ(combo(1).text(), expected) << static_cast<unsigned>(c.c);
        EXPECT_EQ(fake.ui.beepCount() - beeps, c.passes ? 0 : 1) << static_cast<unsigned>(c.c);
    }
    combo(1).setText("");
    combo(1).paste("12ab3");
    EXPECT_EQ(combo(1).text(), "123");
    EXPECT_TRUE(fake.ui.messages().empty());
}

// Enter (13) runs the start command once, shown by a single login message, and beeps once.
TEST_F(Form1Page, EnterInTheNumberBoxStartsOnceAndBeeps) {
    browser().setLocationUrl(pageUrl());
    int beeps = fake.ui.beepCount();
    combo(1).typeChar(13);
    EXPECT_EQ(fake.ui.messages().size(), 1u); // the login message: the start command ran once
    EXPECT_EQ(fake.ui.beepCount() - beeps, 1);
    EXPECT_TRUE(timer(4).enabled());
}

// A typed '/' is dropped but '?' is kept, and setText strips < > : | * and the backslash. Choosing
// a list entry keeps its '/' as stored and leaves Combo1 unchanged.
TEST_F(Form1Page, NameBoxDropsFileNameCharacters) {
    timer(3).setEnabled(false);
    combo(2).setText("");
    combo(2).typeText("a/b");
    EXPECT_EQ(combo(2).text(), "ab");
    combo(2).setText("");
    combo(2).typeText("a?b");
    EXPECT_EQ(combo(2).text(), "a?b");
    combo(2).setText("x<y>:z|*\\");
    EXPECT_EQ(combo(2).text(), "xyz");
    // A list entry is taken as the list holds it; the other boxes stay.
    combo(2).addItem("l/m");
    combo(1).setText("5");
    combo(2).chooseListItem(0);
    EXPECT_EQ(combo(2).text(), "l/m");
    EXPECT_EQ(combo(1).text(), "5");
}
