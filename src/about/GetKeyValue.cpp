#include "about/GetKeyValue.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sorvane::about {

namespace {

// One byte as upper-case hex digits without a leading zero: 0x0A gives "A",
// 0x00 gives "0".
std::string hexByte(unsigned char byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    if (byte >= 0x10) {
        digits += kDigits[byte >> 4];
    }
    digits += kDigits[byte & 0x0F];
    return digits;
}

// Reads hex digits the way a "&h" number text has always been read: one to
// four digits are a 16-bit signed number, five to eight a 32-bit signed
// number, so "FFFF" is -1 while "0FFFF" is 65535. No digits, or more than
// eight, is no number.
std::optional<std::int64_t> hexTextNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    for (char c : digits) {
        bits = bits * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : c - 'A' + 10);
    }
    if (digits.size() <= 4) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
    }
    return static_cast<std::int32_t>(bits);
}

// A 32-bit value's text: "&h" and the hex digits of the bytes read, from the
// last to the first, each byte without its leading zero, then put through the
// general number format, which writes a "&h" text that reads as a number as
// that number in plain decimal and leaves any other text as it is.
//
// This is the program's long-standing behaviour and it is kept as it is,
// lossy as it is: dropping each byte's leading zero merges digits (bytes
// 01 10 00 00 give "&h0101", 257, not 4097), and a value whose highest byte
// is 0 has already lost that byte with the final-NUL rule (0A 00 00 00 keeps
// 0A 00 00 and gives "&h00A", 10). Nothing reads the number back as a
// number: the system-information button cannot start it either way.
std::string formatDwordText(std::string_view bytes) {
    std::string digits;
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
        digits += hexByte(static_cast<unsigned char>(*it));
    }
    if (auto number = hexTextNumber(digits)) {
        return std::to_string(*number);
    }
    return "&h" + digits;
}

// Closes the key when the read ends, however it ends: the handle is closed
// even when the open failed, as it always has been.
class KeyCloser {
public:
    KeyCloser(platform::IRegistry& registry, const platform::RegistryKey& key)
        : registry_(registry), key_(key) {}
    ~KeyCloser() { registry_.closeKey(key_); }
    KeyCloser(const KeyCloser&) = delete;
    KeyCloser& operator=(const KeyCloser&) = delete;

private:
    platform::IRegistry& registry_;
    const platform::RegistryKey& key_;
};

} // namespace

bool GetKeyValue(platform::IRegistry& registry, platform::RegistryRoot root, const std::string& keyPath,
                 const std::string& valueName, std::string& value) {
    platform::RegistryKey key = 0;
    KeyCloser closer(registry, key);

    if (registry.openKey(root, keyPath, kKeyAccess, key) != 0) {
        value.clear();
        return false;
    }

    std::vector<unsigned char> buffer(kValueBufferSize, 0);
    std::uint32_t type = 0;
    std::uint32_t size = kValueBufferSize;
    if (registry.queryValue(key, valueName, type, buffer, size) != 0) {
        value.clear();
        return false;
    }

    // The size returned counts the value's final NUL when it has one; a size
    // beyond the buffer only means the value did not fit, so the buffer is
    // all there is to read.
    const std::size_t n = std::min<std::size_t>({size, kValueBufferSize, buffer.size()});
    const std::size_t kept = (n > 0 && buffer[n - 1] == 0) ? n - 1 : n;
    const std::string_view bytes(reinterpret_cast<const char*>(buffer.data()), kept);

    if (type == platform::kRegistryText) {
        value = std::string(bytes);
    } else if (type == platform::kRegistryDword) {
        value = formatDwordText(bytes);
    }
    return true;
}

} // namespace sorvane::about
