/*
 * Turns a list of sheets into the bytes of an .xlsx workbook: libxlsxwriter writes only to a named
 * file, so the workbook goes to a scratch file that is read back and then removed. scratchFolder
 * picks the folder, ScratchFile owns the file's life from creation to unlink, and addSheet fills
 * one worksheet with string cells. build runs these in order and returns nullopt when any step
 * fails, with the scratch file removed on every path.
 */
#include "xlsx/XlsxWorkbookWriter.h"

#include "common/AtomicFile.h"

#include <xlsxwriter.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace sorvane::xlsx {
namespace {

std::string scratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // TMPDIR counts only when it is set and starts with '/'; an empty or relative value such as
    // "tmp" falls back to "/tmp".
    return tmp && tmp[0] == '/' ? std::string(tmp) : std::string("/tmp");
}

// A scratch file made with mode 0600 (mkstemp), removed however build() ends.
class ScratchFile {
public:
    ScratchFile() {
        std::string pattern = scratchFolder() + "/sorvane-workbook-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // mkostemp rewrites the six X's in place, so it needs this writable, NUL-terminated copy;
        // O_CLOEXEC keeps the descriptor out of child processes.
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        // The descriptor is closed at once because libxlsxwriter reopens the file by name; only
        // the name is kept.
        if (fd >= 0) {
            ::close(fd);
            // path_ stays empty when mkostemp fails, which build treats as failure and the
            // destructor takes as nothing to unlink.
            path_ = name.data();
        }
    }
    ~ScratchFile() {
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }
    // Copying is deleted so that exactly one object unlinks the file.
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

bool addSheet(lxw_workbook* book, const platform::WorkbookSheet& sheet) {
    lxw_worksheet* ws = workbook_add_worksheet(book, sheet.name.c_str());
    if (!ws) {
        return false;
    }
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        // A sheet past libxlsxwriter's row or column limit fails the whole build instead of being
        // cut short.
        if (r >= LXW_ROW_MAX) {
            return false;
        }
        const auto& row = sheet.rows[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c >= LXW_COL_MAX) {
                return false;
            }
            // Every cell is a string cell, so digits keep their leading zeros
            // and no spreadsheet turns a long number into 1.23E+10.
            if (row[c].empty()) {
                // An empty string leaves the cell blank, and c still advances, so later cells keep
                // their columns.
                continue;
            }
            if (worksheet_write_string(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       row[c].c_str(), nullptr) != LXW_NO_ERROR) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::optional<std::string> XlsxWorkbookWriter::build(const std::vector<platform::WorkbookSheet>& sheets) {
    ScratchFile scratch;
    if (scratch.path().empty()) {
        return std::nullopt;
    }
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    // options.tmpdir points into this string, so it must outlive workbook_close.
    std::string tmpdir = scratchFolder();
    options.tmpdir = tmpdir.data();
    lxw_workbook* book = workbook_new_opt(scratch.path().c_str(), &options);
    if (!book) {
        return std::nullopt;
    }
    bool ok = true;
    for (const platform::WorkbookSheet& sheet : sheets) {
        if (!addSheet(book, sheet)) {
            ok = false;
            // The first failing sheet stops the loop, but the book is still closed below so its
            // memory is freed.
            break;
        }
    }
    // workbook_close writes the file and frees the workbook in every case.
    if (workbook_close(book) != LXW_NO_ERROR || !ok) {
        // A failed sheet or a failed close both give nullopt, and the scratch file is unlinked on
        // this path as well.
        return std::nullopt;
    }
    // The bytes are read while scratch is still alive; its destructor unlinks the file once this
    // returns.
    return common::readWholeFile(scratch.path());
}

} // namespace sorvane::xlsx
