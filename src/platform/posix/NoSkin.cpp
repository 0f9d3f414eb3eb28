/*
 * Attaching a skin only records its path and returns zero.
 */
#include "platform/posix/NoSkin.h"

namespace sorvane::platform::posix {

int NoSkin::attachEx(const std::string& skinPath, const std::string&) {
    lastPath_ = skinPath;
    return 0;
}

} // namespace sorvane::platform::posix
