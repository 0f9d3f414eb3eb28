#include "common/AtomicFile.h"

#include "common/Text.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane::common {
namespace {

constexpr std::size_t kFlushThreshold = 1 << 20;

// The temporary file sits beside its target (a rename across file systems
// would not be atomic) and never ends in ".txt", so folder listings of
// result files do not pick it up half-written.
int openTemporaryBeside(const std::string& path, std::string& tempPath) {
    auto slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Keep the temporary name short enough even for a target of maximal
    // length: the file-name limit is 255 bytes.
    std::string stem = name;
    truncateUtf8(stem, 40);
    tempPath = folder + "." + stem + ".partXXXXXX";
    int fd = ::mkstemp(tempPath.data());
    if (fd >= 0) {
        // Result files are ordinary documents of the user: the usual mode.
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    return fd;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, Durability durability) {
    AtomicFileWriter writer(path);
    if (!writer.isOpen()) {
        return false;
    }
    return writer.write(bytes) && writer.commit(durability);
}

std::optional<std::string> readWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(st.st_size));
    char block[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        content.append(block, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)) {
    fd_ = openTemporaryBeside(path_, tempPath_);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(tempPath_.c_str());
    }
}

bool AtomicFileWriter::write(std::string_view bytes) {
    if (fd_ < 0 || failed_) {
        return false;
    }
    if (bytes.size() >= kFlushThreshold) {
        // Large pieces go straight to the file instead of through the buffer.
        if (!flush() || !writeAll(fd_, bytes)) {
            failed_ = true;
        }
        return !failed_;
    }
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushThreshold) {
        return flush();
    }
    return true;
}

bool AtomicFileWriter::flush() {
    if (!writeAll(fd_, buffer_)) {
        failed_ = true;
    }
    buffer_.clear();
    return !failed_;
}

bool AtomicFileWriter::commit(Durability durability) {
    if (fd_ < 0) {
        return false;
    }
    bool ok = !failed_ && flush() && (durability == Durability::Unsynced || ::fsync(fd_) == 0);
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
    if (ok && ::rename(tempPath_.c_str(), path_.c_str()) == 0) {
        return true;
    }
    ::unlink(tempPath_.c_str());
    return false;
}

} // namespace sorvane::common
