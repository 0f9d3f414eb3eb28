#include "posix/ExecutableFolder.h"

#include <filesystem>
#include <system_error>

namespace sorvane::posix {

std::string executableFolder() {
    std::error_code error;
    // canonical() follows the /proc link and any symbolic links on the way,
    // so a program started through a link finds its real folder.
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
    if (error || exe.empty()) {
        return {};
    }
    const std::filesystem::path folder = exe.parent_path();
    return folder.empty() ? std::string("/") : folder.string();
}

} // namespace sorvane::posix
