/*
 * Turns each Help menu item into a shell open or an About box call. maker_ is a copy of the
 * settings' addresses, and openMakerPage picks one of its fields through a member pointer.
 */
#include "about/HelpMenu.h"

#include "common/Paths.h"

#include <utility>

namespace sorvane::about {

HelpMenu::HelpMenu(platform::IUi& ui, platform::IShell& shell, platform::IRegistry& registry,
                   std::string programFolder, const common::ProgramSettings& settings)
    : shell_(shell), programFolder_(std::move(programFolder)), maker_(settings.maker),
      about_(ui, shell, registry, settings) {}

void HelpMenu::content() {
    // The help file's path is the program folder joined with "/help.chm", not the results folder.
    shell_.open(common::plainJoin(programFolder_, "/help.chm"), platform::ShowCommand::Normal);
}

void HelpMenu::openMakerPage(std::string common::MakerAddresses::*page) {
    // page names a member, for example &common::MakerAddresses::siteAddress, and the text it holds
    // in maker_ is opened.
    shell_.open(maker_.*page, platform::ShowCommand::Hidden);
}

void HelpMenu::about() {
    about_.show();
}

void HelpMenu::closeAbout() {
    about_.close();
}

} // namespace sorvane::about
