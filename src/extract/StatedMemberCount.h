// The member count the page states for its group: the one place the
// program asks for it, so the scroll wait, the short-list question and the
// completion notice all use the same number. Today it comes from the page's
// text after "群成员人数" (extract/ScrollTarget.h); another place the page
// states it belongs in here too.
#pragma once

#include "platform/Browser.h"
#include "platform/PageRead.h"

#include <cstdint>

namespace sorvane::extract {

// A value: the count the page states. Not there: the page states none (no
// such words, no number after them, no body). A failure: the page could not
// be read, which never means "states none"; the caller writes nothing.
platform::PageRead<std::int32_t> StatedMemberCount(platform::IDocument& document);

} // namespace sorvane::extract
