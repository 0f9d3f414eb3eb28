// Sheet names a workbook accepts: at most 31 characters (counted as the
// spreadsheet programs count them, in UTF-16 units), none of []:*?/\ , not
// starting or ending with an apostrophe, not empty, not the reserved
// "History", and unique in the workbook regardless of letter case.
#pragma once

#include <string>
#include <vector>

namespace sorvane::results {

inline constexpr std::size_t kSheetNameMaxUnits = 31;

// One valid name per wanted name, in order, all different from each other:
// forbidden characters become "_", the name is cut to fit, and a repeat gets
// "(2)", "(3)", ... within the limit.
std::vector<std::string> UniqueSheetNames(const std::vector<std::string>& wanted);

} // namespace sorvane::results
