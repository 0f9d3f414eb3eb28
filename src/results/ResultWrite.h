// The text files one extraction pass writes from its member lists.
#pragma once

#include "extract/MemberLists.h"
#include "extract/VersionProfile.h"
#include "results/ResultFiles.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorvane::results {

// Writes the files of the version's reading variant, each holding its list
// followed by one CR LF (an empty list gives a file of a single CR LF), named
// by the stem the version's file naming selects:
//   XpVista:      EmailFile, NumberFile, Column2TempFile, Column3TempFile, NumberTempFile
//   Win7, Other:  EmailFile, NumberFile, CardFile
// Creates no folder. A file that cannot be written does not stop the others.
// Returns the full paths of the files that could not be written (empty on
// success), in the order they were attempted.
std::vector<std::string> ResultWrite(const ResultContext& ctx, const extract::VersionProfile& version,
                                     std::string_view number, std::string_view name,
                                     const extract::MemberLists& lists);

} // namespace sorvane::results
