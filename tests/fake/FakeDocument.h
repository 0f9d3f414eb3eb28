// A scriptable page document: the test puts in elements, body text, scroll
// height and tables; the logic's reads see them and its scrolls are
// recorded. A scroll hook lets a test act like a page that loads more rows
// as it is scrolled. Any read can be made to fail with a given reason, or to
// be slow: it then takes virtual time, during which no timer ticks and no
// posted event runs (they run in order right after it), as the real
// adapter holds timers and user commands while a read waits.
#pragma once

#include "fake/EventLog.h"
#include "platform/Browser.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace sorvane::fake {

struct ScrollCall {
    long long x = 0;
    long long y = 0;
    friend bool operator==(const ScrollCall&, const ScrollCall&) = default;
};

class FakeDocument final : public platform::IDocument {
public:
    explicit FakeDocument(EventLog& log) : log_(log) {}

    enum class Read { ElementText, BodyText, ScrollHeight, Tables, RowCount };

    // platform::IDocument
    platform::PageRead<std::string> elementText(const std::string& id) override;
    platform::PageRead<std::string> bodyText() override;
    platform::PageRead<long long> scrollHeight() override;
    // Records the call, runs the scroll hook, returns the configured result.
    bool scrollWindowTo(long long x, long long y) override;
    // A copy of the tables.
    platform::PageRead<platform::TablesSnapshot> tables() override;
    // The member rows of all tables together, counted as the reader counts
    // them. Not logged: the scroll wait asks after every step.
    platform::PageRead<long long> memberRowCount() override;

    // Setting up the page.
    void setElement(const std::string& id, std::string text) { elements_[id] = std::move(text); }
    void removeElement(const std::string& id) { elements_.erase(id); }
    // Nothing stands for a document without a body. A new document has an
    // empty body and a scroll height of 0.
    void setBodyText(std::optional<std::string> text) { body_ = std::move(text); }
    void setScrollHeight(std::optional<long long> height) { scrollHeight_ = height; }
    void setTables(platform::TablesSnapshot tables) { tables_ = std::move(tables); }
    // Direct access, e.g. for a scroll hook that appends rows.
    platform::TablesSnapshot& tablesData() { return tables_; }
    void appendRow(std::size_t table, platform::TableRow row);
    // The cell's text getter throws, as soon as the tables hold that cell:
    // a tables read then fails as Unreadable, as the adapter's does.
    void makeCellUnreadable(std::size_t table, std::size_t row, std::size_t cell) {
        unreadableCells_.push_back({table, row, cell});
    }
    // Every later read of this kind fails with this reason, until the
    // failure is set back to nothing.
    void failRead(Read read, std::optional<platform::ReadFailure> failure) { failures_[read] = failure; }
    // Every later read of this kind takes this much virtual time.
    void slowRead(Read read, long long ms) { readTimes_[read] = ms; }
    // How a slow read passes time; the browser sets it to the fake clock.
    void setReadClock(std::function<void(long long)> passTime) { passTime_ = std::move(passTime); }
    void setScrollResult(bool succeeds) { scrollSucceeds_ = succeeds; }
    void onScroll(std::function<void(FakeDocument&, const ScrollCall&)> hook) {
        scrollHook_ = std::move(hook);
    }

    // What the logic did.
    const std::vector<ScrollCall>& scrolls() const { return scrolls_; }
    int tablesReads() const { return tablesReads_; }
    int rowCountReads() const { return rowCountReads_; }
    int bodyTextReads() const { return bodyTextReads_; }
    // How often each element id was asked for.
    int elementReads(const std::string& id) const;

private:
    // Takes the read's time and gives its configured failure, if any.
    std::optional<platform::ReadFailure> beginRead(Read read);

    EventLog& log_;
    std::map<std::string, std::string> elements_;
    std::map<std::string, int> elementReads_;
    std::optional<std::string> body_ = std::string();
    std::optional<long long> scrollHeight_ = 0;
    platform::TablesSnapshot tables_;
    std::vector<std::tuple<std::size_t, std::size_t, std::size_t>> unreadableCells_;
    std::map<Read, std::optional<platform::ReadFailure>> failures_;
    std::map<Read, long long> readTimes_;
    std::function<void(long long)> passTime_;
    int bodyTextReads_ = 0;
    bool scrollSucceeds_ = true;
    std::function<void(FakeDocument&, const ScrollCall&)> scrollHook_;
    std::vector<ScrollCall> scrolls_;
    int tablesReads_ = 0;
    int rowCountReads_ = 0;
};

} // namespace sorvane::fake
