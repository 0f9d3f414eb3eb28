// The version name the program reads the group page by. Start-up stores it in
// the hidden box Text3; every later choice compares that text with fixed names.
#pragma once

#include "platform/VersionRecord.h"

#include <string>

namespace sorvane::app {

// Queries the version record and names the system: one of the fixed version
// names, "未知系统版本" for an unknown platform, or the empty text. The
// query's own result is not looked at: the record is zero-filled first, so a
// failed query reads as platform 0 ("Windows 32s").
std::string SystemVer(platform::IVersionSource& source);

} // namespace sorvane::app
