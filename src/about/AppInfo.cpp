/*
 * Joins the version's major, minor and revision numbers with dots.
 */
#include "about/AppInfo.h"

namespace sorvane::about {

std::string versionText(const common::ProgramVersion& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.revision);
}

} // namespace sorvane::about
