// A window of the fake platform: records its make-up (look, title, controls
// by name, menus) and acts like the user on it (menu clicks, the close box,
// the pointer on the window's own surface).
//
// The client area is the outer size less the frame: kFrameWidth twips in
// width and kFrameHeight (frame, title bar and menu bar) in height. For the
// main window's 15105 x 8685 that is 14985 x 8160; its 375-high status bar
// then stands at 0, 7785, 14985 x 375.
#pragma once

#include "fake/EventLog.h"
#include "fake/FakeBrowser.h"
#include "fake/FakeComboBox.h"
#include "fake/FakeControls.h"
#include "platform/Window.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sorvane::fake {

class FakeUi;

class FakeWindow final : public platform::IWindow {
public:
    static constexpr int kFrameWidth = 120;
    static constexpr int kFrameHeight = 525;

    FakeWindow(FakeUi* ui, EventLog& log, const platform::WindowLook& look);
    ~FakeWindow() override;
    FakeWindow(const FakeWindow&) = delete;
    FakeWindow& operator=(const FakeWindow&) = delete;

    // platform::IWindow. Adding a second control of the same name throws
    // std::logic_error.
    std::string title() const override { return title_; }
    void setTitle(const std::string& title) override;
    platform::ILabel& addLabel(const std::string& name, const platform::Rect& r, const std::string& text,
                               platform::TextColour colour) override;
    platform::IComboBox& addComboBox(const std::string& name, const platform::Rect& r) override;
    platform::IPicture& addPicture(const std::string& name, const platform::Rect& r,
                                   platform::Image picture) override;
    platform::IButton& addButton(const std::string& name, const platform::Rect& r, const std::string& caption,
                                 platform::ButtonRole role) override;
    platform::IControl& addSeparator(const std::string& name, const platform::Rect& r) override;
    platform::IBrowser& addBrowser(const std::string& name, const platform::Rect& r) override;
    platform::IStatusBar& addStatusBar(const std::string& name, int heightTwips) override;
    platform::IProgressBar& addProgressBar(const std::string& name, const platform::Rect& r) override;
    void setMenus(const std::vector<platform::Menu>& menus,
                  std::function<void(const std::string& itemName)> onItem) override;
    void show() override;
    void raise() override;
    // Runs the close-request handler, marks the window closed, then runs the
    // destroy handler. Does nothing on a closed window or while closing.
    void close() override;
    bool isOpen() const override { return open_; }
    void onCloseRequest(std::function<void()> handler) override { onCloseRequest_ = std::move(handler); }
    void onDestroy(std::function<void()> handler) override { onDestroy_ = std::move(handler); }
    void onSurfaceMouseMove(std::function<void()> handler) override { onSurfaceMove_ = std::move(handler); }
    void onEscapeKey(std::function<bool()> handler) override { onEscape_ = std::move(handler); }

    // Make-up, for the test to check.
    const platform::WindowLook& look() const { return look_; }
    int clientWidth() const { return look_.outerWidth - kFrameWidth; }
    int clientHeight() const { return look_.outerHeight - kFrameHeight; }
    bool shown() const { return shown_; }
    int raiseCount() const { return raises_; }
    const std::vector<platform::Menu>& menus() const { return menus_; }
    // Control names in the order they were added (the status bar included).
    const std::vector<std::string>& controlNames() const { return order_; }
    bool has(const std::string& name) const;

    // Controls by name; each throws std::out_of_range when there is no such
    // control or it is of another kind.
    platform::IControl& control(const std::string& name) const;
    FakeLabel& label(const std::string& name) const;
    FakeComboBox& combo(const std::string& name) const;
    FakePicture& picture(const std::string& name) const;
    FakeButton& button(const std::string& name) const;
    FakeSeparator& separator(const std::string& name) const;
    FakeProgressBar& progressBar(const std::string& name) const;
    FakeBrowser& browser(const std::string& name) const;
    // The window's only control of that kind; throws unless exactly one.
    FakeBrowser& browser() const;
    FakeProgressBar& progressBar() const;
    FakeStatusBar& statusBar() const;

    // The user's actions. On a closed window they reach no handler, nor do
    // those on its controls.
    // Chooses a menu item by name; throws std::out_of_range for a name that
    // no menu holds (or a separator), so a typo cannot pass silently.
    void clickMenu(const std::string& itemName);
    // The title-bar close box: the same sequence as close().
    void requestClose();
    void moveMouseOverSurface();
    // Escape pressed: the escape handler first; a key it leaves clicks the
    // default-and-cancel button, if the window has one. Returns whether the
    // window used the key.
    bool pressEscape();

private:
    friend class FakeUi;
    template <typename Control, typename... Args> Control& add(const std::string& name, Args&&... args);
    template <typename Control> Control& find(const std::string& name, const char* kind) const;
    template <typename Control> Control& only(const char* kind) const;

    FakeUi* ui_;
    EventLog& log_;
    platform::WindowLook look_;
    std::string title_;
    std::map<std::string, std::unique_ptr<platform::IControl>> controls_;
    std::unique_ptr<FakeStatusBar> statusBar_;
    std::vector<std::string> order_;
    std::vector<platform::Menu> menus_;
    std::function<void(const std::string&)> onMenuItem_;
    std::function<void()> onCloseRequest_;
    std::function<void()> onDestroy_;
    std::function<void()> onSurfaceMove_;
    std::function<bool()> onEscape_;
    FakeButton* defaultButton_ = nullptr;
    bool open_ = true;
    // open_, shared with the controls.
    std::shared_ptr<bool> openFlag_ = std::make_shared<bool>(true);
    bool closing_ = false;
    bool shown_ = false;
    int raises_ = 0;
};

} // namespace sorvane::fake
