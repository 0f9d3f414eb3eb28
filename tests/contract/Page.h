// A small page for the document contract, described once for every world.
#pragma once

#include "platform/Browser.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sorvane::contract {

// A page as the worlds build it: the fake fills its document with it, the
// wx world writes it as HTML and loads it from a file.
struct Page {
    // Elements by id, each a block of text; "\n" is a line break.
    std::map<std::string, std::string> elements;
    // Plain text that is the whole body, when there are no elements and no
    // tables (the fake's body text is not made from them).
    std::string bodyText;
    platform::TablesSnapshot tables;
    // A cell whose text cannot be read: {table, row, cell}.
    std::optional<std::vector<std::size_t>> unreadableCell;
    // The page is at least this tall (pixels), without margins.
    long long heightPx = 0;
};

} // namespace sorvane::contract
