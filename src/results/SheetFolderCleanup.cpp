#include "results/SheetFolderCleanup.h"

#include "results/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane::results {

std::size_t DeleteTxtFiles(const std::string& folder) {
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
        if (!HasTxtEnding(entry->d_name) || ::fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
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

} // namespace sorvane::results
