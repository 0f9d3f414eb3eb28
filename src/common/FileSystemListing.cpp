#include "common/FileSystemListing.h"

#include "common/Paths.h"
#include "platform/FileNature.h"
#include "platform/PathOperations.h"

namespace sorvane::common {

FolderEntries listFolder(const std::string& folder) {
    FolderEntries listing;
    std::optional<std::vector<std::string>> names = platform::namesInFolder(folder);
    if (!names) {
        return listing;
    }
    listing.found = true;
    listing.entries.reserve(names->size());
    for (std::string& name : *names) {
        // A link counts as what it names; an entry whose type cannot be read
        // counts as no regular file.
        const platform::Examined entry =
            platform::examinePath(pathIn(folder, name), platform::LastLink::Follow);
        const bool regular = entry.found() && entry.nature.kind == platform::FileKind::Regular;
        listing.entries.push_back({std::move(name), regular});
    }
    return listing;
}

} // namespace sorvane::common
