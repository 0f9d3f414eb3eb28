// What the version name decides, in one table: how the member page is read
// and how the result files are named. Start-up looks the name up once and
// hands the whole profile on; nothing later compares version names again.
#pragma once

#include "extract/MemberLists.h"

#include <string>
#include <string_view>

namespace sorvane::extract {

// The group part of the per-group result file names.
enum class FileNaming {
    NameAndNumber, // group name + "群(" + number + ")"
    NumberOnly,    // number + "群"
};

struct VersionProfile {
    std::string name; // the version name, as start-up put it into Text3
    ReadingVariant variant = ReadingVariant::Other;
    FileNaming naming = FileNaming::NameAndNumber;
};

// The profile for a version name, by exact, case-sensitive comparison:
//   "Windows XP", "Windows Vista"  XpVista, name and number
//   "Windows 7"                    Win7,    number only
//   "Windows 8"                    Other,   number only
//   every other name ("" too)      Other,   name and number
VersionProfile ProfileFor(std::string_view versionName);

} // namespace sorvane::extract
