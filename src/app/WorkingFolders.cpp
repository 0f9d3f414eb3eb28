#include "app/WorkingFolders.h"

#include "common/Paths.h"
#include "common/TryStep.h"
#include "common/WorkingFolderTable.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace sorvane::app {
namespace {

// "/name/" by the plain join, as the folders have always been addressed.
std::string folderPath(const std::string& appFolder, std::string_view name) {
    return common::plainJoin(appFolder, "/" + std::string(name) + "/");
}

// Without the trailing "/", so that a link named like the folder is seen
// (and removed) as the link itself instead of being resolved.
fs::path withoutTrailingSlash(const std::string& path) {
    fs::path p(path);
    return p.has_filename() ? p : p.parent_path();
}

// Forced recursive removal that never follows a link. Folders are made
// writable and searchable first: on POSIX a read-only folder is what keeps
// its entries from being removed (a read-only file unlinks all the same).
// Iterative, so a deep tree cannot exhaust the stack.
void removeTree(const fs::path& root) {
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
}

} // namespace

void CreateWorkingFolders(const std::string& appFolder) {
    for (const folders::WorkingFolder& folder : folders::kWorkingFolders) {
        common::tryStep([&] {
            const std::string path = folderPath(appFolder, folder.name);
            std::error_code ec;
            // A failed test counts as "missing": the creation is tried anyway.
            if (!fs::is_directory(path, ec)) {
                fs::create_directory(path, ec);
            }
        });
    }
}

void DeleteTempFolders(const std::string& appFolder) {
    for (const folders::WorkingFolder& scratch : folders::kWorkingFolders) {
        if (scratch.role != folders::FolderRole::Scratch) {
            continue;
        }
        common::tryStep([&] {
            const fs::path folder = withoutTrailingSlash(folderPath(appFolder, scratch.name));
            std::error_code ec;
            // Only a folder is deleted: a plain file of the same name is no
            // temp folder and stays. A link to a folder goes as a link.
            if (!fs::is_directory(folder, ec)) {
                return;
            }
            removeTree(folder);
        });
    }
}

} // namespace sorvane::app
