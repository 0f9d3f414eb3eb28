/*
 * Looks the version name up in a fixed four-row table and returns the first exact match. A name
 * with no row falls back to Other with name-and-number naming.
 */
#include "extract/VersionProfile.h"

#include <array>

namespace sorvane::extract {
namespace {

struct VersionRow {
    std::string_view versionName;
    ReadingVariant variant;
    FileNaming naming;
};

constexpr std::array<VersionRow, 4> kVersions{{
    {"Windows XP", ReadingVariant::XpVista, FileNaming::NameAndNumber},
    {"Windows Vista", ReadingVariant::XpVista, FileNaming::NameAndNumber},
    {"Windows 7", ReadingVariant::Win7, FileNaming::NumberOnly},
    {"Windows 8", ReadingVariant::Other, FileNaming::NumberOnly},
}};

} // namespace

VersionProfile ProfileFor(std::string_view versionName) {
    for (const VersionRow& row : kVersions) {
        if (row.versionName == versionName) {
            // The profile keeps the caller's text, which equals the row's name here.
            return {std::string(versionName), row.variant, row.naming};
        }
    }
    // For example, "windows 7" misses the "Windows 7" row by case and gets Other with name and
    // number, while "Windows 8" gets number only.
    return {std::string(versionName), ReadingVariant::Other, FileNaming::NameAndNumber};
}

} // namespace sorvane::extract
