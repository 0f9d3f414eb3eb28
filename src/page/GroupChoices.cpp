/*
 * Reads the groups out of the page's plain text and merges them with the saved history into the
 * list a batch offers. GroupsFromPageText walks the lines and keeps the last non-empty one as the
 * name for the number line that follows. GroupChoiceList then adds the history entries and the
 * page entries in that order, dropping repeated numbers and numbers that are not all digits.
 */
#include "page/GroupChoices.h"

#include "common/Text.h"

#include <algorithm>
#include <string>

namespace sorvane::page {

namespace {

constexpr std::string_view kNumberHead = "群号 ";
constexpr std::string_view kCountSeparator = " · ";
constexpr std::string_view kCountTail = "人";

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

} // namespace

std::vector<platform::GroupChoiceEntry> GroupsFromPageText(std::string_view bodyText) {
    std::vector<platform::GroupChoiceEntry> groups;
    std::string previous;
    for (const std::string& raw : common::splitAll(bodyText, "\n")) {
        const std::string_view line = WithoutCarriageReturn(raw);
        // The size check keeps the length computed for rest from going negative when a line is
        // little more than the head.
        const bool numberLine = line.substr(0, kNumberHead.size()) == kNumberHead &&
                                line.size() >= kNumberHead.size() + kCountTail.size() &&
                                line.substr(line.size() - kCountTail.size()) == kCountTail;
        if (numberLine) {
            std::string_view rest =
                line.substr(kNumberHead.size(), line.size() - kNumberHead.size() - kCountTail.size());
            const std::size_t separator = rest.find(kCountSeparator);
            // A number line with no separator, or with no earlier non-empty line, adds nothing.
            // For example, "Chess" followed by "群号 123 · 45人" gives the name Chess, number 123 and
            // count 45.
            if (separator != std::string_view::npos && !previous.empty()) {
                groups.push_back({previous, std::string(rest.substr(0, separator)),
                                  std::string(rest.substr(separator + kCountSeparator.size()))});
            }
        }
        // Every non-empty line, number lines included, becomes the candidate name for the next
        // number line, so blank lines between a name and its number are passed over.
        if (!line.empty()) {
            previous = std::string(line);
        }
    }
    return groups;
}

std::vector<platform::GroupChoiceEntry>
GroupChoiceList(const std::vector<platform::GroupChoiceEntry>& history,
                const std::vector<platform::GroupChoiceEntry>& onPage) {
    std::vector<platform::GroupChoiceEntry> list;
    auto add = [&list](const platform::GroupChoiceEntry& entry) {
        const bool known = std::any_of(list.begin(), list.end(),
                                       [&](const auto& listed) { return listed.number == entry.number; });
        // Only numbers are compared, so a later entry with the same number but another name is
        // dropped; an empty or non-digit number is dropped even when it comes first.
        if (AllDigits(entry.number) && !known) {
            list.push_back(entry);
        }
    };
    // History is added first, so its entries win over the page's for the same number.
    std::for_each(history.begin(), history.end(), add);
    std::for_each(onPage.begin(), onPage.end(), add);
    return list;
}

} // namespace sorvane::page
