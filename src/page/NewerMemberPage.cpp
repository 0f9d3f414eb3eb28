/*
 * Tests an address for the newer member page by substring.
 */
#include "page/NewerMemberPage.h"

#include "common/Text.h"

namespace sorvane::page {

bool IsNewerMemberPage(std::string_view url) {
    return common::contains(url, "#/member-manage/");
}

} // namespace sorvane::page
