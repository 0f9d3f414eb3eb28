/*
 * Renames without ever replacing an existing name. The platform's exclusive rename is tried first,
 * and its result is passed on as it is. Only when that rename is unsupported does the code fall
 * back to checking the target and then doing an ordinary replacing rename.
 */
#include "common/FileSystemRename.h"

#include "platform/FileNature.h"
#include "platform/PathOperations.h"

namespace sorvane::common {

RenameOutcome renameUnlessTaken(const std::string& from, const std::string& to) {
    switch (platform::renameExclusively(from, to)) {
    case platform::ExclusiveRename::Renamed:
        return RenameOutcome::Renamed;
    case platform::ExclusiveRename::NameTaken:
        return RenameOutcome::NameTaken;
    case platform::ExclusiveRename::Failed:
        return RenameOutcome::Failed;
    case platform::ExclusiveRename::Unsupported:
        break;
    }
    // A file system without the no-replace rename: look first.
    if (platform::examinePath(to, platform::LastLink::DoNotFollow).found()) {
        return RenameOutcome::NameTaken;
    }
    return platform::renameReplacing(from, to) == platform::ReplacingRename::Renamed ? RenameOutcome::Renamed
                                                                                     : RenameOutcome::Failed;
}

} // namespace sorvane::common
