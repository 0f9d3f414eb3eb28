#pragma once

#include <string>

namespace sorvane::posix {

// The real folder of the running executable (from /proc/self/exe), without a
// trailing "/" unless it is the root. Empty when it cannot be found.
std::string executableFolder();

} // namespace sorvane::posix
