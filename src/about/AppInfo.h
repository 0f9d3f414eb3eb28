// The program's name and version as the About box shows them.
#pragma once

#include "Settings.h"

#include <string>

namespace sorvane::about {

inline constexpr const char* kAppTitle = "Sorvane";

inline constexpr int kVersionMajor = settings::kVersionMajor;
inline constexpr int kVersionMinor = settings::kVersionMinor;
inline constexpr int kVersionRevision = settings::kVersionRevision;

// major.minor.revision in plain decimal, no leading zeros: "8.5.0".
std::string versionText();

} // namespace sorvane::about
