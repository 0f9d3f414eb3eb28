#pragma once

#include "extract/MemberLists.h"

#include <string_view>

namespace sorvane::extract {

// The reading variant for a version name (the text of Text3), by exact,
// case-sensitive comparison: "Windows XP" and "Windows Vista" read as
// XpVista, "Windows 7" as Win7, every other name ("Windows 8", "", ...) as
// Other.
ReadingVariant VariantFor(std::string_view versionName);

} // namespace sorvane::extract
