/*
 * Deletes the regular files directly in a folder whose names pass HasTxtEnding, and returns the
 * count that the deletion helper reports.
 */
#include "results/SheetFolderCleanup.h"

#include "common/FileSystemDelete.h"
#include "results/FolderListing.h"

namespace sorvane::results {

std::size_t DeleteTxtFiles(const std::string& folder) {
    return common::deleteRegularFilesIn(folder, HasTxtEnding);
}

} // namespace sorvane::results
