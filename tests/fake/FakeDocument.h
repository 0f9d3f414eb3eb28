// A scriptable page document: the test puts in elements, body text, scroll
// height and tables; the logic's reads see them and its scrolls are
// recorded. A scroll hook lets a test act like a page that loads more rows
// as it is scrolled.
#pragma once

#include "fake/EventLog.h"
#include "platform/Browser.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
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

    // platform::IDocument
    std::optional<std::string> elementText(const std::string& id) override;
    std::optional<std::string> bodyText() override { return body_; }
    std::optional<long long> scrollHeight() override { return scrollHeight_; }
    // Records the call, runs the scroll hook, returns the configured result.
    bool scrollWindowTo(long long x, long long y) override;
    // A copy of the tables, or nothing while failTables(true) is set.
    std::optional<platform::TablesSnapshot> tables() override;
    // The rows of all tables together, or nothing while failRowCount(true)
    // is set. Not logged: the scroll wait asks after every step.
    std::optional<long long> tableRowCount() override;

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
    void failTables(bool fail) { failTables_ = fail; }
    void failRowCount(bool fail) { failRowCount_ = fail; }
    void setScrollResult(bool succeeds) { scrollSucceeds_ = succeeds; }
    void onScroll(std::function<void(FakeDocument&, const ScrollCall&)> hook) {
        scrollHook_ = std::move(hook);
    }

    // What the logic did.
    const std::vector<ScrollCall>& scrolls() const { return scrolls_; }
    int tablesReads() const { return tablesReads_; }
    int rowCountReads() const { return rowCountReads_; }
    // How often each element id was asked for.
    int elementReads(const std::string& id) const;

private:
    EventLog& log_;
    std::map<std::string, std::string> elements_;
    std::map<std::string, int> elementReads_;
    std::optional<std::string> body_ = std::string();
    std::optional<long long> scrollHeight_ = 0;
    platform::TablesSnapshot tables_;
    bool failTables_ = false;
    bool failRowCount_ = false;
    bool scrollSucceeds_ = true;
    std::function<void(FakeDocument&, const ScrollCall&)> scrollHook_;
    std::vector<ScrollCall> scrolls_;
    int tablesReads_ = 0;
    int rowCountReads_ = 0;
};

} // namespace sorvane::fake
