/*
 * Keeps the last skin path and returns 0; the password is ignored.
 */
#include "posix/NoSkin.h"

namespace sorvane::posix {

int NoSkin::attachEx(const std::string& skinPath, const std::string&) {
    lastPath_ = skinPath;
    return 0;
}

} // namespace sorvane::posix
