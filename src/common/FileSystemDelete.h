// Deleting files and folders. Part of the file-system module (see
// docs/architecture.md). Neither function ever follows a link out of the
// place it was given: a link is removed itself, never what it names.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace sorvane::common {

// Deletes every regular file directly in folder whose name wanted accepts,
// and nothing else: no sub-folder, no file elsewhere. A link to a regular
// file counts as one, but only the link is removed. A folder that is itself
// a link is left alone, since its files belong to another place. Returns how
// many were deleted (0 when the folder cannot be opened).
std::size_t deleteRegularFilesIn(const std::string& folder,
                                 const std::function<bool(std::string_view name)>& wanted);

// Forced recursive removal of path. A trailing "/" is dropped first, so a
// link named like a folder goes as the link itself. Folders on the way are
// made writable and searchable first (on POSIX a read-only folder is what
// keeps its entries from being removed). Returns whether path is gone.
bool removeTree(const std::string& path);

} // namespace sorvane::common
