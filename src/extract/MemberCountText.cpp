#include "extract/MemberCountText.h"

#include "common/Text.h"

#include <cmath>
#include <limits>

namespace sorvane::extract {
namespace {

constexpr std::string_view kTitleWordsEnd = ": ";
constexpr std::size_t kSkippedAfterWords = 2; // ": " in the body text, whatever they are
constexpr std::size_t kCountWindow = 20;
constexpr std::string_view kBlanks = " \t\r\n";

} // namespace

std::string MemberCountFromGroupTitle(const std::optional<std::string>& titleText) {
    if (!titleText) {
        return {};
    }
    static const std::string separator = std::string(kMemberCountWords) + std::string(kTitleWordsEnd);
    const std::string_view text = *titleText;
    const std::size_t first = text.find(separator);
    if (first == std::string_view::npos) {
        return {};
    }
    // The piece between this occurrence of the words and the next one.
    const std::size_t start = first + separator.size();
    const std::size_t next = text.find(separator, start);
    const std::string_view piece =
        text.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start);
    return std::string(piece.substr(0, piece.find('/')));
}

std::optional<std::int32_t> MemberCountFromBodyText(const std::optional<std::string>& bodyText) {
    if (!bodyText) {
        return std::nullopt;
    }
    const std::string_view text = *bodyText;
    const std::size_t words = text.find(kMemberCountWords);
    if (words == std::string_view::npos) {
        return std::nullopt;
    }

    const std::string window =
        common::charSubstr(text.substr(words + kMemberCountWords.size()), kSkippedAfterWords, kCountWindow);
    const std::optional<double> n = common::strictNumber(window.substr(0, window.find('/')));
    if (!n) {
        return std::nullopt;
    }

    const double whole = std::nearbyint(*n); // the default rounding mode: halves to even
    if (!(whole >= std::numeric_limits<std::int32_t>::min() &&
          whole <= std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(whole);
}

std::optional<std::int32_t> MemberCountFromNumberText(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    std::string_view digits = *text;
    const std::size_t first = digits.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    digits = digits.substr(first, digits.find_last_not_of(kBlanks) - first + 1);
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(value);
}

} // namespace sorvane::extract
