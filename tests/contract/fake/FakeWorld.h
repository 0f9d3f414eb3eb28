// The contract suites' world on the fake platform: its user interface on the
// virtual clock, one shown main window, and the user's actions done the way
// the fake offers them.
#pragma once

#include "contract/Page.h"
#include "fake/FakeBrowser.h"
#include "fake/FakeComboBox.h"
#include "fake/FakeUi.h"
#include "fake/FakeWindow.h"

#include <functional>
#include <memory>
#include <string>

namespace sorvane::contract {

class FakeWorld {
public:
    FakeWorld() : ui_(log_) {}

    // The fake needs nothing from the machine.
    static bool ready() { return true; }

    platform::IUi& ui() { return ui_; }
    // Created and shown on first use.
    platform::IWindow& mainWindow() {
        if (!main_) {
            main_ = openWindow(mainLook());
        }
        return *main_;
    }
    std::unique_ptr<platform::IWindow> openWindow(const platform::WindowLook& look) {
        auto window = ui_.createWindow(look);
        window->show();
        return window;
    }
    static platform::WindowLook mainLook() {
        platform::WindowLook look;
        look.title = "Sorvane";
        look.outerWidth = 15105;
        look.outerHeight = 8685;
        return look;
    }

    // Runs events (on virtual time) until done() holds or maxMs have passed.
    bool runUntil(const std::function<bool()>& done, long long maxMs) { return ui_.runUntil(done, maxMs); }
    void letTimePass(long long ms) { ui_.advance(ms); }

    // The user at a combo box.
    void typeChar(platform::IComboBox& box, char32_t c) { fakeOf(box).typeChar(c); }
    void typeText(platform::IComboBox& box, const std::string& utf8) { fakeOf(box).typeText(utf8); }
    void setClipboard(const std::string& utf8) { clipboard_ = utf8; }
    // Ctrl+V, offered to the key filter first.
    void pressCtrlV(platform::IComboBox& box) {
        fakeOf(box).setClipboard(clipboard_);
        fakeOf(box).typeChar(fake::FakeComboBox::kCtrlV);
    }
    // Pasting by the context menu: no key reaches the filter.
    void pasteByMenu(platform::IComboBox& box) { fakeOf(box).paste(clipboard_); }
    void chooseListItem(platform::IComboBox& box, int index) { fakeOf(box).chooseListItem(index); }

    // The user at a window.
    void pressEscape(platform::IWindow& window) { fakeOf(window).pressEscape(); }
    void clickCloseBox(platform::IWindow& window) { fakeOf(window).requestClose(); }
    void chooseMenuItem(platform::IWindow& window, const platform::Menu&, const platform::MenuItem& item) {
        fakeOf(window).clickMenu(item.name);
    }
    void moveMouseOverSurface(platform::IWindow& window) { fakeOf(window).moveMouseOverSurface(); }
    void clickLabel(platform::ILabel& label) { static_cast<fake::FakeLabel&>(label).click(); }
    void clickButton(platform::IButton& button) { static_cast<fake::FakeButton&>(button).click(); }
    void clickPicture(platform::IPicture& picture) { static_cast<fake::FakePicture&>(picture).click(); }
    void movePointerOnto(platform::IPicture& picture) {
        static_cast<fake::FakePicture&>(picture).mouseEnter();
    }

    // Shows the page in a new browser of the main window.
    platform::IDocument* loadPage(const Page& page) {
        auto& browser =
            static_cast<fake::FakeBrowser&>(mainWindow().addBrowser("WebBrowser1", {0, 600, 14985, 7000}));
        fake::FakeDocument& document = browser.loadDocument();
        for (const auto& [id, text] : page.elements) {
            document.setElement(id, text);
        }
        document.setBodyText(page.bodyText);
        document.setScrollHeight(page.heightPx);
        document.setTables(page.tables);
        if (page.unreadableCell) {
            const auto& at = *page.unreadableCell;
            document.makeCellUnreadable(at[0], at[1], at[2]);
        }
        browser.completeDocument(true, "file:///page.html");
        return browser.document();
    }

private:
    static fake::FakeComboBox& fakeOf(platform::IComboBox& box) {
        return static_cast<fake::FakeComboBox&>(box);
    }
    static fake::FakeWindow& fakeOf(platform::IWindow& window) {
        return static_cast<fake::FakeWindow&>(window);
    }

    fake::EventLog log_;
    fake::FakeUi ui_;
    std::unique_ptr<platform::IWindow> main_;
    std::string clipboard_;
};

} // namespace sorvane::contract
