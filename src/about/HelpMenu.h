// The actions of the main window's Help menu ("帮助(H)").
#pragma once

#include "about/AboutBox.h"

#include <string>

namespace sorvane::about {

class HelpMenu {
public:
    // programFolder: the folder of the executable, which holds help.chm (not
    // the results folder, which the rest of the program calls appFolder).
    // settings: the maker's pages the items open, and what the About box shows.
    HelpMenu(platform::IUi& ui, platform::IShell& shell, platform::IRegistry& registry,
             std::string programFolder, const common::ProgramSettings& settings);

    // The Help items (their captions and names are the menu table's, in
    // app/Form1Menus.cpp). What is opened is not checked: a missing help file
    // or browser gives no message.

    // "content": the help file beside the program, shown normally.
    void content();
    // "MenuContact", "MenuSubscribe", "MenuSoft", "mnuwebsite": one of the
    // maker's pages, opened hidden (the browser shows itself anyway).
    void openMakerPage(std::string common::MakerAddresses::*page);
    // "About": shows the About box, or brings the open one forward.
    void about();

    // Closes the About box if it is open; the main window calls this when it
    // is destroyed.
    void closeAbout();

    AboutBox& aboutBox() { return about_; }

private:
    platform::IShell& shell_;
    std::string programFolder_;
    common::MakerAddresses maker_;
    AboutBox about_;
};

} // namespace sorvane::about
