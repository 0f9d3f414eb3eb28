#pragma once

#include <string>
#include <string_view>

namespace sorvane::wx {

// The program's line break in a message is CR alone; the toolkit's is LF.
// CR LF counts as one break.
std::string messageLineBreaks(std::string_view text);

} // namespace sorvane::wx
