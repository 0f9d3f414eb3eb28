#include "common/FileSystemRename.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace sorvane::common {

RenameOutcome renameUnlessTaken(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return RenameOutcome::Renamed;
    }
    if (errno == EEXIST) {
        return RenameOutcome::NameTaken;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return RenameOutcome::Failed;
    }
    // A file system without the no-replace rename: look first.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        return RenameOutcome::NameTaken;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? RenameOutcome::Renamed : RenameOutcome::Failed;
}

} // namespace sorvane::common
