#include "about/HelpMenu.h"

#include "Settings.h"
#include "common/Paths.h"

#include <string_view>
#include <utility>

namespace sorvane::about {

namespace {

struct PageItem {
    std::string_view itemName;
    const char* url;
};

// The maker's pages open hidden: the browser shows itself anyway.
constexpr PageItem kPageItems[] = {
    {"MenuContact", settings::kContactPageUrl},
    {"MenuSubscribe", settings::kSubscribePageUrl},
    {"MenuSoft", settings::kSoftwarePageUrl},
    {"mnuwebsite", settings::kWebsiteUrl},
};

} // namespace

HelpMenu::HelpMenu(platform::IUi& ui, platform::IShell& shell, platform::IRegistry& registry,
                   std::string appFolder)
    : shell_(shell), appFolder_(std::move(appFolder)), about_(ui, shell, registry) {}

bool HelpMenu::handle(const std::string& itemName) {
    if (itemName == "content") {
        shell_.open(common::plainJoin(appFolder_, "/help.chm"), platform::ShowCommand::Normal);
        return true;
    }
    for (const PageItem& item : kPageItems) {
        if (itemName == item.itemName) {
            shell_.open(item.url, platform::ShowCommand::Hidden);
            return true;
        }
    }
    if (itemName == "About") {
        about_.show();
        return true;
    }
    return false;
}

void HelpMenu::closeAbout() {
    about_.close();
}

} // namespace sorvane::about
