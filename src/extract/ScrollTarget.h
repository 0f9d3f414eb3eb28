#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sorvane::extract {

// How many scroll steps the extraction waits for, from the page's text: the
// member count n found after the first "群成员人数" gives n / 10 + 1
// (integer division, truncating toward zero). Nothing, and so no wait, when
// there is no text, no such words, or no number there.
//
// The count is read from the 20 characters that follow the words and the two
// characters after them (the page writes "群成员人数: " before it), up to
// the first "/"; blanks around it are allowed. A count with a fraction is
// rounded to the nearest whole number, halves to even. A negative count gives
// a target of 1 or less, which needs no step. A count outside the 32-bit
// range counts as no number, as the 32-bit target cannot hold it.
std::optional<std::int32_t> ScrollTargetFromBodyText(const std::optional<std::string>& bodyText);

// The target for a member count n: n / 10 + 1.
std::int32_t ScrollTargetFor(std::int32_t memberCount);

// The member count n itself, read the same way (nothing where the target is
// nothing); the scroll wait compares the rows on the page with it.
std::optional<std::int32_t> MemberCountFromBodyText(const std::optional<std::string>& bodyText);

} // namespace sorvane::extract
