// The member count the group's page states, from wherever the page keeps it.
#pragma once

#include "platform/Browser.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sorvane::extract {

// The number alone that the member title bar keeps in "groupMemberNum": its
// text with blanks and line breaks around it, digits only. Nothing for any
// other text, or a count beyond 32 bits.
std::optional<std::int32_t> MemberCountFromNumberText(const std::optional<std::string>& text);

// The stated member count: the count after "群成员人数" in the page's text
// (extract/ScrollTarget.h) where there is one; else the whole number in the
// element "groupMemberNum". Not there when the page states neither. The
// element is asked for only when the text holds no count; a failed read of
// it is the failure, never "no count".
platform::PageRead<std::int32_t> ReadStatedMemberCount(platform::IDocument& document,
                                                       const std::optional<std::string>& bodyText);

} // namespace sorvane::extract
