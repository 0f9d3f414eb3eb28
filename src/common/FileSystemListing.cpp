#include "common/FileSystemListing.h"

#include <filesystem>
#include <system_error>

namespace sorvane::common {

FolderEntries listFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    FolderEntries listing;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        return listing;
    }
    listing.found = true;
    while (it != fs::directory_iterator()) {
        std::error_code typeError;
        // An entry whose type cannot be read counts as no regular file.
        const bool regular = it->is_regular_file(typeError);
        listing.entries.push_back({it->path().filename().string(), regular});
        it.increment(ec);
        if (ec) {
            break;
        }
    }
    return listing;
}

} // namespace sorvane::common
