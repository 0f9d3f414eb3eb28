/*
 * Builds and runs the About box: show creates a window from a fixed look, load adds its pictures,
 * labels, separator and buttons, and show then displays it, while a second show on an open box
 * only raises it. The window is owned by window_ and freed only by close() or the next show,
 * because the OK button closes it from inside its own handler. The site label opens its own text
 * as a web address through the shell. The system-information button hands the box's registry,
 * shell and ui to StartSysInfo.
 */
#include "about/AboutBox.h"

#include "about/AppInfo.h"
#include "about/StartSysInfo.h"

#include <string>
#include <utility>

namespace sorvane::about {

namespace {

using platform::ButtonRole;
using platform::Image;
using platform::Rect;
using platform::TextColour;

// The look is the same on every show: a fixed-border, centred dialog with the program icon, no
// maximise or minimise button and no taskbar entry.
platform::WindowLook aboutWindowSpec() {
    platform::WindowLook look;
    look.title = std::string("关于 ") + kAppTitle;
    look.outerWidth = 5835;
    look.outerHeight = 3555;
    look.fixedBorder = true;
    look.maximiseButton = false;
    look.minimiseButton = false;
    look.showInTaskbar = false;
    look.centred = true;
    look.dialog = true;
    look.icon = Image::AppIcon;
    return look;
}

} // namespace

AboutBox::AboutBox(platform::IUi& ui, platform::IShell& shell, platform::IRegistry& registry,
                   common::ProgramSettings settings)
    : ui_(ui), shell_(shell), registry_(registry), settings_(std::move(settings)) {}

// A window that cmdOK closed is still held in window_ but is no longer open, so it counts as
// closed here and show builds a fresh one.
bool AboutBox::isOpen() const {
    return window_ && window_->isOpen();
}

platform::IWindow* AboutBox::window() const {
    return isOpen() ? window_.get() : nullptr;
}

void AboutBox::show() {
    if (isOpen()) {
        window_->raise();
        return;
    }
    // Assigning here frees any earlier, already closed window, at a time when none of its handlers
    // is running.
    window_ = ui_.createWindow(aboutWindowSpec());
    load();
    window_->show();
}

void AboutBox::close() {
    if (isOpen()) {
        window_->close();
    }
    // Called from outside the box (the main window going away), so no
    // handler of this window is running and it can go now.
    window_.reset();
}

void AboutBox::load() {
    platform::IWindow& w = *window_;

    // The program's picture lives in the hidden picIcon; Image1 shows a copy.
    platform::IPicture& picIcon = w.addPicture("picIcon", Rect{4920, 1560, 660, 660}, Image::AppIcon);
    picIcon.setVisible(false);
    platform::IPicture& image1 = w.addPicture("Image1", Rect{240, 480, 735, 615}, Image::None);
    // Image1 takes the hidden picture's image rather than loading one of its own, so both always
    // show the same icon.
    image1.setImage(picIcon.image());

    w.addLabel("lblTitle", Rect{1320, 240, 3885, 480}, std::string("名称： ") + kAppTitle, TextColour::Black);
    w.addLabel("lblVersion", Rect{1320, 600, 3885, 225}, "版本： " + versionText(settings_.version));
    w.addLabel("lblDescription", Rect{1320, 960, 3885, 810}, kDescription, TextColour::Black);
    w.addLabel("Label2", Rect{1320, 1800, 615, 255}, "网站：");

    platform::ILabel& label1 =
        w.addLabel("Label1", Rect{1920, 1800, 2415, 255}, settings_.maker.siteAddress, TextColour::Link);
    label1.setCursor(platform::Cursor::Hand);
    label1.onClick(
        [this, &label1] { shell_.open("http://" + label1.text(), platform::ShowCommand::Hidden); });

    // Across the box, just above the buttons.
    w.addSeparator("Line1", Rect{90, 2400, 5535, 45});

    w.addLabel("lblDisclaimer", Rect{255, 2505, 3630, 825}, kDisclaimer, TextColour::Black);

    platform::IButton& cmdOK =
        w.addButton("cmdOK", Rect{4125, 2505, 1500, 345}, "确定", ButtonRole::DefaultAndCancel);
    // Only closes the window; resetting window_ here would destroy the window while this handler
    // is still running in it.
    cmdOK.onClick([this] { window_->close(); });

    platform::IButton& cmdSysInfo = w.addButton("cmdSysInfo", Rect{4140, 2955, 1485, 345}, "系统信息(&S)...");
    cmdSysInfo.onClick([this] { StartSysInfo(registry_, shell_, ui_); });
}

} // namespace sorvane::about
