// Listing a folder. Part of the file-system module (see docs/architecture.md).
#pragma once

#include <string>
#include <vector>

namespace sorvane::common {

struct FolderEntry {
    std::string name;         // the name in the folder, no path
    bool regularFile = false; // a regular file, or a link to one
};

struct FolderEntries {
    bool found = false;               // false when the folder is missing or cannot be listed
    std::vector<FolderEntry> entries; // in the order the system gives them
};

// The entries directly in folder ("." and ".." left out). A listing broken
// off part-way keeps what it found so far.
FolderEntries listFolder(const std::string& folder);

} // namespace sorvane::common
