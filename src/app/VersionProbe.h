// The version name the program reads the group page by. Start-up looks it up
// in the version table (extract/VersionProfile.h) once and keeps the profile
// in Text3; later steps use the profile, not the name.
#pragma once

#include "platform/VersionRecord.h"

#include <string>

namespace sorvane::app {

// SystemVer (a kept name) returns the system's version NAME, never a number:
// it queries the version record and gives one of the fixed version names,
// "未知系统版本" for an unknown platform, or the empty text. The query's own result is not looked at: the
// record is zero-filled first, so a failed query reads as platform 0 ("Windows 32s").
std::string SystemVer(platform::IVersionSource& source);

} // namespace sorvane::app
