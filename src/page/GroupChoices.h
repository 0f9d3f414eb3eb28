// The groups a batch extraction offers: the saved group history and the
// groups the page's own group list shows, each group once.
#pragma once

#include "platform/GroupChoiceDialog.h"

#include <string_view>
#include <vector>

namespace sorvane::page {

// The groups of the page's group list ("我的群") as the page's text shows
// them while the list is open: a line with the group's name, then a line
// "群号 <number> · <count>人". Nothing when the list is not shown.
std::vector<platform::GroupChoiceEntry> GroupsFromPageText(std::string_view bodyText);

// The history first, in its order, then the page's groups it does not hold.
// A group appears once, under its first entry. Only numbers of decimal
// digits are offered: the number goes into the address the batch opens, so
// a text from the page can never change more than the group it names.
std::vector<platform::GroupChoiceEntry>
GroupChoiceList(const std::vector<platform::GroupChoiceEntry>& history,
                const std::vector<platform::GroupChoiceEntry>& onPage);

} // namespace sorvane::page
