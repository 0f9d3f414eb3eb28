#include "extract/StatedMemberCount.h"

#include "extract/ScrollTarget.h"

#include <limits>
#include <string_view>

namespace sorvane::extract {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr const char* kMemberNumberId = "groupMemberNum";

} // namespace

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

platform::PageRead<std::int32_t> StatedMemberCount(platform::IDocument& document) {
    const platform::PageRead<std::string> body = document.bodyText();
    if (body.failed()) {
        return body.failure();
    }
    if (const std::optional<std::int32_t> fromText = MemberCountFromBodyText(body.valueOrNothing())) {
        return *fromText;
    }
    const platform::PageRead<std::string> number = document.elementText(kMemberNumberId);
    if (number.failed()) {
        return number.failure();
    }
    if (const std::optional<std::int32_t> fromElement = MemberCountFromNumberText(number.valueOrNothing())) {
        return *fromElement;
    }
    return platform::NotThere{};
}

} // namespace sorvane::extract
