#include "results/ResultFiles.h"

#include "common/FileNames.h"
#include "common/Paths.h"

namespace sorvane::results {

std::string ResultFolderPath(const std::string& appFolder, std::string_view folder) {
    return common::testedJoin(appFolder, std::string(folder));
}

std::string ResultFilePath(const std::string& appFolder, const ResultFile& file, std::string_view stem) {
    return ResultFolderPath(appFolder, file.folder) + "/" + common::safeFileName(stem, file.suffix);
}

} // namespace sorvane::results
