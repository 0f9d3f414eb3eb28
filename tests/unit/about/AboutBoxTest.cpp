/*
 * Checks the about box through the fake platform: its window's look, the text, place and colour of
 * each label, its pictures and buttons, and what happens on clicks and on repeated show and close
 * calls. Each test opens the box with showBox and then inspects the FakeWindow it made. The fake's
 * shell calls, messages and log show what the box asked of the platform.
 */
#include "about/AboutBox.h"

#include "fake/FakePlatform.h"
#include "fake/TestSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorvane::about {
namespace {

using fake::FakeWindow;
using fake::ShellCall;
using platform::Rect;
using platform::ShowCommand;
using platform::TextColour;

class AboutBoxTest : public testing::Test {
protected:
    // Opens the box and returns its window as the fake type, so tests can find controls by name.
    // EXPECT_NE is used because ASSERT_NE cannot be used in a function that returns a value.
    FakeWindow& showBox() {
        box.show();
        EXPECT_NE(box.window(), nullptr);
        return dynamic_cast<FakeWindow&>(*box.window());
    }

    // Declared before box, because members are built in declaration order and box's initializer
    // uses fake's parts.
    fake::FakePlatform fake;
    AboutBox box{fake.ui, fake.shell, fake.registry, fake::testSettings()};
};

TEST_F(AboutBoxTest, OpensAsAFixedDialogCentredOutsideTheTaskBar) {
    FakeWindow& w = showBox();

    const platform::WindowLook& look = w.look();
    EXPECT_EQ(w.title(), "关于 Sorvane");
    EXPECT_EQ(look.outerWidth, 5835);
    EXPECT_EQ(look.outerHeight, 3555);
    EXPECT_TRUE(look.fixedBorder);
    EXPECT_FALSE(look.minimiseButton);
    EXPECT_FALSE(look.maximiseButton);
    EXPECT_FALSE(look.showInTaskbar);
    EXPECT_TRUE(look.centred);
    EXPECT_TRUE(look.dialog);
    EXPECT_EQ(look.icon, platform::Image::AppIcon);
    EXPECT_TRUE(w.shown());
    // Opening the box brings up no message box.
    EXPECT_TRUE(fake.ui.messages().empty());
}

TEST_F(AboutBoxTest, LabelsShowNameVersionDescriptionAndSite) {
    struct LabelCase {
        const char* name;
        Rect rect;
        std::string text;
        TextColour colour;
    };
    const std::vector<LabelCase> cases = {
        {"lblTitle", {1320, 240, 3885, 480}, "名称： Sorvane", TextColour::Black},
        {"lblVersion", {1320, 600, 3885, 225}, "版本： 8.5.0", TextColour::Default},
        {"lblDescription",
         {1320, 960, 3885, 810},
         "简介：本软件是全自动智能提取QQ群成员QQ号码和QQ邮箱的工具，可节省大量手工重复劳动。是网络推广营销和"
         "群发的好助手。",
         TextColour::Black},
        {"Label2", {1320, 1800, 615, 255}, "网站：", TextColour::Default},
        {"Label1", {1920, 1800, 2415, 255}, "www.sorvane.example", TextColour::Link},
        {"lblDisclaimer", {255, 2505, 3630, 825}, kDisclaimer, TextColour::Black},
    };
    FakeWindow& w = showBox();

    // SCOPED_TRACE names the label in any failure inside this loop.
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fake::FakeLabel& label = w.label(c.name);
        EXPECT_EQ(label.rect(), c.rect);
        EXPECT_EQ(label.text(), c.text);
        EXPECT_EQ(label.colour(), c.colour);
        EXPECT_TRUE(label.visible());
    }
    // Only the site label gets the hand cursor, which marks it as a link.
    EXPECT_EQ(w.label("Label1").cursor(), platform::Cursor::Hand);
}

TEST_F(AboutBoxTest, DisclaimerWarnsAgainstCopyingAndDistribution) {
    const std::string text = showBox().label("lblDisclaimer").text();

    // Looks for the two key words rather than the whole disclaimer text.
    EXPECT_NE(text.find("复制"), std::string::npos);
    EXPECT_NE(text.find("传播"), std::string::npos);
}

TEST_F(AboutBoxTest, PicturesSeparatorAndButtons) {
    FakeWindow& w = showBox();

    const fake::FakePicture& picIcon = w.picture("picIcon");
    EXPECT_EQ(picIcon.rect(), (Rect{4920, 1560, 660, 660}));
    // picIcon is placed in the box but hidden; Image1 is the visible icon.
    EXPECT_FALSE(picIcon.visible());
    EXPECT_EQ(picIcon.image(), platform::Image::AppIcon);
    const fake::FakePicture& image1 = w.picture("Image1");
    EXPECT_EQ(image1.rect(), (Rect{240, 480, 735, 615}));
    EXPECT_TRUE(image1.visible());
    EXPECT_EQ(image1.image(), platform::Image::AppIcon);

    const fake::FakeButton& cmdOK = w.button("cmdOK");
    EXPECT_EQ(cmdOK.rect(), (Rect{4125, 2505, 1500, 345}));
    EXPECT_EQ(cmdOK.caption(), "确定");
    EXPECT_EQ(cmdOK.role(), platform::ButtonRole::DefaultAndCancel);
    const fake::FakeButton& cmdSysInfo = w.button("cmdSysInfo");
    EXPECT_EQ(cmdSysInfo.rect(), (Rect{4140, 2955, 1485, 345}));
    EXPECT_EQ(cmdSysInfo.caption(), "系统信息(&S)...");
    EXPECT_EQ(cmdSysInfo.role(), platform::ButtonRole::Normal);

    // Across the box, between the site line and the buttons.
    const Rect line = w.separator("Line1").rect();
    // The site labels end at 1800 + 255 = 2055, and the OK button and the disclaimer start at
    // 2505, so the line must lie between them.
    EXPECT_GT(line.top, 1800 + 255);
    EXPECT_LE(line.top + line.height, 2505);
    // 240 is Image1's left edge and 5625 is the buttons' right edge (4125 + 1500 and 4140 + 1485),
    // so the line must span both while staying inside the client area.
    EXPECT_LE(line.left, 240);
    EXPECT_GE(line.left + line.width, 5625);
    EXPECT_LE(line.left + line.width, w.clientWidth());
}

TEST_F(AboutBoxTest, SiteLabelOpensItsOwnTextOverHttpHidden) {
    FakeWindow& w = showBox();
    fake::FakeLabel& label1 = w.label("Label1");

    label1.click();
    label1.setText("other.example");
    label1.click();

    EXPECT_EQ(fake.shell.calls(),
              (std::vector<ShellCall>{{"open", {"http://www.sorvane.example"}, ShowCommand::Hidden},
                                      {"open", {"http://other.example"}, ShowCommand::Hidden}}));
}

TEST_F(AboutBoxTest, ShowingAgainWhileOpenBringsTheSameBoxForward) {
    FakeWindow& first = showBox();

    // A second show while the box is open makes no new window and raises the existing one once.
    box.show();

    EXPECT_EQ(fake.ui.windows(), std::vector<FakeWindow*>{&first});
    EXPECT_EQ(box.window(), &first);
    EXPECT_EQ(first.raiseCount(), 1);
    EXPECT_TRUE(first.isOpen());
}

TEST_F(AboutBoxTest, OkClosesAndTheNextShowLoadsAFreshBox) {
    FakeWindow& first = showBox();
    // OK closes the window and clears box.window(), so the next show must build a new window whose
    // raise count starts at zero.
    first.button("cmdOK").click();

    EXPECT_FALSE(first.isOpen());
    EXPECT_FALSE(box.isOpen());
    EXPECT_EQ(box.window(), nullptr);

    FakeWindow& second = showBox();
    EXPECT_TRUE(second.isOpen());
    EXPECT_TRUE(second.shown());
    EXPECT_EQ(second.raiseCount(), 0);
    EXPECT_EQ(second.title(), "关于 Sorvane");
    EXPECT_EQ(second.label("lblVersion").text(), "版本： 8.5.0");
    EXPECT_EQ(fake.ui.windows(), std::vector<FakeWindow*>{&second});
}

TEST_F(AboutBoxTest, CloseFromOutsideClosesAnOpenBoxAndIsHarmlessOtherwise) {
    // Calling close with nothing open must do nothing.
    box.close(); // nothing open yet
    showBox();

    box.close();

    EXPECT_FALSE(box.isOpen());
    // The fake's log records the window being destroyed under its title.
    EXPECT_TRUE(fake.log.contains("window.destroy 关于 Sorvane"));
    EXPECT_TRUE(fake.ui.windows().empty());
    box.close();
    EXPECT_FALSE(box.isOpen());
}

TEST_F(AboutBoxTest, SysInfoButtonStartsTheViewer) {
    FakeWindow& w = showBox();
    // Registers the viewer with the fake shell, which then expects one normally shown start while
    // the box stays open.
    fake.shell.addProgram("hardinfo", "/usr/bin/hardinfo");

    w.button("cmdSysInfo").click();

    EXPECT_EQ(fake.shell.calls(),
              (std::vector<ShellCall>{{"start", {"/usr/bin/hardinfo"}, ShowCommand::Normal}}));
    EXPECT_TRUE(fake.ui.messages().empty());
    EXPECT_TRUE(box.isOpen());
}

} // namespace
} // namespace sorvane::about
