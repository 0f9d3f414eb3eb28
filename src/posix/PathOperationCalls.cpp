// The POSIX side of platform/PathOperations.h.
#include "platform/PathOperations.h"

#include "posix/FolderStream.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane::platform {

ReplacingRename renameReplacing(const std::string& from, const std::string& to) {
    // On one file system rename replaces an existing target in a single step.
    if (::rename(from.c_str(), to.c_str()) == 0) {
        return ReplacingRename::Renamed;
    }
    // EXDEV, from a move across mounts, is reported apart from other failures.
    return errno == EXDEV ? ReplacingRename::OtherFileSystem : ReplacingRename::Failed;
}

ExclusiveRename renameExclusively(const std::string& from, const std::string& to) {
    // RENAME_NOREPLACE fails with EEXIST instead of replacing an existing target.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return ExclusiveRename::Renamed;
    }
    if (errno == EEXIST) {
        return ExclusiveRename::NameTaken;
    }
    // EINVAL: the file system lacks the flag; ENOSYS: the kernel lacks the call.
    return errno == EINVAL || errno == ENOSYS ? ExclusiveRename::Unsupported : ExclusiveRename::Failed;
}

bool removeFile(const std::string& path) {
    // unlink removes only non-folders, while remove below also deletes an empty folder.
    return ::unlink(path.c_str()) == 0;
}

bool removeEntry(const std::string& path) {
    return ::remove(path.c_str()) == 0;
}

bool makeFolder(const std::string& path, FileMode permissions) {
    // The permissions are cut further by the process umask.
    return ::mkdir(path.c_str(), permissions) == 0;
}

bool setOwnerOf(const std::string& path, AccountId owner, AccountId group) {
    return ::chown(path.c_str(), owner, group) == 0;
}

bool setPermissionsOf(const std::string& path, FileMode permissions) {
    return ::chmod(path.c_str(), permissions) == 0;
}

bool syncFolder(const std::string& folder) {
    // The folder is opened only for fsync, which writes its entries, such as new or renamed names,
    // to the disk.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // A file system that cannot sync folders (EINVAL) has nothing more to give.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

std::optional<std::vector<std::string>> namesInFolder(const std::string& folder) {
    // nullopt only when the folder cannot be opened; a listing broken off part-way still returns
    // the names found.
    DIR* stream = ::opendir(folder.c_str());
    if (stream == nullptr) {
        return std::nullopt;
    }
    return posix::namesReadAndClosed(stream);
}

} // namespace sorvane::platform
