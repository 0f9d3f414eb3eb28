#include "results/SheetRename.h"

#include "results/FolderListing.h"
#include "results/ResultFiles.h"

#include <filesystem>
#include <system_error>

namespace sorvane::results {

std::vector<std::string> SheetRename(const ResultContext& ctx, std::string_view folderName) {
    const std::string folder = ResultFolderPath(ctx.appFolder, folderName);
    std::vector<std::string> failed;
    for (const std::string& name : ListTxtFiles(folder).names) {
        std::string from = folder + "/" + name;
        std::string to = folder + "/" + name.substr(0, name.size() - 4) + ".xls";
        std::error_code ec;
        std::filesystem::rename(from, to, ec);
        if (ec) {
            failed.push_back(std::move(from));
        }
    }
    return failed;
}

} // namespace sorvane::results
