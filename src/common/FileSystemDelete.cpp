#include "common/FileSystemDelete.h"

#include "common/Paths.h"
#include "platform/FileNature.h"
#include "platform/OpenFiles.h"
#include "platform/PathOperations.h"

#include <vector>

namespace sorvane::common {
namespace {

using platform::Examined;
using platform::FileKind;
using platform::LastLink;

bool isKind(const Examined& examined, FileKind kind) {
    return examined.found() && examined.nature.kind == kind;
}

// A path named with a trailing "/" means the thing itself: "a/b/" is "a/b".
// The root keeps its slashes.
std::string withoutTrailingSlashes(std::string path) {
    if (!path.empty() && path.back() == '/') {
        const std::size_t last = path.find_last_not_of('/');
        if (last != std::string::npos) {
            path.resize(last + 1);
        }
    }
    return path;
}

} // namespace

std::size_t deleteRegularFilesIn(const std::string& folder,
                                 const std::function<bool(std::string_view name)>& wanted) {
    // Everything below works relative to this one held folder, opened
    // without following a link: whatever happens to the path meanwhile, no
    // file outside the folder is ever removed.
    const int held = platform::holdFolderWithoutFollowing(folder);
    if (held < 0) {
        return 0;
    }
    std::size_t deleted = 0;
    for (const std::string& name : platform::namesInHeldFolder(held)) {
        if (!wanted(name)) {
            continue;
        }
        const Examined own = platform::examineInHeldFolder(held, name, LastLink::DoNotFollow);
        // A link counts as what it names (a link to a regular file is one
        // of the listed files), but only the link itself is removed.
        const bool regular =
            isKind(own, FileKind::Regular) ||
            (isKind(own, FileKind::Link) &&
             isKind(platform::examineInHeldFolder(held, name, LastLink::Follow), FileKind::Regular));
        if (regular && platform::removeFileInHeldFolder(held, name)) {
            ++deleted;
        }
    }
    platform::closeDescriptor(held);
    return deleted;
}

bool removeTree(const std::string& path) {
    const std::string root = withoutTrailingSlashes(path);
    // Iterative, so a deep tree cannot exhaust the stack.
    struct Pending {
        std::string path;
        bool expanded;
    };
    std::vector<Pending> stack{{root, false}};
    while (!stack.empty()) {
        Pending& top = stack.back();
        if (top.expanded) {
            platform::removeEntry(top.path);
            stack.pop_back();
            continue;
        }
        const Examined examined = platform::examinePath(top.path, LastLink::DoNotFollow);
        if (!examined.found()) {
            stack.pop_back();
            continue;
        }
        if (examined.nature.kind != FileKind::Folder) { // files, links, anything else: one unlink
            platform::removeEntry(top.path);
            stack.pop_back();
            continue;
        }
        top.expanded = true;
        const std::string folder = top.path; // top may move when the stack grows
        // On POSIX a read-only folder keeps its entries from being removed.
        platform::setPermissionsOf(folder, examined.nature.permissions | platform::kOwnerMayDoAll);
        for (const std::string& name : platform::namesInFolder(folder).value_or(std::vector<std::string>{})) {
            stack.push_back({pathIn(folder, name), false});
        }
    }
    return platform::examinePath(root, LastLink::DoNotFollow).outcome == Examined::Outcome::Missing;
}

} // namespace sorvane::common
