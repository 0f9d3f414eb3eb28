#pragma once

#include <string>
#include <string_view>

namespace sorvane::common {

// A file name made from page texts: stem (which may hold anything the page
// sent) followed by a fixed suffix. "/", "\", NUL and control characters are
// dropped from the stem, and the stem is cut at a character boundary so the
// name fits the file system's 255-byte limit. The result is always one
// file-name component, never "." or "..".
std::string safeFileName(std::string_view stem, std::string_view suffix);

} // namespace sorvane::common
