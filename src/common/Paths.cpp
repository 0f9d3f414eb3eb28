/*
 * Joins folder and name strings. The joins differ only in how they treat a slash already at the
 * end of the folder.
 */
#include "common/Paths.h"

namespace sorvane::common {

std::string testedJoin(const std::string& appFolder, const std::string& name) {
    // The root "/" with "x" gives "/x" rather than "//x".
    if (!appFolder.empty() && appFolder.back() == '/') {
        return appFolder + name;
    }
    return appFolder + "/" + name;
}

std::string plainJoin(const std::string& appFolder, const std::string& slashName) {
    return appFolder + slashName;
}

std::string pathIn(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder).append("/").append(name);
    return path;
}

} // namespace sorvane::common
