// The result folders under the program's folder that the writers and the
// File-menu commands use, under the names these read best with. The folder
// table itself, with the names on disk, is app/WorkingFolders.h.
#pragma once

#include "app/WorkingFolders.h"

#include <string_view>

namespace sorvane::results::folders {

inline constexpr std::string_view kNumbers = app::folders::kNumbers;
inline constexpr std::string_view kEmail = app::folders::kEmail;
inline constexpr std::string_view kMailSheets = app::folders::kCardSheet;
inline constexpr std::string_view kCards = app::folders::kCard;
inline constexpr std::string_view kNumberSheets = app::folders::kNumberSheet;
inline constexpr std::string_view kOneLine = app::folders::kEmailOneLine;
inline constexpr std::string_view kTemp1 = app::folders::kTemp1;
inline constexpr std::string_view kTemp2 = app::folders::kTemp2;
inline constexpr std::string_view kTemp3 = app::folders::kTemp3;

} // namespace sorvane::results::folders
