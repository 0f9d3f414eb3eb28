// The embedded browser and synchronous access to the document it shows.
// Page texts are untrusted: any size, any character. Scripts the adapter runs
// are constant; nothing of the page or the boxes is pasted into them.
#pragma once

#include "platform/Controls.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sorvane::platform {

// The innerText of every cell of every table, tables in document order,
// rows in index order, cells in index order. A row that could not be read is
// an empty row.
using TableRow = std::vector<std::string>;
using Table = std::vector<TableRow>;
using TablesSnapshot = std::vector<Table>;

class IDocument {
public:
    virtual ~IDocument() = default;
    // innerText of the element with this id, or nothing when there is none.
    virtual std::optional<std::string> elementText(const std::string& id) = 0;
    // body.innerText, or nothing without a body.
    virtual std::optional<std::string> bodyText() = 0;
    virtual std::optional<long long> scrollHeight() = 0;
    // Scrolls the page's window so that (x, y) is at its top left.
    virtual bool scrollWindowTo(long long x, long long y) = 0;
    // All tables' cell texts in one go, or nothing when they cannot be read.
    virtual std::optional<TablesSnapshot> tables() = 0;
    // How many rows all tables hold together (header rows are rows too), or
    // nothing when the count cannot be read. Cheap: no cell text crosses, so
    // the scroll wait can look at it after every step.
    virtual std::optional<long long> tableRowCount() = 0;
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
