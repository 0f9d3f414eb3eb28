#include "common/FileSystemChecks.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace sorvane::common {

bool isFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool createFolder(const std::string& path) {
    // Never writable by everyone, whatever the umask lets through: a link
    // planted there by someone else would not be followed anyway, but files
    // could be put in place of the results.
    return ::mkdir(path.c_str(), 0775) == 0;
}

} // namespace sorvane::common
