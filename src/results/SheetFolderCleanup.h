// Removing the ".txt" leftovers of a sheet folder.
#pragma once

#include <string>

namespace sorvane::results {

// Deletes every regular file directly in folder whose name ends in ".txt"
// (any letter case), and nothing else: no sub-folder, no other ending, no
// file elsewhere. A symbolic link named so is removed itself, never what it
// points to; a folder that is itself a symbolic link is left alone, since
// its files belong to another place. Returns how many were deleted.
std::size_t DeleteTxtFiles(const std::string& folder);

} // namespace sorvane::results
