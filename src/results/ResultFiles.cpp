/*
 * Builds the paths and stems of the per-group result files. A folder path is the program's folder
 * joined with one result folder. A file path adds "/" and the safe file name made from the stem
 * and the table's fixed suffix.
 */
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

std::string NamedStem(std::string_view number, std::string_view name) {
    std::string stem;
    // Reserves room for both parts plus the marks added around the number.
    stem.reserve(name.size() + number.size() + 8);
    stem.append(name).append("群(").append(number).append(")");
    return stem;
}

std::string NumberStem(std::string_view number) {
    return std::string(number) + "群";
}

// Example: number "123" and name "Chat" give "123群" under NumberOnly and "Chat群(123)" under any
// other naming.
std::string FileStem(extract::FileNaming naming, std::string_view number, std::string_view name) {
    return naming == extract::FileNaming::NumberOnly ? NumberStem(number) : NamedStem(number, name);
}

} // namespace sorvane::results
