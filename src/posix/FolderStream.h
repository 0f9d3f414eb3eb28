// Reading a folder stream to its end, shared by the listings by path and
// through a held folder.
#pragma once

#include <dirent.h>

#include <string>
#include <vector>

namespace sorvane::posix {

// The names the stream gives ("." and ".." left out); closes the stream. A
// listing broken off part-way keeps what it found so far.
std::vector<std::string> namesReadAndClosed(DIR* stream);

} // namespace sorvane::posix
