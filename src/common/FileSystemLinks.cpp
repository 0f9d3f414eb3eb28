#include "common/FileSystemLinks.h"

#include "common/Paths.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sorvane::common {
namespace {

// As many links as the kernel itself follows before it gives up (ELOOP).
constexpr int kMaxLinkHops = 40;

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool ownedByUserOrRoot(const struct stat& st) {
    return st.st_uid == ::geteuid() || st.st_uid == 0;
}

// The user private group: named as the user, the user's primary group, and
// no other member listed.
bool isUsersPrivateGroup(gid_t gid) {
    std::vector<char> userBuffer(16384);
    struct passwd user {};
    struct passwd* foundUser = nullptr;
    if (::getpwuid_r(::geteuid(), &user, userBuffer.data(), userBuffer.size(), &foundUser) != 0 ||
        !foundUser || user.pw_gid != gid) {
        return false;
    }
    std::vector<char> groupBuffer(16384);
    struct group group {};
    struct group* foundGroup = nullptr;
    if (::getgrgid_r(gid, &group, groupBuffer.data(), groupBuffer.size(), &foundGroup) != 0 || !foundGroup ||
        std::strcmp(group.gr_name, user.pw_name) != 0) {
        return false;
    }
    for (char** member = group.gr_mem; member && *member; ++member) {
        if (std::strcmp(*member, user.pw_name) != 0) {
            return false;
        }
    }
    return true;
}

bool othersMayWriteIn(const struct stat& folder) {
    if (folder.st_mode & S_IWOTH) {
        return true;
    }
    return (folder.st_mode & S_IWGRP) && !isUsersPrivateGroup(folder.st_gid);
}

// link is a symbolic link (linkStat its own, not followed).
bool mayFollow(const std::string& link, const struct stat& linkStat) {
    if (!ownedByUserOrRoot(linkStat)) {
        return false;
    }
    struct stat folder {};
    return ::stat(folderOf(link).c_str(), &folder) == 0 && ownedByUserOrRoot(folder) &&
           !othersMayWriteIn(folder);
}

} // namespace

std::optional<std::string> finalTarget(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            // Not a link (or nothing there yet): the write lands here.
            return current;
        }
        if (!mayFollow(current, st)) {
            return std::nullopt;
        }
        std::string link(PATH_MAX, '\0');
        ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) {
            return std::nullopt;
        }
        link.resize(static_cast<std::size_t>(n));
        if (link.empty()) {
            return std::nullopt;
        }
        current = link.front() == '/' ? link : pathIn(folderOf(current), link);
    }
    return std::nullopt;
}

int openForReadingByTheLinkRule(const std::string& path) {
    const std::optional<std::string> target = finalTarget(path);
    if (!target) {
        return -1;
    }
    // Non-blocking only for the open: a FIFO would otherwise wait here for a
    // writer that never comes.
    return ::open(target->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
}

} // namespace sorvane::common
