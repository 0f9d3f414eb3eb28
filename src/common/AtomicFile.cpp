#include "common/AtomicFile.h"

#include "common/Text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane::common {
namespace {

constexpr std::size_t kFlushThreshold = 1 << 20;
// Where /proc cannot be read, the mask nearly every system starts with.
constexpr mode_t kUsualUmask = 022;

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

mode_t readUmaskFromProc() {
    int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return kUsualUmask;
    }
    std::string status;
    char block[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, block, sizeof block)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0) {
            status.append(block, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    auto at = status.find("\nUmask:");
    if (at == std::string::npos) {
        return kUsualUmask;
    }
    char* end = nullptr;
    long mask = std::strtol(status.c_str() + at + 7, &end, 8);
    if (end == status.c_str() + at + 7 || mask < 0 || mask > 0777) {
        return kUsualUmask;
    }
    return static_cast<mode_t>(mask);
}

// What the replacement must keep of an existing target.
struct TargetNature {
    bool exists = false;
    mode_t permissions = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// Whether the user has made the file read-only: no write permission for
// anyone (the read-only flag as a file manager sets it, honoured even for
// root, who may write anything), or none for this user.
bool isReadOnly(const std::string& path, const struct stat& st) {
    return (st.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

// Nothing when the target may not be replaced: it is read-only, or not a
// regular file (a folder, a FIFO, a device), or cannot be looked at.
std::optional<TargetNature> natureOf(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            return TargetNature{};
        }
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode) || isReadOnly(target, st)) {
        return std::nullopt;
    }
    return TargetNature{true, static_cast<mode_t>(st.st_mode & 0777), st.st_uid, st.st_gid};
}

// The temporary file sits beside its final target (a rename across file
// systems would not be atomic) and never ends in ".txt", so folder listings
// of result files do not pick it up half-written. It gets the target's
// owner and permission bits before any byte is written.
int openTemporaryBeside(const std::string& target, const TargetNature& nature, std::string& tempPath) {
    auto slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // Keep the temporary name short enough even for a target of maximal
    // length: the file-name limit is 255 bytes.
    std::string stem = name;
    truncateUtf8(stem, 40);
    tempPath = folder + "." + stem + ".partXXXXXX";
    int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (nature.exists) {
        struct stat own {};
        if (::fstat(fd, &own) == 0 && (own.st_uid != nature.owner || own.st_gid != nature.group)) {
            // Only root may give a file away; for everyone else the new file
            // is theirs, as an ordinary save would leave it.
            (void)::fchown(fd, nature.owner, nature.group);
        }
    }
    mode_t mode = nature.exists ? nature.permissions : (0666 & ~processUmask());
    if (::fchmod(fd, mode) != 0) {
        ::close(fd);
        ::unlink(tempPath.c_str());
        return -1;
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

// Makes a rename in folder durable. A file system that cannot sync folders
// (EINVAL) has nothing more to give.
bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

} // namespace

mode_t processUmask() {
    static const mode_t mask = readUmaskFromProc();
    return mask;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, Durability durability) {
    AtomicFileWriter writer(path);
    if (!writer.isOpen()) {
        return false;
    }
    return writer.write(bytes) && writer.commit(durability);
}

bool replaceKeepingNature(const std::string& from, const std::string& to) {
    std::optional<std::string> target = finalTarget(to);
    if (!target) {
        return false;
    }
    std::optional<TargetNature> nature = natureOf(*target);
    if (!nature) {
        return false;
    }
    if (nature->exists) {
        struct stat own {};
        if (::stat(from.c_str(), &own) == 0 && (own.st_uid != nature->owner || own.st_gid != nature->group)) {
            (void)::chown(from.c_str(), nature->owner, nature->group);
        }
        if (::chmod(from.c_str(), nature->permissions) != 0) {
            return false;
        }
    }
    if (::rename(from.c_str(), target->c_str()) == 0) {
        return true;
    }
    if (errno != EXDEV) {
        return false;
    }
    std::optional<std::string> content = readWholeFile(from);
    if (!content || !writeFileAtomically(*target, *content, Durability::Unsynced)) {
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    // A FIFO is refused just below, without waiting for a writer.
    int fd = openForReadingByTheLinkRule(path);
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

AtomicFileWriter::AtomicFileWriter(const std::string& path) {
    std::optional<std::string> target = finalTarget(path);
    if (!target) {
        return;
    }
    target_ = std::move(*target);
    std::optional<TargetNature> nature = natureOf(target_);
    if (!nature) {
        return;
    }
    fd_ = openTemporaryBeside(target_, *nature, tempPath_);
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
    const bool synced = durability == Durability::Synced;
    bool ok = !failed_ && flush() && (!synced || ::fsync(fd_) == 0);
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
    if (!ok || ::rename(tempPath_.c_str(), target_.c_str()) != 0) {
        ::unlink(tempPath_.c_str());
        return false;
    }
    // The new content is in place; when the caller asked for the disk, the
    // folder entry that names it must reach the disk too.
    return !synced || syncFolder(folderOf(target_));
}

} // namespace sorvane::common
