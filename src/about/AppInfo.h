// The program's name and version as the About box shows them.
#pragma once

#include "common/ProgramSettings.h"
#include "common/ProgramTexts.h"

#include <string>

namespace sorvane::about {

using common::kAppTitle;

// major.minor.revision in plain decimal, no leading zeros: "8.5.0".
std::string versionText(const common::ProgramVersion& version);

} // namespace sorvane::about
