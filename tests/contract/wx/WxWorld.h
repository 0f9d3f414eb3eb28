// The contract suites' world on the wx adapter: a WxUi on the running GTK
// display, one shown main window, and the user's actions done as close to
// the user as the toolkit lets a test come. Keys, the close box, pasting and
// list choices go through GTK as the user's would; clicks, menu choices and
// pointer moves are made-up toolkit events handed to the widget.
#pragma once

#include "contract/Page.h"
#include "platform/Ui.h"
#include "wx/WxUi.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace sorvane::contract {

class WxWorld {
public:
    WxWorld();
    ~WxWorld();
    WxWorld(const WxWorld&) = delete;
    WxWorld& operator=(const WxWorld&) = delete;

    // Whether the toolkit started on a display; the program's main sets it.
    static bool ready() { return ready_; }
    static void setReady(bool ready) { ready_ = ready; }

    platform::IUi& ui() { return ui_; }
    platform::IWindow& mainWindow();
    std::unique_ptr<platform::IWindow> openWindow(const platform::WindowLook& look);
    static platform::WindowLook mainLook();

    // Runs the toolkit's events through the adapter's own wait until done()
    // holds or maxMs have passed on the clock.
    bool runUntil(const std::function<bool()>& done, long long maxMs);
    void letTimePass(long long ms);

    void typeChar(platform::IComboBox& box, char32_t c);
    void typeText(platform::IComboBox& box, const std::string& utf8);
    void setClipboard(const std::string& utf8);
    void pressCtrlV(platform::IComboBox& box);
    void pasteByMenu(platform::IComboBox& box);
    void chooseListItem(platform::IComboBox& box, int index);

    void pressEscape(platform::IWindow& window);
    void clickCloseBox(platform::IWindow& window);
    void chooseMenuItem(platform::IWindow& window, const platform::Menu& menu,
                        const platform::MenuItem& item);
    void moveMouseOverSurface(platform::IWindow& window);
    void clickLabel(platform::ILabel& label);
    void clickButton(platform::IButton& button);
    void clickPicture(platform::IPicture& picture);
    void movePointerOnto(platform::IPicture& picture);

    // Writes the page as an HTML file, loads it in a new browser of the main
    // window and waits until it has loaded; nullptr if it did not.
    platform::IDocument* loadPage(const Page& page);

private:
    // Lets a change the toolkit makes later (a paste) land: waits until the
    // box's text differs from before, or a while.
    void waitForTextChange(platform::IComboBox& box, const std::string& before);

    static bool ready_;
    wx::WxUi ui_;
    std::unique_ptr<platform::IWindow> main_;
    unsigned heartbeat_ = 0;
    std::filesystem::path pageFile_;
};

} // namespace sorvane::contract
