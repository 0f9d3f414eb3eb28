#include "app/WorkingFolders.h"

#include "common/FileSystemChecks.h"
#include "common/FileSystemDelete.h"
#include "common/Paths.h"
#include "common/TryStep.h"
#include "common/WorkingFolderTable.h"

#include <string>

namespace sorvane::app {
namespace {

// "/name/" by the plain join, as the folders have always been addressed.
std::string folderPath(const std::string& appFolder, std::string_view name) {
    return common::plainJoin(appFolder, "/" + std::string(name) + "/");
}

} // namespace

void CreateWorkingFolders(const std::string& appFolder) {
    for (const common::folders::WorkingFolder& folder : common::folders::kWorkingFolders) {
        common::tryStep([&] {
            const std::string path = folderPath(appFolder, folder.name);
            // A failed test counts as "missing": the creation is tried anyway.
            // One that cannot be made stays missing (see the header).
            if (!common::isFolder(path)) {
                common::createFolder(path);
            }
        });
    }
}

void DeleteTempFolders(const std::string& appFolder) {
    for (const common::folders::WorkingFolder& scratch : common::folders::kWorkingFolders) {
        if (scratch.role != common::folders::FolderRole::Scratch) {
            continue;
        }
        common::tryStep([&] {
            const std::string folder = folderPath(appFolder, scratch.name);
            // Only a folder is deleted: a plain file of the same name is no
            // temp folder and stays. A link to a folder goes as a link
            // (removeTree drops the trailing "/"). What cannot be removed
            // stays (see the header).
            if (!common::isFolder(folder)) {
                return;
            }
            common::removeTree(folder);
        });
    }
}

} // namespace sorvane::app
