#pragma once

#include <string>
#include <string_view>

namespace sorvane::wx {

// A menu title written "文件(F)" gets its access key marked ("文件(&F)") so
// that Alt+F opens it. A caption that already marks one, or that does not end
// in "(" letter-or-digit ")", stays as it is.
std::string menuTitleWithAccessKey(std::string_view caption);

} // namespace sorvane::wx
