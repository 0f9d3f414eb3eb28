// The member count as the page writes it, read from each of the three texts
// that carry it. They follow different rules on purpose, so they stand side
// by side here: the group title's count fills the hidden count box as the
// page shows it; the body text's count and the number element's count are
// whole numbers for the scroll wait and the stated count
// (extract/StatedMemberCount.h). Pure functions over untrusted page texts:
// any length, any character; none of them throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sorvane::extract {

// The words the page writes before its member count.
inline constexpr std::string_view kMemberCountWords = "群成员人数";

// The group title's count ("groupMemberTit": "群成员人数: " count "/"
// capacity): what follows the words and ": " (up to their next occurrence),
// cut at the first "/", as text. Without the words and ": ", or without a
// text, "".
std::string MemberCountFromGroupTitle(const std::optional<std::string>& titleText);

// The count in the page's body text: found after the first "群成员人数", read
// from the 20 characters that follow the words and the two characters after
// them (the page writes ": " there), up to the first "/"; blanks around it
// are allowed. A count with a fraction is rounded to the nearest whole
// number, halves to even. Nothing when there is no text, no such words, no
// number there, or a count outside the 32-bit range.
std::optional<std::int32_t> MemberCountFromBodyText(const std::optional<std::string>& bodyText);

// The text of "groupMemberNum" as a count: digits alone, with blanks and
// line breaks around them. Nothing for any other text, or a count beyond
// 32 bits.
std::optional<std::int32_t> MemberCountFromNumberText(const std::optional<std::string>& text);

} // namespace sorvane::extract
