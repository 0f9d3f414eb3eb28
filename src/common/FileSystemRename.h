// Renaming without replacing. Part of the file-system module (see
// docs/architecture.md); the rename that replaces a target while keeping its
// nature is replaceKeepingNature in common/AtomicFile.h.
#pragma once

#include <string>

namespace sorvane::common {

enum class RenameOutcome { Renamed, NameTaken, Failed };

// Renames from to to unless the name to is taken (by anything, a dangling
// link too). Where the file system has no no-replace rename, the name is
// looked at first and then renamed: only safe in a folder no other program
// writes into at the same time.
RenameOutcome renameUnlessTaken(const std::string& from, const std::string& to);

} // namespace sorvane::common
