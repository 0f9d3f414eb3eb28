#include "common/FileSystemDelete.h"

#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace sorvane::common {

namespace fs = std::filesystem;

std::size_t deleteRegularFilesIn(const std::string& folder,
                                 const std::function<bool(std::string_view name)>& wanted) {
    // Everything below works relative to this one descriptor, opened without
    // following a link: whatever happens to the path meanwhile, no file
    // outside the folder is ever removed.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
        return 0;
    }
    int listing = ::fcntl(dir, F_DUPFD_CLOEXEC, 0);
    DIR* stream = listing < 0 ? nullptr : ::fdopendir(listing);
    if (stream == nullptr) {
        if (listing >= 0) {
            ::close(listing);
        }
        ::close(dir);
        return 0;
    }
    std::size_t deleted = 0;
    while (const dirent* entry = ::readdir(stream)) {
        struct stat st {};
        if (!wanted(entry->d_name) || ::fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        // A link counts as what it names (a link to a regular file is one
        // of the listed files), but only the link itself is removed.
        struct stat named {};
        bool regular =
            S_ISREG(st.st_mode) ||
            (S_ISLNK(st.st_mode) && ::fstatat(dir, entry->d_name, &named, 0) == 0 && S_ISREG(named.st_mode));
        if (regular && ::unlinkat(dir, entry->d_name, 0) == 0) {
            ++deleted;
        }
    }
    ::closedir(stream);
    ::close(dir);
    return deleted;
}

bool removeTree(const std::string& path) {
    fs::path root(path);
    if (!root.has_filename()) {
        root = root.parent_path();
    }
    // Iterative, so a deep tree cannot exhaust the stack.
    struct Pending {
        fs::path path;
        bool expanded;
    };
    std::vector<Pending> stack{{root, false}};
    while (!stack.empty()) {
        Pending& top = stack.back();
        std::error_code ec;
        if (top.expanded) {
            fs::remove(top.path, ec);
            stack.pop_back();
            continue;
        }
        const fs::file_status status = fs::symlink_status(top.path, ec);
        if (ec || !fs::exists(status)) {
            stack.pop_back();
            continue;
        }
        if (!fs::is_directory(status)) { // files, links, anything else: one unlink
            fs::remove(top.path, ec);
            stack.pop_back();
            continue;
        }
        top.expanded = true;
        const fs::path folder = top.path; // top may move when the stack grows
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::directory_iterator it(folder, ec), end;
        while (!ec && it != end) {
            stack.push_back({it->path(), false});
            it.increment(ec);
        }
    }
    std::error_code ec;
    return fs::symlink_status(root, ec).type() == fs::file_type::not_found;
}

} // namespace sorvane::common
