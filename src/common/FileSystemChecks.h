// What a path is, and making a folder. Part of the file-system module (see
// docs/architecture.md): the core asks these instead of calling the system.
// A link counts as what it finally names, as the system's own checks do; a
// path that cannot be examined counts as neither a folder nor a file.
#pragma once

#include <string>

namespace sorvane::common {

// Whether path names a folder (a link to a folder counts).
bool isFolder(const std::string& path);

// Whether path names a regular file (a link to one counts). A folder, a FIFO
// or a device is no regular file.
bool isRegularFile(const std::string& path);

// Makes the one folder path names (its parent must exist), with no write
// permission for others (0775 less the umask). False when it was not made,
// also when something of that name is already there.
bool createFolder(const std::string& path);

} // namespace sorvane::common
