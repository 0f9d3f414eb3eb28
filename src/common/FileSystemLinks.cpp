#include "common/FileSystemLinks.h"

#include "common/Paths.h"
#include "platform/Accounts.h"
#include "platform/OpenFiles.h"

#include <algorithm>

namespace sorvane::common {
namespace {

using platform::FileNature;

// As many links as the kernel itself follows before it gives up (ELOOP).
constexpr int kMaxLinkHops = 40;

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool ownedByUserOrRoot(const FileNature& nature) {
    return nature.owner == platform::effectiveUserId() || nature.owner == platform::kSuperuserId;
}

// The user private group: named as the user, the user's primary group, and
// no other member listed.
bool isUsersPrivateGroup(platform::AccountId gid) {
    const std::optional<platform::UserAccount> user = platform::userAccount(platform::effectiveUserId());
    if (!user || user->primaryGroup != gid) {
        return false;
    }
    const std::optional<platform::GroupAccount> group = platform::groupAccount(gid);
    if (!group || group->name != user->name) {
        return false;
    }
    return std::all_of(group->members.begin(), group->members.end(),
                       [&](const std::string& member) { return member == user->name; });
}

bool othersMayWriteIn(const FileNature& folder) {
    if (folder.permissions & platform::kOthersMayWrite) {
        return true;
    }
    return (folder.permissions & platform::kGroupMayWrite) && !isUsersPrivateGroup(folder.group);
}

// link is a symbolic link (linkNature its own, not followed).
bool mayFollow(const std::string& link, const FileNature& linkNature) {
    if (!ownedByUserOrRoot(linkNature)) {
        return false;
    }
    const platform::Examined folder = platform::examinePath(folderOf(link), platform::LastLink::Follow);
    return folder.found() && ownedByUserOrRoot(folder.nature) && !othersMayWriteIn(folder.nature);
}

} // namespace

std::optional<std::string> finalTarget(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        const platform::Examined examined = platform::examinePath(current, platform::LastLink::DoNotFollow);
        if (!examined.found() || examined.nature.kind != platform::FileKind::Link) {
            // Not a link (or nothing there yet): the write lands here.
            return current;
        }
        if (!mayFollow(current, examined.nature)) {
            return std::nullopt;
        }
        std::optional<std::string> link = platform::readLinkText(current);
        if (!link || link->empty()) {
            return std::nullopt;
        }
        current = link->front() == '/' ? *link : pathIn(folderOf(current), *link);
    }
    return std::nullopt;
}

int openForReadingByTheLinkRule(const std::string& path) {
    const std::optional<std::string> target = finalTarget(path);
    if (!target) {
        return -1;
    }
    // The last part is opened without following a link, and without waiting
    // on a FIFO for a writer that never comes.
    return platform::openForReadingWithoutFollowing(*target);
}

} // namespace sorvane::common
