// The embedded browser and synchronous access to the document it shows.
// Page texts are untrusted: any size, any character. Scripts the adapter runs
// are constant; nothing of the page or the boxes is pasted into them.
#pragma once

#include "platform/Controls.h"
#include "platform/PageRead.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sorvane::platform {

// The innerText of every cell of every table, tables in document order,
// rows in index order, cells in index order. A row or cell that is there but
// could not be read fails the whole read (ReadFailure::Unreadable); a row
// without cells is an empty row.
using TableRow = std::vector<std::string>;
using Table = std::vector<TableRow>;
using TablesSnapshot = std::vector<Table>;

// Every read waits for the engine's answer and may fail (see PageRead.h);
// while it waits, paint, resize and the engine's own events go on, but no
// timer tick and no user command (click, key, menu choice) runs: those are
// held and delivered in order right after the read.
class IDocument {
public:
    virtual ~IDocument() = default;
    // innerText of the element with this id; not there when there is none.
    virtual PageRead<std::string> elementText(const std::string& id) = 0;
    // body.innerText; not there without a body.
    virtual PageRead<std::string> bodyText() = 0;
    // body.scrollHeight; not there without a body.
    virtual PageRead<long long> scrollHeight() = 0;
    // Scrolls the page's window so that (x, y) is at its top left.
    virtual bool scrollWindowTo(long long x, long long y) = 0;
    // All tables' cell texts in one go. A page without tables gives an empty
    // snapshot, never "not there".
    virtual PageRead<TablesSnapshot> tables() = 0;
    // How many member rows the tables hold: each table's rows after its
    // first (its header), the rows the member table reader reads
    // (extract::MemberRowCount counts the same rows of a snapshot). A page
    // without tables holds 0. Cheap: no cell text crosses, so the scroll
    // wait can look at it after every step.
    virtual PageRead<long long> memberRowCount() = 0;
};

class IBrowser : public IControl {
public:
    virtual void navigate(const std::string& url) = 0;
    virtual void navigate2(const std::string& url) = 0;
    virtual void refresh() = 0;
    virtual std::string locationUrl() const = 0;
    // The current document, or nullptr while there is none.
    virtual IDocument* document() = 0;
    // Quiet mode: no dialog of the browser's own (script alerts, confirms,
    // prompts, script error reports). Certificate errors are not ignored.
    virtual void setSilent(bool silent) = 0;
    virtual bool silent() const = 0;

    // topLevel is false for a frame inside the page.
    virtual void onDocumentComplete(std::function<void(bool topLevel, const std::string& url)> h) = 0;
    virtual void onDownloadBegin(std::function<void()> h) = 0;
    virtual void onDownloadComplete(std::function<void()> h) = 0;
};

} // namespace sorvane::platform
