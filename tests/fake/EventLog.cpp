/*
 * Builds and queries the shared call log: add() formats one entry from who, what and an optional
 * detail, and each lookup scans the stored entries in the order they were recorded.
 */
#include "fake/EventLog.h"

namespace sorvane::fake {

void EventLog::add(std::string_view who, std::string_view what, std::string_view detail) {
    if (!recording_)
        return;
    std::string entry;
    // Two extra bytes cover the dot and the space; with an empty detail one of them stays unused.
    entry.reserve(who.size() + what.size() + detail.size() + 2);
    entry.append(who).append(".").append(what);
    if (!detail.empty())
        entry.append(" ").append(detail);
    entries_.push_back(std::move(entry));
}

std::vector<std::string> EventLog::withPrefix(std::initializer_list<std::string_view> prefixes) const {
    std::vector<std::string> found;
    for (const std::string& entry : entries_) {
        for (std::string_view prefix : prefixes) {
            // substr clamps to the entry's length, so a prefix longer than the entry simply
            // compares unequal instead of throwing.
            if (std::string_view(entry).substr(0, prefix.size()) == prefix) {
                found.push_back(entry);
                break;
            }
        }
    }
    return found;
}

std::ptrdiff_t EventLog::indexOf(std::string_view entry, std::size_t from) const {
    for (std::size_t i = from; i < entries_.size(); ++i) {
        if (entries_[i] == entry)
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

std::string EventLog::dump() const {
    std::string text;
    for (const std::string& entry : entries_)
        text.append(entry).append("\n");
    return text;
}

} // namespace sorvane::fake
