/*
 * Writes one extraction pass's member lists to text files. Each reading variant has a table that
 * pairs a result file with the MemberLists member it holds. ResultWrite walks the chosen table in
 * order, builds each path from one shared stem, and writes the list plus CR LF. It collects the
 * paths that could not be written.
 */
#include "results/ResultWrite.h"

#include "results/ResultFiles.h"
#include "results/TextFiles.h"

#include <span>

namespace sorvane::results {
namespace {

using extract::MemberLists;

// One entry pairs a result file with a pointer to the MemberLists string it receives, so a single
// loop serves every variant.
struct FileAndList {
    ResultFile file;
    std::string MemberLists::*list;
};

// Written in this order.
constexpr FileAndList kXpVistaFiles[] = {
    {files::kEmailFile, &MemberLists::emailList},
    {files::kNumberFile, &MemberLists::numberList},
    {files::kColumn2TempFile, &MemberLists::column2List},
    {files::kColumn3TempFile, &MemberLists::column3List},
    {files::kNumberTempFile, &MemberLists::numberList},
};

// Used for every variant other than XpVista. The XpVista table writes numberList twice, to the
// number file and to the number temp file.
constexpr FileAndList kRowListFiles[] = {
    {files::kEmailFile, &MemberLists::emailList},
    {files::kNumberFile, &MemberLists::numberList},
    {files::kCardFile, &MemberLists::memberRowList},
};

std::span<const FileAndList> filesOf(extract::ReadingVariant variant) {
    if (variant == extract::ReadingVariant::XpVista) {
        return kXpVistaFiles;
    }
    return kRowListFiles;
}

} // namespace

std::vector<std::string> ResultWrite(const ResultContext& ctx, const extract::VersionProfile& version,
                                     std::string_view number, std::string_view name,
                                     const MemberLists& lists) {
    const std::string stem = FileStem(version.naming, number, name);
    std::vector<std::string> failed;
    for (const FileAndList& entry : filesOf(version.variant)) {
        std::string path = ResultFilePath(ctx.appFolder, entry.file, stem);
        // Copies the list so that CR LF can be added without touching lists. An empty list gives
        // the text "\r\n".
        std::string text = lists.*entry.list;
        text += "\r\n";
        // A failed write is recorded and the loop goes on, so the returned paths follow the
        // table's order.
        if (!WriteTextFile(ctx.codec, path, text)) {
            failed.push_back(std::move(path));
        }
    }
    return failed;
}

} // namespace sorvane::results
