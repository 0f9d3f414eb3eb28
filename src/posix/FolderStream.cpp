/*
 * Reads entries until readdir gives null, which happens both at the end and on an error, so a
 * failed read just ends the list unreported.
 */
#include "posix/FolderStream.h"

#include <string_view>

namespace sorvane::posix {

std::vector<std::string> namesReadAndClosed(DIR* stream) {
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(stream)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(stream);
    return names;
}

} // namespace sorvane::posix
