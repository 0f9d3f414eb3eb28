#include "app/VersionProbe.h"

#include <array>
#include <cstdint>
#include <optional>

namespace sorvane::app {
namespace {

constexpr std::uint32_t kRecordSize = 148;

using Any = std::optional<std::uint32_t>;
constexpr Any kAny = std::nullopt;

struct VersionRow {
    Any platformId;
    Any major;
    Any minor;
    const char* name;
};

// First matching row wins, so each "any other" row stands after the rows it
// completes. Platform 1's major version and the minor version of NT 3 and 4
// are not looked at: every 3.x system is "WindowsNT 3.51".
constexpr std::array<VersionRow, 17> kVersionNames{{
    {0, kAny, kAny, "Windows 32s"},
    {1, kAny, 0, "Windows 95"},
    {1, kAny, 10, "Windows 98"},
    {1, kAny, 90, "Windows Mellinnium"},
    {1, kAny, kAny, ""},
    {2, 3, kAny, "WindowsNT 3.51"},
    {2, 4, kAny, "WindowsNT 4.0"},
    {2, 5, 0, "Windows 2000"},
    {2, 5, 1, "Windows XP"},
    {2, 5, 2, "Windows 2003"},
    {2, 5, kAny, ""},
    {2, 6, 0, "Windows Vista"},
    {2, 6, 1, "Windows 7"},
    {2, 6, 2, "Windows 8"},
    {2, 6, kAny, ""},
    {2, kAny, kAny, ""},
    {kAny, kAny, kAny, "未知系统版本"},
}};

bool matches(Any wanted, std::uint32_t actual) {
    return !wanted || *wanted == actual;
}

} // namespace

std::string SystemVer(platform::IVersionSource& source) {
    platform::VersionRecord record{};
    record.size = kRecordSize;
    source.query(record); // deliberately not tested: a failed query leaves zeros
    for (const VersionRow& row : kVersionNames) {
        if (matches(row.platformId, record.platformId) && matches(row.major, record.major) &&
            matches(row.minor, record.minor)) {
            return row.name;
        }
    }
    return {}; // unreachable: the last row matches everything
}

} // namespace sorvane::app
