#include "page/GroupTitle.h"

#include "common/Text.h"

namespace sorvane::page {
namespace {

constexpr std::string_view kGroupIdMark = "#gid=";

// The second piece of the text split at sep: what lies between its first
// and second occurrence (or the end). Nothing when sep does not occur.
std::optional<std::string_view> secondPiece(std::string_view text, std::string_view sep) {
    const std::size_t first = text.find(sep);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t start = first + sep.size();
    const std::size_t next = text.find(sep, start);
    return text.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start);
}

std::string_view beforeFirst(std::string_view text, char c) {
    return text.substr(0, text.find(c));
}

std::string withoutAny(std::string_view text, std::string_view removed) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (removed.find(c) == std::string_view::npos) {
            out += c;
        }
    }
    return out;
}

} // namespace

// The removals used to be seven replaces in a row; as each removes a single
// ASCII character (never part of a longer UTF-8 sequence) and none can form
// another, one pass gives the same text.
std::string CleanGroupName(std::string_view name) {
    return withoutAny(name, "/\\<>:|*");
}

std::string GroupNumberFromTitle(const std::optional<std::string>& title) {
    if (!title) {
        return {};
    }
    const auto piece = secondPiece(*title, "(");
    return piece ? std::string(beforeFirst(*piece, ')')) : std::string();
}

std::string GroupNameFromTitle(const std::optional<std::string>& title) {
    if (!title) {
        return {};
    }
    // A name taken from the page loses "?" too, unlike a typed one.
    return withoutAny(CleanGroupName(beforeFirst(*title, '(')), "?");
}

std::string GroupNumberFromAddress(std::string_view url) {
    const auto piece = secondPiece(url, kGroupIdMark);
    return common::plainDecimal(piece ? common::lenientNumber(*piece) : 0.0);
}

} // namespace sorvane::page
