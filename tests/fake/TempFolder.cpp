/*
 * Makes a unique folder under /tmp with mkdtemp. On destruction it adds owner permissions
 * throughout the tree and then removes it, ignoring every error so the destructor never throws.
 */
#include "fake/TempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace sorvane::fake {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = "/tmp/sorvane-test-XXXXXX";
    // mkdtemp rewrites the X's in place, so it needs a writable NUL-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr)
        throw std::runtime_error(std::string("cannot make a temporary folder: ") + std::strerror(errno));
    path_ = buffer.data();
}

TempFolder::~TempFolder() {
    std::error_code error;
    // A folder without write or search permission cannot be emptied; open
    // everything up first (the test may have locked files to provoke
    // failures).
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto it =
             fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Links are skipped because permissions() follows them by default and would change files
        // outside the folder.
        if (it->is_symlink(error))
            continue;
        const auto wanted =
            it->is_directory(error) ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write;
        fs::permissions(it->path(), wanted, fs::perm_options::add, error);
        // An error on one entry is cleared so the walk goes on; only an error from the iterator
        // ends the loop.
        error.clear();
    }
    // remove_all still runs even if opening up the permissions failed partway.
    error.clear();
    fs::remove_all(path_, error);
}

} // namespace sorvane::fake
