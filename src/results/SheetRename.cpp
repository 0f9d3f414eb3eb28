#include "results/SheetRename.h"

#include "common/AtomicFile.h"
#include "results/FileStem.h"
#include "results/FolderListing.h"
#include "results/ResultFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace sorvane::results {
namespace {

enum class RenameOutcome { Renamed, NameTaken, Failed };

// Renames unless the new name is taken (by anything, a dangling link too):
// another group's sheet is the user's, whatever the program made before.
RenameOutcome renameUnlessTaken(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return RenameOutcome::Renamed;
    }
    if (errno == EEXIST) {
        return RenameOutcome::NameTaken;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return RenameOutcome::Failed;
    }
    // A file system without the no-replace rename: look first. Only this
    // program writes into its sheet folders, so nothing comes in between.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) {
        return RenameOutcome::NameTaken;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? RenameOutcome::Renamed : RenameOutcome::Failed;
}

std::string nameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

} // namespace

std::string SheetNameFor(std::string_view txtName) {
    return std::string(txtName.substr(0, txtName.size() - 4)) + ".xls";
}

std::vector<std::string> SheetRename(const ResultContext& ctx, std::string_view folderName,
                                     std::string_view currentSheetName) {
    const std::string folder = ResultFolderPath(ctx.appFolder, folderName);
    std::vector<std::string> failed;
    for (const std::string& name : ListTxtFiles(folder).names) {
        std::string from = folder + "/" + name;
        std::string to = folder + "/" + SheetNameFor(name);
        if (name == currentSheetName) {
            if (!common::replaceKeepingNature(from, to)) {
                failed.push_back(std::move(to));
            }
        } else if (renameUnlessTaken(from, to) == RenameOutcome::Failed) {
            failed.push_back(std::move(from));
        }
    }
    return failed;
}

std::vector<std::string> SheetRenameAfterMerge(const ResultContext& ctx, std::string_view number,
                                               std::string_view name) {
    const std::string stem = NamedStem(number, name);
    std::vector<std::string> failed;
    for (const ResultFile& sheet : {files::kMailSheetText, files::kNumberSheetText}) {
        for (std::string& path :
             SheetRename(ctx, sheet.folder, nameOf(ResultFilePath(ctx.appFolder, sheet, stem)))) {
            failed.push_back(std::move(path));
        }
    }
    return failed;
}

} // namespace sorvane::results
