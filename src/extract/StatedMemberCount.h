// The member count the page states for its group: the one place the
// program asks for it, so the scroll wait, the short-list question and the
// completion notice all use the same number. It comes from the page's text
// after "群成员人数" (extract/MemberCountText.h); where the text has none, from
// the number alone that today's member title bar keeps in "groupMemberNum".
#pragma once

#include "platform/Browser.h"
#include "platform/PageRead.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sorvane::extract {

// A value: the count the page states. Not there: the page states none (no
// such words or no number after them, no body, and no whole number in
// "groupMemberNum"). A failure: the page could not be read, which never
// means "states none"; the caller writes nothing. The words keep priority:
// the element is asked for only when the text gives no count.
platform::PageRead<std::int32_t> StatedMemberCount(platform::IDocument& document);

} // namespace sorvane::extract
