/*
 * Implements a platform window in memory for tests. Each add call builds a named fake control,
 * hands it the window's shared open flag and logs its creation; typed lookups find it again by
 * name or by kind. The status bar is held apart from the other controls but shares their name
 * space and creation order. User actions are logged first and reach the handlers that the code
 * under test registered only while the window is open.
 */
#include "fake/FakeWindow.h"

#include "fake/FakeUi.h"

#include <stdexcept>

namespace sorvane::fake {

namespace {
// Runs a copy so that a handler which replaces or clears its own slot while running does not
// destroy the function being executed.
void run(const std::function<void()>& handler) {
    if (handler) {
        auto copy = handler;
        copy();
    }
}
} // namespace

FakeWindow::FakeWindow(FakeUi* ui, EventLog& log, const platform::WindowLook& look)
    : ui_(ui), log_(log), look_(look), title_(look.title) {
    log_.add("window", "create", title_);
}

// Only a window that was made by a FakeUi tells it that the window is gone; one made with a null
// ui leaves nothing to update.
FakeWindow::~FakeWindow() {
    if (ui_ != nullptr)
        ui_->forgetWindow(this);
}

void FakeWindow::setTitle(const std::string& title) {
    title_ = title;
    log_.add("window", "setTitle", title);
}

template <typename Control, typename... Args>
Control& FakeWindow::add(const std::string& name, Args&&... args) {
    // Checked before the control is built, so a duplicate name leaves controls_, order_ and the
    // log untouched; has() also covers the status bar's name.
    if (has(name))
        throw std::logic_error("window " + title_ + ": a second control named " + name);
    auto control = std::make_unique<Control>(name, log_, std::forward<Args>(args)...);
    Control& ref = *control;
    // The control holds the same shared flag that close() clears, so after the window closes its
    // controls know to reach no handler.
    ref.attachToWindow(openFlag_);
    controls_.emplace(name, std::move(control));
    order_.push_back(name);
    log_.add(name, "create");
    return ref;
}

platform::ILabel& FakeWindow::addLabel(const std::string& name, const platform::Rect& r,
                                       const std::string& text, platform::TextColour colour) {
    return add<FakeLabel>(name, r, text, colour);
}

platform::IComboBox& FakeWindow::addComboBox(const std::string& name, const platform::Rect& r) {
    return add<FakeComboBox>(name, r);
}

platform::IPicture& FakeWindow::addPicture(const std::string& name, const platform::Rect& r,
                                           platform::Image picture) {
    return add<FakePicture>(name, r, picture);
}

platform::IButton& FakeWindow::addButton(const std::string& name, const platform::Rect& r,
                                         const std::string& caption, platform::ButtonRole role) {
    FakeButton& button = add<FakeButton>(name, r, caption, role);
    // Only a DefaultAndCancel button becomes the escape target; adding a second one replaces the
    // first, and a button of any other role leaves the target unchanged.
    if (role == platform::ButtonRole::DefaultAndCancel)
        defaultButton_ = &button;
    return button;
}

platform::IControl& FakeWindow::addSeparator(const std::string& name, const platform::Rect& r) {
    return add<FakeSeparator>(name, r);
}

platform::IBrowser& FakeWindow::addBrowser(const std::string& name, const platform::Rect& r) {
    FakeBrowser& browser = add<FakeBrowser>(name, r);
    // Through the window, which learns when the clock is gone.
    browser.setReadClock([this](long long ms) {
        if (ui_ != nullptr)
            ui_->passTimeInsideRead(ms);
    });
    return browser;
}

platform::IProgressBar& FakeWindow::addProgressBar(const std::string& name, const platform::Rect& r) {
    return add<FakeProgressBar>(name, r);
}

platform::IStatusBar& FakeWindow::addStatusBar(const std::string& name, int heightTwips) {
    // The status bar lives outside controls_, so a duplicate check must look at both. Only one is
    // allowed even under a different name.
    if (has(name) || statusBar_)
        throw std::logic_error("window " + title_ + ": a second status bar " + name);
    // Built from the client size rather than the outer size, so its place depends on kFrameWidth
    // and kFrameHeight.
    statusBar_ = std::make_unique<FakeStatusBar>(name, log_, clientWidth(), clientHeight(), heightTwips);
    order_.push_back(name);
    log_.add(name, "create");
    return *statusBar_;
}

void FakeWindow::setMenus(const std::vector<platform::Menu>& menus,
                          std::function<void(const std::string& itemName)> onItem) {
    menus_ = menus;
    onMenuItem_ = std::move(onItem);
    log_.add("window", "setMenus", title_);
}

void FakeWindow::show() {
    shown_ = true;
    log_.add("window", "show", title_);
}

void FakeWindow::raise() {
    ++raises_;
    log_.add("window", "raise", title_);
}

void FakeWindow::close() {
    // A close-request handler that calls close() again returns here, so the sequence runs once and
    // logs one destroy.
    if (!open_ || closing_)
        return;
    closing_ = true;
    log_.add("window", "closeRequest", title_);
    run(onCloseRequest_);
    // Cleared only after the close-request handler, which still sees an open window and working
    // controls.
    open_ = false;
    *openFlag_ = false;
    shown_ = false;
    closing_ = false;
    log_.add("window", "destroy", title_);
    // Last: the destroy handler may delete this window (a dialog whose owner
    // drops it once it is gone).
    run(onDestroy_);
}

bool FakeWindow::has(const std::string& name) const {
    // Also matches the status bar's name, so no control can take it.
    return controls_.count(name) != 0 || (statusBar_ && statusBar_->name() == name);
}

template <typename Control> Control& FakeWindow::find(const std::string& name, const char* kind) const {
    const auto found = controls_.find(name);
    if (found == controls_.end())
        throw std::out_of_range("window " + title_ + " has no control " + name);
    // Asked for IControl, any control matches; asked for a concrete fake, a control of another
    // kind throws instead of being returned.
    auto* control = dynamic_cast<Control*>(found->second.get());
    if (control == nullptr)
        throw std::out_of_range("window " + title_ + ": control " + name + " is not a " + kind);
    return *control;
}

template <typename Control> Control& FakeWindow::only(const char* kind) const {
    Control* match = nullptr;
    // Scans controls_ only, so the status bar is never counted; two matches throw at once rather
    // than returning the first in name order.
    for (const auto& [name, control] : controls_) {
        if (auto* typed = dynamic_cast<Control*>(control.get())) {
            if (match != nullptr)
                throw std::out_of_range("window " + title_ + " has more than one " + kind);
            match = typed;
        }
    }
    if (match == nullptr)
        throw std::out_of_range("window " + title_ + " has no " + kind);
    return *match;
}

platform::IControl& FakeWindow::control(const std::string& name) const {
    return find<platform::IControl>(name, "control");
}
FakeLabel& FakeWindow::label(const std::string& name) const {
    return find<FakeLabel>(name, "label");
}
FakeComboBox& FakeWindow::combo(const std::string& name) const {
    return find<FakeComboBox>(name, "combo box");
}
FakePicture& FakeWindow::picture(const std::string& name) const {
    return find<FakePicture>(name, "picture");
}
FakeButton& FakeWindow::button(const std::string& name) const {
    return find<FakeButton>(name, "button");
}
FakeSeparator& FakeWindow::separator(const std::string& name) const {
    return find<FakeSeparator>(name, "separator");
}
FakeProgressBar& FakeWindow::progressBar(const std::string& name) const {
    return find<FakeProgressBar>(name, "progress bar");
}
FakeBrowser& FakeWindow::browser(const std::string& name) const {
    return find<FakeBrowser>(name, "browser");
}
FakeBrowser& FakeWindow::browser() const {
    return only<FakeBrowser>("browser");
}
FakeProgressBar& FakeWindow::progressBar() const {
    return only<FakeProgressBar>("progress bar");
}

FakeStatusBar& FakeWindow::statusBar() const {
    if (!statusBar_)
        throw std::out_of_range("window " + title_ + " has no status bar");
    return *statusBar_;
}

void FakeWindow::clickMenu(const std::string& itemName) {
    for (const platform::Menu& menu : menus_) {
        for (const platform::MenuItem& item : menu.items) {
            // An empty name never matches, not even an item whose name is empty, so clickMenu("")
            // always throws.
            if (!item.separator && !itemName.empty() && item.name == itemName) {
                log_.add("menu", "click", itemName);
                // On a closed window the click is still logged and counted as found, but no
                // handler runs.
                if (open_ && onMenuItem_) {
                    // A copy, so a handler that calls setMenus and replaces onMenuItem_ keeps
                    // running; the return right after it keeps the loop off the replaced menus_.
                    auto handler = onMenuItem_;
                    handler(itemName);
                }
                return;
            }
        }
    }
    throw std::out_of_range("window " + title_ + " has no menu item " + itemName);
}

void FakeWindow::requestClose() {
    close();
}

bool FakeWindow::pressEscape() {
    // Logged before the open check, so a key pressed on a closed window still shows in the log.
    log_.add("window", "escape", title_);
    if (!open_)
        return false;
    if (onEscape_) {
        auto handler = onEscape_;
        // A handler returning true consumes the key and the cancel button is not clicked; false
        // falls through to it.
        if (handler())
            return true;
    }
    // As on the real window, a key the handler leaves goes to the window's
    // cancel button.
    if (defaultButton_ != nullptr) {
        defaultButton_->click();
        return true;
    }
    return false;
}

void FakeWindow::moveMouseOverSurface() {
    // The move is logged even on a closed window; only the handler depends on open_.
    log_.add("window", "surfaceMouseMove", title_);
    if (open_)
        run(onSurfaceMove_);
}

} // namespace sorvane::fake
