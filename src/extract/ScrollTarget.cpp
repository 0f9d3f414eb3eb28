/*
 * Turns the member count found in the page text into the number of scroll steps to wait for,
 * passing on the absence of a count unchanged.
 */
#include "extract/ScrollTarget.h"

#include "extract/MemberCountText.h"

namespace sorvane::extract {

std::optional<std::int32_t> ScrollTargetFromBodyText(const std::optional<std::string>& bodyText) {
    const std::optional<std::int32_t> n = MemberCountFromBodyText(bodyText);
    if (!n) {
        return std::nullopt;
    }
    return ScrollTargetFor(*n);
}

std::int32_t ScrollTargetFor(std::int32_t memberCount) {
    // For example, 37 members give 3 + 1 = 4 steps, and 0 to 9 members give 1 step.
    return memberCount / 10 + 1;
}

} // namespace sorvane::extract
