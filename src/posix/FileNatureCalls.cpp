// The POSIX side of platform/FileNature.h and platform/Accounts.h.
#include "platform/Accounts.h"
#include "platform/FileNature.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sorvane::platform {
namespace {

// Tested in this order, with sockets, pipes and devices falling to Other; Link only appears when
// the stat did not follow the last link.
FileKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileKind::Regular;
    }
    if (S_ISDIR(mode)) {
        return FileKind::Folder;
    }
    if (S_ISLNK(mode)) {
        return FileKind::Link;
    }
    return FileKind::Other;
}

// Reads errno, so it must be called straight after the stat call, before anything else can change
// it; on failure the nature is left default-made.
Examined examined(int result, const struct stat& st) {
    if (result != 0) {
        // ENOTDIR: a part of the path is a file, so nothing of that name is there.
        bool missing = errno == ENOENT || errno == ENOTDIR;
        return {missing ? Examined::Outcome::Missing : Examined::Outcome::Failed, {}};
    }
    // The mode is cut down to kModeBits, and the size is widened to 64 bits whatever width off_t
    // has.
    return {Examined::Outcome::Found,
            FileNature{kindOf(st.st_mode), static_cast<FileMode>(st.st_mode & kModeBits), st.st_uid,
                       st.st_gid, static_cast<std::uint64_t>(st.st_size)}};
}

} // namespace

Examined examinePath(const std::string& path, LastLink lastLink) {
    struct stat st {};
    // Follow uses stat and describes the link's target; otherwise lstat describes the link itself.
    int result = lastLink == LastLink::Follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    return examined(result, st);
}

Examined examineOpenFile(int descriptor) {
    struct stat st {};
    return examined(::fstat(descriptor, &st), st);
}

Examined examineInHeldFolder(int folder, const std::string& name, LastLink lastLink) {
    struct stat st {};
    // The name is looked up inside the held folder's descriptor, not from the current folder, so a
    // rename of the folder's path does not change what is examined.
    int flags = lastLink == LastLink::Follow ? 0 : AT_SYMLINK_NOFOLLOW;
    return examined(::fstatat(folder, name.c_str(), &st, flags), st);
}

bool mayWriteAsUser(const std::string& path) {
    // AT_EACCESS checks with the effective user and group IDs, not the real ones.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

std::optional<std::string> readLinkText(const std::string& path) {
    std::string link(PATH_MAX, '\0');
    ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    // readlink adds no terminator and cuts a long target without an error, so a result that fills
    // the whole buffer may be cut and is refused.
    if (n < 0 || static_cast<std::size_t>(n) >= link.size()) {
        return std::nullopt;
    }
    link.resize(static_cast<std::size_t>(n));
    return link;
}

std::optional<FileMode> readProcessUmask() {
    // /proc tells the mask without umask()'s set-and-restore.
    int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string status;
    char block[4096];
    ssize_t n = 0;
    // EINTR retries the read; the loop ends at end of file (0) or on any other error, keeping what
    // was read.
    while ((n = ::read(fd, block, sizeof block)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0) {
            status.append(block, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    // The leading newline makes the match start a line.
    auto at = status.find("\nUmask:");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    char* end = nullptr;
    // Skips the 7 characters of "\nUmask:"; strtol skips the tab and reads octal, so "\t0022"
    // gives 18.
    long mask = std::strtol(status.c_str() + at + 7, &end, 8);
    if (end == status.c_str() + at + 7 || mask < 0 || mask > 0777) {
        return std::nullopt;
    }
    return static_cast<FileMode>(mask);
}

AccountId effectiveUserId() {
    return ::geteuid();
}

std::optional<UserAccount> userAccount(AccountId user) {
    // A record larger than this fixed buffer makes the call fail with ERANGE, which gives nullopt.
    std::vector<char> buffer(16384);
    struct passwd record {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &record, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
        return std::nullopt;
    }
    return UserAccount{record.pw_name, record.pw_gid};
}

std::optional<GroupAccount> groupAccount(AccountId group) {
    std::vector<char> buffer(16384);
    struct group record {};
    struct group* found = nullptr;
    if (::getgrgid_r(group, &record, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) {
        return std::nullopt;
    }
    GroupAccount account{record.gr_name, {}};
    // gr_mem is a null-ended array, and the pointer itself is checked too.
    for (char** member = record.gr_mem; member && *member; ++member) {
        account.members.emplace_back(*member);
    }
    return account;
}

} // namespace sorvane::platform
