/*
 * Decides where the program keeps its files. ChooseAppFolder takes the program's own folder when
 * it lies outside /usr and takes new files. Otherwise it tries the per-user candidates in order:
 * Sorvane in the desktop's documents folder, then Sorvane in the home folder. It uses an existing
 * candidate that takes new files, or creates one under a parent that does. If none works, the
 * first candidate comes back with its last flag false. A folder takes new files only if it is an
 * existing directory, not on a read-only mount, its permission bits allow it for this user and
 * access() agrees.
 */
#include "posix/AppFolderChoice.h"

#include "common/AtomicFile.h"
#include "common/FileSystemChecks.h"
#include "posix/UserDirs.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace sorvane::posix {
namespace {

constexpr char kFolderName[] = "Sorvane";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool isFolder(const std::string& path) {
    return !path.empty() && common::isFolder(path);
}

// The effective group is checked first, then the supplementary groups; getgroups(0, nullptr) only
// asks for their count.
bool inGroup(gid_t gid) {
    if (getegid() == gid) {
        return true;
    }
    const int count = getgroups(0, nullptr);
    if (count <= 0) {
        return false;
    }
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    // Only the entries actually returned are searched, which may be fewer than counted.
    const int got = getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<std::size_t>(i)] == gid) {
            return true;
        }
    }
    return false;
}

// Write and search bits of the class that applies to this user.
bool bitsAllowWriting(const struct stat& st) {
    const uid_t uid = geteuid();
    if (st.st_uid == uid) {
        return (st.st_mode & S_IWUSR) && (st.st_mode & S_IXUSR);
    }
    if (inGroup(st.st_gid)) {
        return (st.st_mode & S_IWGRP) && (st.st_mode & S_IXGRP);
    }
    // Root passes the others' bits anyway; any write bit at all is what a
    // read-only folder lacks.
    if (uid == 0) {
        // With mode 0555 root gets false; with 0700 owned by another user it gets true.
        return st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH);
    }
    return (st.st_mode & S_IWOTH) && (st.st_mode & S_IXOTH);
}

std::string parentOf(const std::string& folder) {
    const auto slash = folder.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // "/a/b" gives "/a", "/a" gives "/" and "a" gives ".".
    return slash == 0 ? std::string("/") : folder.substr(0, slash);
}

bool underUsr(const std::string& folder) {
    // The slash check keeps "/usrdata" from counting as under /usr.
    return folder == "/usr" || folder.starts_with("/usr/");
}

} // namespace

UserFolderInputs UserFolderInputsFromEnvironment() {
    UserFolderInputs inputs;
    inputs.home = environment("HOME");
    if (inputs.home.empty()) {
        // An unset or empty HOME falls back to the user's password entry.
        if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_dir) {
            inputs.home = entry->pw_dir;
        }
    }
    // A relative XDG_CONFIG_HOME is invalid and ignored, as the desktop does.
    const std::string config = environment("XDG_CONFIG_HOME");
    if (config.starts_with('/')) {
        inputs.xdgConfigHome = config;
    }
    return inputs;
}

bool FolderTakesNewFiles(const std::string& folder) {
    struct stat st {};
    if (folder.empty() || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return false;
    }
    struct statvfs fsInfo {};
    // A read-only mount rejects the folder even when its bits allow writing; a failing statvfs
    // does not reject it.
    if (::statvfs(folder.c_str(), &fsInfo) == 0 && (fsInfo.f_flag & ST_RDONLY)) {
        return false;
    }
    // Both the bits for this user's class and access() must allow writing and searching.
    return bitsAllowWriting(st) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string PerUserFolder(const UserFolderInputs& inputs) {
    // The list is never empty, because the home candidate is added whenever no documents candidate
    // came first.
    return PerUserFolders(inputs).front();
}

std::vector<std::string> PerUserFolders(const UserFolderInputs& inputs) {
    std::vector<std::string> folders;
    const std::string configHome =
        inputs.xdgConfigHome.empty() ? inputs.home + "/.config" : inputs.xdgConfigHome;
    // A settings file that cannot be read names no documents folder: the
    // fallback below is a folder of the user's as well.
    if (const auto text = common::readWholeFile(configHome + "/user-dirs.dirs")) {
        const auto documents = DocumentsFolderFromUserDirs(*text, inputs.home);
        if (documents && isFolder(*documents)) {
            std::string folder = *documents;
            // Trailing slashes are dropped, so "/docs//" gives "/docs/Sorvane" and "/" gives
            // "/Sorvane".
            while (folder.size() > 1 && folder.back() == '/') {
                folder.pop_back();
            }
            folders.push_back(folder == "/" ? folder + kFolderName : folder + "/" + kFolderName);
        }
    }
    std::string inHome = inputs.home + "/" + kFolderName;
    // When the documents folder is the home folder itself, both candidates are equal and only one
    // is kept.
    if (folders.empty() || folders.front() != inHome) {
        folders.push_back(std::move(inHome));
    }
    return folders;
}

AppFolderChoice ChooseAppFolder(const std::string& programFolder, const UserFolderInputs& inputs) {
    if (!programFolder.empty() && !underUsr(programFolder) && FolderTakesNewFiles(programFolder)) {
        // Only this path sets the second field true.
        return {programFolder, true, true};
    }
    const std::vector<std::string> candidates = PerUserFolders(inputs);
    for (const std::string& folder : candidates) {
        if (isFolder(folder)) {
            if (FolderTakesNewFiles(folder)) {
                return {folder, false, true};
            }
            // An existing folder that does not take new files is passed over, not created again.
            continue;
        }
        // The parent must take new files before the folder is created, and the new folder is
        // checked again afterwards.
        if (FolderTakesNewFiles(parentOf(folder)) && common::createFolder(folder) &&
            FolderTakesNewFiles(folder)) {
            return {folder, false, true};
        }
    }
    // No candidate worked: the first is returned with its last flag false.
    return {candidates.front(), false, false};
}

} // namespace sorvane::posix
