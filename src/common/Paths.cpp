#include "common/Paths.h"

namespace sorvane::common {

std::string testedJoin(const std::string& appFolder, const std::string& name) {
    if (!appFolder.empty() && appFolder.back() == '/') {
        return appFolder + name;
    }
    return appFolder + "/" + name;
}

std::string plainJoin(const std::string& appFolder, const std::string& slashName) {
    return appFolder + slashName;
}

} // namespace sorvane::common
