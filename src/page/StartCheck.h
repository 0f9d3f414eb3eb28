// What the start command (提取) does for the address the browser shows and
// the number in the group number box. Plain substring tests on the address,
// as they always were.
#pragma once

#include <string_view>

namespace sorvane::page {

enum class StartCheck {
    NotLoggedIn,   // the address is no chosen group's member page: ask to log in
    NoGroupNumber, // the number box is empty: ask for a group
    GroupShown,    // the address holds the number: the pass may read the page
    OpenGroupPage, // another page: go to the group page and start over
};

// NotLoggedIn unless the address holds "member.html#gid"; then NoGroupNumber
// for an empty number; then GroupShown when the address holds the number and
// "member" anywhere (23 passes for an address with 123); else OpenGroupPage.
StartCheck CheckStart(std::string_view url, std::string_view number);

} // namespace sorvane::page
