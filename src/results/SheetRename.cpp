/*
 * Turns a result folder's ".txt" sheet texts into ".xls" files. SheetRename lists the folder's
 * ".txt" names, lets the current group's sheet replace its ".xls", and renames each other sheet
 * only when its ".xls" name is free. SheetRenameAfterMerge runs this for the mail and number sheet
 * folders, using the stem of the group that was just merged.
 */
#include "results/SheetRename.h"

#include "common/AtomicFile.h"
#include "common/FileSystemRename.h"
#include "results/FolderListing.h"
#include "results/ResultFiles.h"

namespace sorvane::results {
namespace {

// Takes the part after the last "/". With no "/", rfind gives npos, npos + 1 wraps to 0, and the
// whole path is returned.
std::string nameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

} // namespace

// Drops the last four characters whatever their case, so "A.TXT" becomes "A.xls".
std::string SheetNameFor(std::string_view txtName) {
    return std::string(txtName.substr(0, txtName.size() - 4)) + ".xls";
}

std::vector<std::string> SheetRename(const ResultContext& ctx, std::string_view folderName,
                                     std::string_view currentSheetName) {
    const std::string folder = ResultFolderPath(ctx.appFolder, folderName);
    std::vector<std::string> failed;
    for (const std::string& name : ListTxtFiles(folder).names) {
        const std::string prefix = folder + "/";
        std::string from = prefix + name;
        std::string to = prefix + SheetNameFor(name);
        // Only the current group's sheet may replace an existing ".xls". Its failure reports the
        // target path, while another group's failure reports the source path.
        if (name == currentSheetName) {
            if (!common::replaceKeepingNature(from, to)) {
                failed.push_back(std::move(to));
            }
        } else if (common::renameUnlessTaken(from, to) == common::RenameOutcome::Failed) {
            // Never over another group's sheet: it is the user's, whatever
            // the program made before. Only this program writes into its
            // sheet folders, so renameUnlessTaken's look-first fallback is
            // safe here.
            failed.push_back(std::move(from));
        }
    }
    return failed;
}

std::vector<std::string> SheetRenameAfterMerge(const ResultContext& ctx, std::string_view number,
                                               std::string_view name) {
    const std::string stem = NamedStem(number, name);
    std::vector<std::string> failed;
    // Both sheet folders use the named stem whatever the file naming is. The mail sheets' failures
    // come first, then the number sheets'.
    for (const ResultFile& sheet : {files::kMailSheetText, files::kNumberSheetText}) {
        for (std::string& path :
             SheetRename(ctx, sheet.folder, nameOf(ResultFilePath(ctx.appFolder, sheet, stem)))) {
            failed.push_back(std::move(path));
        }
    }
    return failed;
}

} // namespace sorvane::results
