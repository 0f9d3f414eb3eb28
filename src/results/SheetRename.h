// Gives the sheet texts of a folder the ".xls" name that makes a spreadsheet
// program open them.
#pragma once

#include "results/ResultFiles.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorvane::results {

// Renames every regular file of the result folder whose name ends in ".txt"
// (any letter case) to the same name with ".xls" in place of that ending.
//
// The current group's sheet (currentSheetName, a name in that folder) replaces
// its existing ".xls", so extracting a group again updates its sheet; the
// ".xls" keeps its permission bits and links (see replaceKeepingNature), and
// a read-only ".xls" is not replaced. Every other group's ".xls" is never
// touched: a ".txt" whose ".xls" name is taken stays beside it.
//
// Returns the full paths of the sheets that could not be made current: the
// ".xls" of the current group when it could not be replaced, the ".txt" of
// another group that could not be renamed. A missing folder has nothing to
// rename.
std::vector<std::string> SheetRename(const ResultContext& ctx, std::string_view folderName,
                                     std::string_view currentSheetName);

// The name a sheet text gets, ".txt" (any letter case) replaced by ".xls".
std::string SheetNameFor(std::string_view txtName);

// The XpVista pass's two renames, for the group its merge has just written.
std::vector<std::string> SheetRenameAfterMerge(const ResultContext& ctx, std::string_view number,
                                               std::string_view name);

} // namespace sorvane::results
