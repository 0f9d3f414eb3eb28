#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sorvane::extract {

// How many scroll steps the extraction waits for, from the page's text: the
// member count n of the body text (extract/MemberCountText.h,
// MemberCountFromBodyText) gives n / 10 + 1 (integer division, truncating
// toward zero). Nothing, and so no wait, when the text states no count. A
// negative count gives a target of 1 or less, which needs no step.
std::optional<std::int32_t> ScrollTargetFromBodyText(const std::optional<std::string>& bodyText);

// The target for a member count n: n / 10 + 1.
std::int32_t ScrollTargetFor(std::int32_t memberCount);

} // namespace sorvane::extract
