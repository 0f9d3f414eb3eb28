#pragma once

#include "platform/Browser.h"

#include <optional>
#include <string_view>

namespace sorvane::extract {

// Reads the cell texts of all tables from the JSON a page script returns:
// an array of tables, each an array of rows, each an array of cell strings,
// e.g. [[["h0","h1"],["c0","c1"]],[]]. Anything else (another shape, a
// number or null in place of a cell, broken JSON) gives nothing. Text the
// page could not have meant is repaired rather than refused: a lone UTF-16
// surrogate escape and bytes that are not UTF-8 become U+FFFD, so one odd
// member name does not lose the whole table. Never throws.
std::optional<platform::TablesSnapshot> ParseTablesJson(std::string_view json);

} // namespace sorvane::extract
