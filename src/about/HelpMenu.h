// The actions of the main window's Help menu ("帮助(H)").
#pragma once

#include "about/AboutBox.h"

#include <string>

namespace sorvane::about {

class HelpMenu {
public:
    // appFolder: the folder of the executable, which holds help.chm.
    HelpMenu(platform::IUi& ui, platform::IShell& shell, platform::IRegistry& registry,
             std::string appFolder);

    // Runs the Help item of this name ("content", "MenuContact",
    // "MenuSubscribe", "MenuSoft", "mnuwebsite", "About"). Returns false, doing
    // nothing, for any other name. What is opened is not checked: a missing
    // help file or browser gives no message.
    bool handle(const std::string& itemName);

    // Closes the About box if it is open; the main window calls this when it
    // is destroyed.
    void closeAbout();

    AboutBox& aboutBox() { return about_; }

private:
    platform::IShell& shell_;
    std::string appFolder_;
    AboutBox about_;
};

} // namespace sorvane::about
