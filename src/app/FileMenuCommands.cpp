/*
 * Carries out the File menu's result commands: merging the address files into AllEmail.txt,
 * converting them to one-line files, exporting a workbook, and opening the result folders. Merge,
 * convert and export share busy_, so while one runs and pumps events through its EventPacer, a
 * further click on any of the three returns at once. Cleanup of the sheet folders is deferred
 * through sheetsBeingWritten_ and waitingCleanups_: setSheetsBeingWritten(false) runs the cleanups
 * asked for meanwhile. Paths to open come from plainJoin with slashPiece; checks and messages use
 * ResultFolderPath.
 */
#include "app/FileMenuCommands.h"

#include "app/FileMenuMessages.h"
#include "common/EventPacer.h"
#include "common/Paths.h"
#include "common/WorkingFolderTable.h"
#include "results/EmailMerge.h"
#include "results/FolderListing.h"
#include "results/OneLineFormat.h"
#include "results/ResultFiles.h"
#include "results/WorkbookExport.h"

#include <algorithm>
#include <exception>

namespace sorvane::app {
namespace {

using platform::ShowCommand;
using results::FolderListing;
using results::ResultFolderPath;

// Marks a merge or conversion as running for as long as it is in scope.
class BusyScope {
public:
    // The flag is cleared by the destructor, so every early return and every exception leaves the
    // commands usable again.
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag_;
};

// The hourglass over one control, back to the default however the scope ends.
class HourglassScope {
public:
    explicit HourglassScope(platform::IControl& control) : control_(control) {
        control_.setCursor(platform::Cursor::Hourglass);
    }
    ~HourglassScope() { control_.setCursor(platform::Cursor::Default); }
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;

private:
    platform::IControl& control_;
};

// "/" + folder name (+ "/"): the piece that the plain join puts after AppFolder.
std::string slashPiece(std::string_view folderName, bool trailingSlash = false) {
    // A folder name "x" gives "/x", or "/x/" with trailingSlash.
    std::string piece = "/";
    piece.append(folderName);
    if (trailingSlash) {
        piece += "/";
    }
    return piece;
}

// Lists the ".txt" files of a folder, letting events run as the names are
// counted.
FolderListing countTxtFiles(const std::string& folder, common::EventPacer& pacer) {
    // The listing is made at once; the loop only gives the pacer one step per name listed.
    FolderListing listing = results::ListTxtFiles(folder);
    for (std::size_t i = 0; i < listing.names.size(); ++i) {
        pacer.step();
    }
    return listing;
}

} // namespace

FileMenuCommands::FileMenuCommands(platform::IUi& ui, platform::IShell& shell,
                                   const platform::ITextCodec& codec, std::string appFolder,
                                   platform::IControl& command1, platform::IWorkbookWriter& workbook,
                                   std::string mailDomain)
    : ui_(ui), shell_(shell), codec_(codec), appFolder_(std::move(appFolder)), command1_(command1),
      workbook_(workbook), mailDomain_(std::move(mailDomain)) {}

void FileMenuCommands::showMessage(const std::string& text) {
    ui_.messageBox(text, std::string(messages::kAppTitle), platform::MessageButtons::Ok);
}

bool FileMenuCommands::askYesNo(const std::string& text) {
    return ui_.messageBox(text, std::string(messages::kQuestionTitle), platform::MessageButtons::YesNo) ==
           platform::MessageAnswer::Yes;
}

void FileMenuCommands::MnuHebing() {
    // Events pumped while a command runs can deliver this click again; that second call does
    // nothing.
    if (busy_) {
        return;
    }
    BusyScope busy(busy_);
    const std::string addressFolder =
        common::plainJoin(appFolder_, slashPiece(common::folders::kEmail, true));
    const std::string allEmail = addressFolder + std::string(results::kAllEmailName);
    common::EventPacer pacer([this] { ui_.pumpEvents(); });

    // The count includes an existing AllEmail.txt: one group file beside it
    // is merged, AllEmail.txt alone is not.
    FolderListing listed = countTxtFiles(addressFolder, pacer);
    // Checked in this order: no folder, no files, a single file; each gives its own message and
    // nothing is merged.
    if (!listed.folderFound) {
        showMessage(messages::FolderMissingText(ResultFolderPath(appFolder_, common::folders::kEmail)));
        return;
    }
    if (listed.names.empty()) {
        showMessage(std::string(messages::kNoFiles));
        return;
    }
    if (listed.names.size() == 1) {
        showMessage(std::string(messages::kOnlyOneFile));
        return;
    }

    results::MergeOutcome outcome;
    {
        HourglassScope hourglass(command1_);
        try {
            outcome = results::MergeAddressFiles(addressFolder, codec_, pacer);
        } catch (const std::exception&) {
            // Only std::exception is caught; the other outcome fields keep what the default
            // MergeOutcome holds.
            outcome.written = false; // out of memory: nothing is claimed
        }
    }
    if (!outcome.written) {
        // The unreadable files are reported with the failure, as they are with success.
        showMessage(messages::CannotWriteText({allEmail}, outcome.unreadable));
        return;
    }
    // The Yes answer opens AllEmail.txt; No leaves it.
    if (askYesNo(messages::MergeDoneQuestion(outcome.merged, outcome.duplicates, outcome.unreadable))) {
        shell_.open(allEmail, ShowCommand::Normal);
    }
}

void FileMenuCommands::Mnu_HebingEmail() {
    const std::string allEmail = common::plainJoin(appFolder_, slashPiece(common::folders::kEmail, true)) +
                                 std::string(results::kAllEmailName);
    // Opens only an existing regular file; a folder with that name counts as not merged.
    if (results::RegularFileExists(allEmail)) {
        shell_.open(allEmail, ShowCommand::Normal);
    } else {
        showMessage(std::string(messages::kNotMerged));
    }
}

void FileMenuCommands::Mnu_Convert() {
    if (busy_) {
        return;
    }
    BusyScope busy(busy_);
    const std::string addressFolder = ResultFolderPath(appFolder_, common::folders::kEmail);
    const std::string oneLineFolder = ResultFolderPath(appFolder_, common::folders::kOneLine);
    common::EventPacer pacer([this] { ui_.pumpEvents(); });

    FolderListing listed = countTxtFiles(addressFolder, pacer);
    if (!listed.folderFound) {
        showMessage(messages::FolderMissingText(addressFolder));
        return;
    }
    if (listed.names.empty()) {
        showMessage(std::string(messages::kNoFiles));
        return;
    }
    // Asked before the question, so that no answer leads nowhere.
    if (!results::FolderExists(oneLineFolder)) {
        showMessage(messages::FolderMissingText(oneLineFolder));
        return;
    }
    if (!askYesNo(std::string(messages::kConvertQuestion))) {
        return;
    }

    // Listed again: files may have come or gone while the question was open.
    results::OneLineOutcome outcome = results::ConvertToOneLine(
        addressFolder, oneLineFolder, results::ListTxtFiles(addressFolder).names, codec_, ui_);
    // Any file not written ends with the failure message, and the done message is not shown.
    if (!outcome.notWritten.empty()) {
        showMessage(messages::CannotWriteText(outcome.notWritten, outcome.unreadable));
        return;
    }
    showMessage(messages::ConvertDoneText(outcome.unreadable));
}

void FileMenuCommands::Mnu_OpenBuhuanhang() {
    // Any regular file counts, not only ".txt", and a missing folder lists as empty, giving the
    // not-converted message.
    if (results::ListRegularFiles(ResultFolderPath(appFolder_, common::folders::kOneLine)).names.empty()) {
        showMessage(std::string(messages::kNotConverted));
        return;
    }
    shell_.open(common::plainJoin(appFolder_, slashPiece(common::folders::kOneLine)), ShowCommand::Normal);
}

void FileMenuCommands::openemail() {
    // The only folder command whose path ends in "/".
    shell_.open(common::plainJoin(appFolder_, slashPiece(common::folders::kEmail, true)),
                ShowCommand::Normal);
}

void FileMenuCommands::openQQ() {
    shell_.open(common::plainJoin(appFolder_, slashPiece(common::folders::kNumbers)), ShowCommand::Normal);
}

void FileMenuCommands::openQQnickname() {
    shell_.open(common::plainJoin(appFolder_, slashPiece(common::folders::kCards)), ShowCommand::Normal);
}

void FileMenuCommands::openQQnicknameExcel() {
    openSheetFolderAndClean(common::folders::kMailSheets);
}

void FileMenuCommands::openQQhaoExcel_Click() {
    openSheetFolderAndClean(common::folders::kNumberSheets);
}

void FileMenuCommands::openSheetFolderAndClean(std::string_view folderName) {
    // The folder is opened first; cleanup follows and does not wait for the opened window.
    shell_.open(common::plainJoin(appFolder_, slashPiece(folderName)), ShowCommand::Normal);
    // Sheets whose ".xls" name was taken stay behind as ".txt"; they go now,
    // or once the pass that is writing sheets has renamed its own.
    const std::string folder = ResultFolderPath(appFolder_, folderName);
    if (!sheetsBeingWritten_) {
        results::DeleteTxtFiles(folder);
    } else if (std::find(waitingCleanups_.begin(), waitingCleanups_.end(), folder) ==
               waitingCleanups_.end()) {
        waitingCleanups_.push_back(folder);
    }
}

void FileMenuCommands::setSheetsBeingWritten(bool writing) {
    sheetsBeingWritten_ = writing;
    if (writing) {
        return;
    }
    // Taking the list before deleting means a cleanup queued during DeleteTxtFiles is not lost;
    // clear() makes the moved-from vector certainly empty.
    std::vector<std::string> folders = std::move(waitingCleanups_);
    waitingCleanups_.clear();
    for (const std::string& folder : folders) {
        results::DeleteTxtFiles(folder);
    }
}

void FileMenuCommands::Mnu_ExportXlsx() {
    if (busy_) {
        return;
    }
    BusyScope busy(busy_);
    common::EventPacer pacer([this] { ui_.pumpEvents(); });

    results::WorkbookExportOutcome outcome;
    {
        HourglassScope hourglass(command1_);
        try {
            outcome = results::ExportWorkbook(appFolder_, codec_, mailDomain_, workbook_, pacer);
        } catch (const std::exception&) {
            // Default-constructed, so the checks below report from the default
            // WorkbookExportOutcome.
            outcome = {}; // out of memory while collecting: nothing is claimed
        }
    }
    // Checked in this order: card folder missing, no groups, not written; only a written workbook
    // leads to the open question.
    if (!outcome.cardFolderFound) {
        showMessage(messages::FolderMissingText(ResultFolderPath(appFolder_, common::folders::kCards)));
        return;
    }
    if (outcome.groups == 0) {
        showMessage(std::string(messages::kNoFiles));
        return;
    }
    if (!outcome.written) {
        showMessage(messages::CannotWriteText({outcome.path}, outcome.unreadable));
        return;
    }
    if (askYesNo(messages::ExportDoneQuestion(outcome.path, outcome.unreadable))) {
        shell_.open(outcome.path, ShowCommand::Normal);
    }
}

} // namespace sorvane::app
