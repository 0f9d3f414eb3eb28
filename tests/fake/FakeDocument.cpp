/*
 * Serves the scripted page to the logic: every read first goes through beginRead, which passes any
 * configured virtual time and returns any configured failure, and only then looks at the data the
 * test set up. Element, body-text, tables and row-count reads are counted; body-text and tables
 * reads and every scroll are also logged.
 */
#include "fake/FakeDocument.h"

#include "extract/MemberTableReader.h"

namespace sorvane::fake {

namespace {
const char* describe(platform::ReadFailure failure) {
    switch (failure) {
    case platform::ReadFailure::TimedOut:
        return "timed out";
    case platform::ReadFailure::ScriptError:
        return "script error";
    case platform::ReadFailure::PageChanged:
        return "page changed";
    case platform::ReadFailure::EngineGone:
        return "engine gone";
    case platform::ReadFailure::Malformed:
        return "malformed";
    case platform::ReadFailure::Unreadable:
        return "unreadable";
    }
    return "?";
}
} // namespace

std::optional<platform::ReadFailure> FakeDocument::beginRead(Read read) {
    // Time passes only when this kind has a slow-read time and a clock was given; otherwise the
    // read is instant.
    if (const auto time = readTimes_.find(read); time != readTimes_.end() && passTime_) {
        auto passTime = passTime_;
        passTime(time->second);
    }
    const auto failure = failures_.find(read);
    // A failure set back to nothing stays in the map as nullopt, so the read then goes on
    // normally.
    return failure == failures_.end() ? std::nullopt : failure->second;
}

platform::PageRead<std::string> FakeDocument::elementText(const std::string& id) {
    // Counted before the failure check, so failed reads still count.
    ++elementReads_[id];
    if (auto failure = beginRead(Read::ElementText))
        return *failure;
    const auto found = elements_.find(id);
    if (found == elements_.end())
        return platform::NotThere{};
    return found->second;
}

platform::PageRead<std::string> FakeDocument::bodyText() {
    ++bodyTextReads_;
    const auto failure = beginRead(Read::BodyText);
    log_.add("document", "bodyText", failure ? describe(*failure) : "");
    if (failure)
        return *failure;
    if (!body_)
        return platform::NotThere{};
    return *body_;
}

platform::PageRead<long long> FakeDocument::scrollHeight() {
    if (auto failure = beginRead(Read::ScrollHeight))
        return *failure;
    if (!scrollHeight_)
        return platform::NotThere{};
    return *scrollHeight_;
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

platform::PageRead<platform::TablesSnapshot> FakeDocument::tables() {
    ++tablesReads_;
    log_.add("document", "tables begin");
    const auto failure = beginRead(Read::Tables);
    log_.add("document", "tables", failure ? describe(*failure) : "");
    if (failure)
        return *failure;
    // A marked cell fails the read only once the tables reach it: a mark at (0, 5, 1) is ignored
    // until table 0 has a row 5 with at least two cells.
    for (const auto& [t, r, c] : unreadableCells_) {
        if (t < tables_.size() && r < tables_[t].size() && c < tables_[t][r].size()) {
            log_.add("document", "tables", "unreadable");
            return platform::ReadFailure::Unreadable;
        }
    }
    return tables_;
}

platform::PageRead<long long> FakeDocument::memberRowCount() {
    ++rowCountReads_;
    if (auto failure = beginRead(Read::RowCount))
        return *failure;
    return extract::MemberRowCount(tables_);
}

void FakeDocument::appendRow(std::size_t table, platform::TableRow row) {
    // Missing tables are added empty, so appending to table 2 of an empty snapshot also creates
    // empty tables 0 and 1.
    if (tables_.size() <= table)
        tables_.resize(table + 1);
    tables_[table].push_back(std::move(row));
}

int FakeDocument::elementReads(const std::string& id) const {
    const auto found = elementReads_.find(id);
    return found == elementReads_.end() ? 0 : found->second;
}

} // namespace sorvane::fake
