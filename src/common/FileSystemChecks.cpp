#include "common/FileSystemChecks.h"

#include "platform/FileNature.h"
#include "platform/PathOperations.h"

namespace sorvane::common {
namespace {

// Never writable by everyone, whatever the umask lets through: a link
// planted there by someone else would not be followed anyway, but files
// could be put in place of the results.
constexpr platform::FileMode kNewFolderPermissions = 0775;

bool namesKind(const std::string& path, platform::FileKind kind) {
    const platform::Examined examined = platform::examinePath(path, platform::LastLink::Follow);
    return examined.found() && examined.nature.kind == kind;
}

} // namespace

bool isFolder(const std::string& path) {
    return namesKind(path, platform::FileKind::Folder);
}

bool isRegularFile(const std::string& path) {
    return namesKind(path, platform::FileKind::Regular);
}

bool createFolder(const std::string& path) {
    return platform::makeFolder(path, kNewFolderPermissions);
}

} // namespace sorvane::common
