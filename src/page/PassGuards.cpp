#include "page/PassGuards.h"

#include "common/Text.h"

namespace sorvane::page {

using common::contains;

PassGuard CheckPassGuards(std::string_view url, std::string_view number) {
    if (!contains(url, "member.html")) {
        return PassGuard::NoMemberPage;
    }
    if (number.empty()) {
        return PassGuard::NoGroupNumber;
    }
    // A plain substring test, deliberately: the number need not stand alone.
    if (!contains(url, number)) {
        return PassGuard::OtherGroupsPage;
    }
    return PassGuard::Passed;
}

} // namespace sorvane::page
