// The program's name and version as the About box shows them.
#pragma once

#include <string>

namespace sorvane::about {

inline constexpr const char* kAppTitle = "Sorvane";

inline constexpr int kVersionMajor = 8;
inline constexpr int kVersionMinor = 5;
inline constexpr int kVersionRevision = 0;

// major.minor.revision in plain decimal, no leading zeros: "8.5.0".
std::string versionText();

} // namespace sorvane::about
