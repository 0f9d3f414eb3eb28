// The community's newer member-management page: a paged table at an address
// with "#/member-manage/". The program does not read that form of the page;
// the start command sends the user back to the group choice instead.
#pragma once

#include <string_view>

namespace sorvane::page {

// Whether the address is the newer member-management page (a plain
// substring test, like every other test of the address).
bool IsNewerMemberPage(std::string_view url);

} // namespace sorvane::page
