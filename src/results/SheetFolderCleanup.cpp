#include "results/SheetFolderCleanup.h"

#include "results/FolderListing.h"

#include <filesystem>
#include <system_error>

namespace sorvane::results {

std::size_t DeleteTxtFiles(const std::string& folder) {
    std::size_t deleted = 0;
    for (const std::string& name : ListTxtFiles(folder).names) {
        std::error_code ec;
        // A symbolic link is removed itself; what it points to stays.
        if (std::filesystem::remove(folder + "/" + name, ec)) {
            ++deleted;
        }
    }
    return deleted;
}

} // namespace sorvane::results
