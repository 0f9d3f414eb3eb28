// The POSIX side of platform/OpenFiles.h.
#include "platform/OpenFiles.h"

#include "posix/FolderStream.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane::platform {

int openForReadingWithoutFollowing(const std::string& path) {
    // O_NONBLOCK keeps the open of a pipe from waiting for a writer; O_NOFOLLOW makes it fail when
    // the last part is a link. Returns -1 on failure.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
}

std::FILE* readingStream(int descriptor) {
    int flags = ::fcntl(descriptor, F_GETFL);
    // Clears O_NONBLOCK so stdio reads wait for data. On every failure the descriptor is closed,
    // so the caller gives it up in all cases.
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return nullptr;
    }
    std::FILE* file = ::fdopen(descriptor, "rb");
    if (file == nullptr) {
        ::close(descriptor);
    }
    return file;
}

std::ptrdiff_t readSome(int descriptor, char* buffer, std::size_t size) {
    for (;;) {
        ssize_t n = ::read(descriptor, buffer, size);
        // Returns the count, 0 at end of file, or -1 on an error other than EINTR.
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

int createUniqueFile(std::string& pathTemplate) {
    // mkostemp rewrites the trailing XXXXXX in place, so the string then holds the created file's
    // name.
    return ::mkostemp(pathTemplate.data(), O_CLOEXEC);
}

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(descriptor, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A short write leaves the rest, which goes round the loop again.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool setOwner(int descriptor, AccountId owner, AccountId group) {
    return ::fchown(descriptor, owner, group) == 0;
}

bool setPermissions(int descriptor, FileMode permissions) {
    return ::fchmod(descriptor, permissions) == 0;
}

bool syncFile(int descriptor) {
    return ::fsync(descriptor) == 0;
}

bool closeDescriptor(int descriptor) {
    return ::close(descriptor) == 0;
}

int holdFolderWithoutFollowing(const std::string& path) {
    // O_DIRECTORY with O_NOFOLLOW fails unless the path itself is a folder and not a link to one.
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

std::vector<std::string> namesInHeldFolder(int folder) {
    // The listing reads through a copy of the descriptor, which closedir
    // closes; the held one stays open for the caller.
    int listing = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* stream = listing < 0 ? nullptr : ::fdopendir(listing);
    if (stream == nullptr) {
        if (listing >= 0) {
            ::close(listing);
        }
        // A folder that cannot be listed looks the same as an empty one.
        return {};
    }
    return posix::namesReadAndClosed(stream);
}

bool removeFileInHeldFolder(int folder, const std::string& name) {
    // Flags 0 removes files only; an empty folder gives an error.
    return ::unlinkat(folder, name.c_str(), 0) == 0;
}

} // namespace sorvane::platform
