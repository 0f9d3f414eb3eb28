#include "posix/SettingVersionSource.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace sorvane::posix {

namespace {

constexpr std::uint32_t kRecordSize = 148;

std::optional<std::uint32_t> wholeNumber(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

SettingVersionSource::SettingVersionSource(std::string platformMajorMinor)
    : text_(std::move(platformMajorMinor)) {}

bool SettingVersionSource::query(platform::VersionRecord& record) {
    record = platform::VersionRecord{};
    const std::string_view text = text_;
    const auto firstDot = text.find('.');
    const auto secondDot = firstDot == std::string_view::npos ? firstDot : text.find('.', firstDot + 1);
    if (secondDot == std::string_view::npos) {
        return false;
    }
    const auto platformId = wholeNumber(text.substr(0, firstDot));
    const auto major = wholeNumber(text.substr(firstDot + 1, secondDot - firstDot - 1));
    const auto minor = wholeNumber(text.substr(secondDot + 1));
    if (!platformId || !major || !minor) {
        return false;
    }
    record.size = kRecordSize;
    record.platformId = *platformId;
    record.major = *major;
    record.minor = *minor;
    return true;
}

} // namespace sorvane::posix
