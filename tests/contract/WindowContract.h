// What every window does, the fake's and the toolkit's alike: its make-up
// as the logic built it, the controls' state read back as set, the user's
// actions reaching the handlers, and the order of closing.
#pragma once

#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sorvane::contract {

// Each test gets a fresh World and a log, seen_, that handlers append to in order. World must
// supply ready(), mainWindow(), mainLook(), openWindow and the user actions used below.
template <class World> class WindowContract : public testing::Test {
protected:
    void SetUp() override {
        if (!World::ready()) {
            GTEST_SKIP() << "no display";
        }
    }
    // One look for every dialog the tests open; only the title differs between them.
    static platform::WindowLook dialogLook(const std::string& title) {
        platform::WindowLook look;
        look.title = title;
        look.outerWidth = 5475;
        look.outerHeight = 3990;
        look.dialog = true;
        return look;
    }

    World world_;
    std::vector<std::string> seen_;
};

TYPED_TEST_SUITE_P(WindowContract);

TYPED_TEST_P(WindowContract, AWindowHasTheTitleItWasGivenUntilTheLogicSetsAnother) {
    auto& window = this->world_.mainWindow();
    // The main window starts with the title that World gave it.
    EXPECT_EQ(window.title(), "Sorvane");
    EXPECT_TRUE(window.isOpen());
    window.setTitle("Sorvane - 群 123");
    EXPECT_EQ(window.title(), "Sorvane - 群 123");
}

TYPED_TEST_P(WindowContract, ControlsReadBackWhatTheyWereGivenAndSet) {
    auto& window = this->world_.mainWindow();
    auto& label = window.addLabel("Label1", {7560, 240, 975, 375}, "群号码：", platform::TextColour::Default);
    auto& combo = window.addComboBox("Combo1", {8280, 240, 1695, 300});
    auto& picture = window.addPicture("Picture1", {10080, 120, 1200, 495}, platform::Image::StartNormal);
    auto& button =
        window.addButton("Command1", {4200, 2400, 1215, 375}, "确定", platform::ButtonRole::Normal);
    auto& separator = window.addSeparator("Line1", {0, 0, 14985, 30});
    auto& progress = window.addProgressBar("ProgressBar1", {1560, 7800, 6000, 345});

    EXPECT_EQ(label.text(), "群号码：");
    EXPECT_EQ(combo.text(), "");
    EXPECT_EQ(combo.itemCount(), 0);
    EXPECT_EQ(picture.image(), platform::Image::StartNormal);
    EXPECT_EQ(button.caption(), "确定");
    // A new bar starts at value 0 with range 0 to 100.
    EXPECT_EQ(progress.value(), 0.0f);
    EXPECT_EQ(progress.minimum(), 0.0f);
    EXPECT_EQ(progress.maximum(), 100.0f);

    label.setText("成员：50");
    picture.setImage(platform::Image::StartHighlighted);
    progress.setValue(37.5f);
    EXPECT_EQ(label.text(), "成员：50");
    EXPECT_EQ(picture.image(), platform::Image::StartHighlighted);
    EXPECT_EQ(progress.value(), 37.5f);
    // setValue clamps to the range: 150 reads back as 100, and -5 as 0.
    progress.setValue(150.0f);
    EXPECT_EQ(progress.value(), 100.0f) << "the bar keeps to its range";
    progress.setValue(-5.0f);
    EXPECT_EQ(progress.value(), 0.0f);

    // Every kind of control with the rect it was given, so the shared IControl rules are checked
    // once per kind.
    const struct {
        const char* name;
        platform::IControl& control;
        platform::Rect given;
    } controls[] = {
        {"label", label, {7560, 240, 975, 375}},       {"combo box", combo, {8280, 240, 1695, 300}},
        {"picture", picture, {10080, 120, 1200, 495}}, {"button", button, {4200, 2400, 1215, 375}},
        {"separator", separator, {0, 0, 14985, 30}},   {"progress bar", progress, {1560, 7800, 6000, 345}},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control.rect(), c.given);
        EXPECT_TRUE(c.control.visible());
        EXPECT_EQ(c.control.toolTip(), "");
        EXPECT_EQ(c.control.cursor(), platform::Cursor::Default);

        // Shifts right 15 and down 30 and narrows by 15: the label's {7560, 240, 975, 375} becomes
        // {7575, 270, 960, 375}.
        const platform::Rect moved{c.given.left + 15, c.given.top + 30, c.given.width - 15, c.given.height};
        c.control.setRect(moved);
        c.control.setVisible(false);
        c.control.setToolTip("提示");
        c.control.setCursor(platform::Cursor::Hand);
        EXPECT_EQ(c.control.rect(), moved);
        EXPECT_FALSE(c.control.visible());
        EXPECT_EQ(c.control.toolTip(), "提示");
        EXPECT_EQ(c.control.cursor(), platform::Cursor::Hand);
        // Showing the control again checks that hiding can be undone.
        c.control.setVisible(true);
        EXPECT_TRUE(c.control.visible());
    }
}

TYPED_TEST_P(WindowContract, TheStatusBarHasTwoPanelsAcrossItsWidth) {
    auto& status = this->world_.mainWindow().addStatusBar("StatusBar1", 375);
    EXPECT_EQ(status.rect().height, 375);
    EXPECT_GT(status.rect().width, 1545);
    // The first panel is fixed at 1545, which is why the bar must be wider than that.
    EXPECT_EQ(status.panelWidth(0), 1545);
    // For a bar 15000 wide, the second panel is 15000 - 1545 = 13455.
    EXPECT_EQ(status.panelWidth(1), status.rect().width - 1545) << "the second panel takes the rest";
    // Index 2 is no panel: its width reads 0, and setting its text, or that of -1, is ignored and
    // reads back "".
    EXPECT_EQ(status.panelWidth(2), 0);

    status.setPanelText(0, "就绪");
    status.setPanelText(1, "正在提取");
    status.setPanelText(2, "no such panel");
    status.setPanelText(-1, "no such panel");
    EXPECT_EQ(status.panelText(0), "就绪");
    EXPECT_EQ(status.panelText(1), "正在提取");
    EXPECT_EQ(status.panelText(2), "");
    EXPECT_EQ(status.panelText(-1), "");
}

TYPED_TEST_P(WindowContract, TheUsersActionsReachTheirHandlers) {
    auto& window = this->world_.mainWindow();
    auto& label = window.addLabel("Label3", {120, 120, 975, 375}, "帮助", platform::TextColour::Link);
    auto& picture = window.addPicture("Picture1", {10080, 120, 1200, 495}, platform::Image::StartNormal);
    auto& button =
        window.addButton("Command1", {4200, 2400, 1215, 375}, "确定", platform::ButtonRole::Normal);
    const platform::Menu file{
        "wenjian", "文件(F)", {{"openemail", "成员邮箱", false}, {"", "", true}, {"end", "退出", false}}};
    const platform::Menu help{"bangzhu", "帮助(H)", {{"about", "关于", false}}};
    // One handler serves every menu item and receives the chosen item's id.
    window.setMenus({file, help}, [this](const std::string& item) { this->seen_.push_back("menu " + item); });
    label.onClick([this] { this->seen_.push_back("label"); });
    picture.onClick([this] { this->seen_.push_back("picture"); });
    picture.onMouseEnter([this] { this->seen_.push_back("enter picture"); });
    button.onClick([this] { this->seen_.push_back("button"); });
    window.onSurfaceMouseMove([this] { this->seen_.push_back("surface"); });

    auto& world = this->world_;
    world.chooseMenuItem(window, file, file.items[2]);
    world.chooseMenuItem(window, help, help.items[0]);
    world.clickLabel(label);
    world.movePointerOnto(picture);
    world.clickPicture(picture);
    world.clickButton(button);
    world.moveMouseOverSurface(window);
    // Each action runs only its own handler, and the log keeps the order the actions came in.
    EXPECT_EQ(this->seen_, (std::vector<std::string>{"menu end", "menu about", "label", "enter picture",
                                                     "picture", "button", "surface"}));
}

TYPED_TEST_P(WindowContract, EscapeGoesToTheHandlerAndThenToTheCancelButton) {
    auto dialog = this->world_.openWindow(this->dialogLook("关于 Sorvane"));
    auto& ok = dialog->addButton("OKButton", {2040, 2880, 1260, 375}, "确定",
                                 platform::ButtonRole::DefaultAndCancel);
    ok.onClick([this] { this->seen_.push_back("ok"); });
    // useIt decides whether the Escape handler uses the key or passes it on.
    bool useIt = true;
    dialog->onEscapeKey([&] {
        this->seen_.push_back("escape");
        return useIt;
    });
    this->world_.pressEscape(*dialog);
    EXPECT_EQ(this->seen_, std::vector<std::string>{"escape"}) << "a key the handler used goes no further";
    useIt = false;
    this->world_.pressEscape(*dialog);
    // On the second press the handler returns false, so the key goes on to the DefaultAndCancel
    // button and runs its click.
    EXPECT_EQ(this->seen_, (std::vector<std::string>{"escape", "escape", "ok"}));
}

TYPED_TEST_P(WindowContract, ClosingRunsTheRequestThenTheDestroyHandlerOnce) {
    // The program's close and the user's close box must give the same order of handlers.
    const struct {
        const char* how;
        std::function<void(TypeParam&, platform::IWindow&)> close;
    } ways[] = {
        {"by the program", [](TypeParam&, platform::IWindow& w) { w.close(); }},
        {"by the close box", [](TypeParam& world, platform::IWindow& w) { world.clickCloseBox(w); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        std::vector<std::string> order;
        auto window = this->world_.openWindow(this->dialogLook("选择"));
        platform::IWindow& w = *window;
        w.onCloseRequest([&] {
            // The request runs while the window is still open.
            order.push_back(w.isOpen() ? "request while open" : "request after");
            // A close from inside the request must not start a second request.
            w.close(); // a second request from inside joins the first
        });
        w.onDestroy([&] {
            order.push_back(w.isOpen() ? "destroy while open" : "destroy after");
            // A close from inside destroy must not run destroy again.
            w.close(); // closing again from inside changes nothing
        });
        way.close(this->world_, w);
        // A further close after the window has closed changes nothing.
        w.close();
        EXPECT_EQ(order, (std::vector<std::string>{"request while open", "destroy after"}));
        EXPECT_FALSE(w.isOpen());
    }
}

TYPED_TEST_P(WindowContract, AClosedWindowTakesNoMoreOfTheUsersActions) {
    // Each action right after the window has closed, on a window of its own:
    // a click that comes as the window goes reaches no handler.
    struct Built {
        // The window owns its controls; the raw pointers are valid only while window lives.
        std::unique_ptr<platform::IWindow> window;
        platform::ILabel* label = nullptr;
        platform::IPicture* picture = nullptr;
        platform::IButton* button = nullptr;
        platform::IComboBox* combo = nullptr;
    };
    const platform::Menu file{"wenjian", "文件(F)", {{"end", "退出", false}}};
    using Action = std::function<void(TypeParam&, Built&)>;
    const struct {
        const char* what;
        Action act;
    } actions[] = {
        {"menu", [&](TypeParam& w, Built& b) { w.chooseMenuItem(*b.window, file, file.items[0]); }},
        {"surface", [](TypeParam& w, Built& b) { w.moveMouseOverSurface(*b.window); }},
        {"escape", [](TypeParam& w, Built& b) { w.pressEscape(*b.window); }},
        {"label", [](TypeParam& w, Built& b) { w.clickLabel(*b.label); }},
        {"picture", [](TypeParam& w, Built& b) { w.clickPicture(*b.picture); }},
        {"pointer", [](TypeParam& w, Built& b) { w.movePointerOnto(*b.picture); }},
        {"button", [](TypeParam& w, Built& b) { w.clickButton(*b.button); }},
        {"list choice", [](TypeParam& w, Built& b) { w.chooseListItem(*b.combo, 0); }},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.what);
        // The main look under another title, so this window is not taken for the existing main
        // window.
        platform::WindowLook look = TypeParam::mainLook();
        look.title = "Sorvane 2";
        // A fresh window for each action, so no action acts on a window an earlier one used.
        Built b{this->world_.openWindow(look)};
        // note makes a handler that logs the given name.
        auto note = [this](const char* what) { return [this, what] { this->seen_.push_back(what); }; };
        b.label = &b.window->addLabel("Label3", {120, 120, 975, 375}, "帮助", platform::TextColour::Link);
        b.picture = &b.window->addPicture("Picture1", {10080, 120, 1200, 495}, platform::Image::StartNormal);
        b.button =
            &b.window->addButton("Command1", {4200, 2400, 1215, 375}, "确定", platform::ButtonRole::Normal);
        b.combo = &b.window->addComboBox("Combo1", {8280, 240, 1695, 300});
        b.combo->addItem("111");
        b.window->setMenus({file},
                           [this](const std::string& item) { this->seen_.push_back("menu " + item); });
        b.window->onSurfaceMouseMove(note("surface"));
        b.window->onEscapeKey([this] {
            this->seen_.push_back("escape");
            return true;
        });
        b.label->onClick(note("label"));
        b.picture->onClick(note("picture"));
        b.picture->onMouseEnter(note("pointer"));
        b.button->onClick(note("button"));
        b.combo->onListChoice(note("list choice"));
        b.combo->onChange(note("change"));

        // Every handler is set before the close, so any action that still reaches one shows up in
        // seen_.
        b.window->close();
        action.act(this->world_, b);
        // Nothing at all may be logged, including a change that a list choice might cause.
        EXPECT_EQ(this->seen_, std::vector<std::string>{});
        // Cleared so that a failure in one action does not carry over into the next.
        this->seen_.clear();
    }
}

TYPED_TEST_P(WindowContract, ADestroyHandlerMayDeleteItsOwnWindow) {
    auto dialog = this->world_.openWindow(this->dialogLook("关于 Sorvane"));
    bool destroyed = false;
    dialog->onDestroy([&] {
        destroyed = true;
        // Resetting the unique_ptr deletes the window from inside its own destroy handler.
        dialog.reset();
    });
    dialog->close();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(dialog, nullptr);
    // Time passes so that any deferred deletion runs; the main window must stay open through it.
    this->world_.letTimePass(50); // the toolkit's deferred deletion, where there is one
    EXPECT_TRUE(this->world_.mainWindow().isOpen());
}

// Every test above must be listed here for the suite to instantiate.
REGISTER_TYPED_TEST_SUITE_P(WindowContract, AWindowHasTheTitleItWasGivenUntilTheLogicSetsAnother,
                            ControlsReadBackWhatTheyWereGivenAndSet, TheStatusBarHasTwoPanelsAcrossItsWidth,
                            TheUsersActionsReachTheirHandlers, EscapeGoesToTheHandlerAndThenToTheCancelButton,
                            ClosingRunsTheRequestThenTheDestroyHandlerOnce,
                            AClosedWindowTakesNoMoreOfTheUsersActions, ADestroyHandlerMayDeleteItsOwnWindow);

} // namespace sorvane::contract
