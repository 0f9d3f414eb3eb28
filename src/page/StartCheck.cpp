#include "page/StartCheck.h"

#include "common/Text.h"

namespace sorvane::page {

using common::contains;

StartCheck CheckStart(std::string_view url, std::string_view number) {
    if (!contains(url, "member.html#gid")) {
        return StartCheck::NotLoggedIn;
    }
    if (number.empty()) {
        return StartCheck::NoGroupNumber;
    }
    // A plain substring test, deliberately: the number need not stand alone.
    if (contains(url, number) && contains(url, "member")) {
        return StartCheck::GroupShown;
    }
    return StartCheck::OpenGroupPage;
}

} // namespace sorvane::page
