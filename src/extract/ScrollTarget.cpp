#include "extract/ScrollTarget.h"

#include "common/Text.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace sorvane::extract {
namespace {

constexpr std::string_view kMemberCountWords = "群成员人数";
constexpr std::size_t kSkippedAfterWords = 2; // ": "
constexpr std::size_t kCountWindow = 20;

} // namespace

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

std::optional<std::int32_t> ScrollTargetFromBodyText(const std::optional<std::string>& bodyText) {
    const std::optional<std::int32_t> n = MemberCountFromBodyText(bodyText);
    if (!n) {
        return std::nullopt;
    }
    return ScrollTargetFor(*n);
}

std::int32_t ScrollTargetFor(std::int32_t memberCount) {
    return memberCount / 10 + 1;
}

} // namespace sorvane::extract
