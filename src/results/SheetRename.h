// Gives the sheet texts of a folder the ".xls" name that makes a spreadsheet
// program open them.
#pragma once

#include "results/ResultContext.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorvane::results {

// Renames every regular file of the result folder whose name ends in ".txt"
// (any letter case) to the same name with ".xls" in place of that ending. An
// existing ".xls" file of that name is replaced, so extracting a group again
// updates its sheets. Returns the full paths of the files that could not be
// renamed; a missing folder has nothing to rename.
std::vector<std::string> SheetRename(const ResultContext& ctx, std::string_view folderName);

} // namespace sorvane::results
