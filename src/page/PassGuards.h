// The guards an armed extraction pass tests on every tick before it reads
// the page: plain substring tests on the address, as they always were.
#pragma once

#include <string_view>

namespace sorvane::page {

// Which guard held the pass back, or Passed.
enum class PassGuard {
    Passed,
    NoMemberPage,    // the address holds no "member.html"
    NoGroupNumber,   // the number box is empty
    OtherGroupsPage, // the address does not hold the number in the box
};

// NoMemberPage, NoGroupNumber, OtherGroupsPage in this order; Passed when
// the address holds "member.html" and the number (23 passes for 123).
PassGuard CheckPassGuards(std::string_view url, std::string_view number);

} // namespace sorvane::page
