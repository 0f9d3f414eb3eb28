// The history of groups started: three drop-down lists (numbers, names,
// member counts) that move in step, newest first, at most 20 entries, saved
// as the group list on close (page/GroupListFile.h reads and writes it).
#pragma once

#include "platform/Controls.h"

#include <functional>

namespace sorvane::page {

inline constexpr int kHistoryCap = 20;

// Puts the number box's text, with the name and count boxes' texts, at the
// top of the three lists. The entry found for the number leaves all three
// lists at its position, so every saved line pairs the right name, number
// and member count. An empty number adds nothing. One entry at most leaves
// each list per update, past the cap. pump runs once per entry passed while
// searching (the window stays responsive on a long list).
void HistoryUpdate(platform::IComboBox& numbers, platform::IComboBox& names, platform::IComboBox& counts,
                   const std::function<void()>& pump);

} // namespace sorvane::page
