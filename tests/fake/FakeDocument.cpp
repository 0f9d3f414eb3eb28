#include "fake/FakeDocument.h"

namespace sorvane::fake {

std::optional<std::string> FakeDocument::elementText(const std::string& id) {
    ++elementReads_[id];
    const auto found = elements_.find(id);
    if (found == elements_.end())
        return std::nullopt;
    return found->second;
}

bool FakeDocument::scrollWindowTo(long long x, long long y) {
    const ScrollCall call{x, y};
    scrolls_.push_back(call);
    log_.add("document", "scrollWindowTo", std::to_string(x) + "," + std::to_string(y));
    if (scrollHook_) {
        auto hook = scrollHook_;
        hook(*this, call);
    }
    return scrollSucceeds_;
}

std::optional<platform::TablesSnapshot> FakeDocument::tables() {
    ++tablesReads_;
    log_.add("document", "tables", failTables_ ? "failed" : "");
    if (failTables_)
        return std::nullopt;
    return tables_;
}

std::optional<long long> FakeDocument::tableRowCount() {
    ++rowCountReads_;
    if (failRowCount_)
        return std::nullopt;
    long long rows = 0;
    for (const auto& table : tables_)
        rows += static_cast<long long>(table.size());
    return rows;
}

void FakeDocument::appendRow(std::size_t table, platform::TableRow row) {
    if (tables_.size() <= table)
        tables_.resize(table + 1);
    tables_[table].push_back(std::move(row));
}

int FakeDocument::elementReads(const std::string& id) const {
    const auto found = elementReads_.find(id);
    return found == elementReads_.end() ? 0 : found->second;
}

} // namespace sorvane::fake
