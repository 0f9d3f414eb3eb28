/*
 * Turns a stem from page text plus a fixed suffix into one file-name component. The stem is
 * filtered byte by byte, cut with truncateUtf8 to leave room for the suffix, then guarded against
 * "." and "..".
 */
#include "common/FileNames.h"

#include "common/Text.h"

namespace sorvane::common {
namespace {

constexpr std::size_t kNameLimit = 255; // bytes, the usual file-system limit

bool isDropped(unsigned char c) {
    return c == '/' || c == '\\' || c < 0x20 || c == 0x7F;
}

} // namespace

std::string safeFileName(std::string_view stem, std::string_view suffix) {
    std::string clean;
    clean.reserve(stem.size());
    for (std::size_t i = 0; i < stem.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(stem[i]);
        // C1 control characters (U+0080..U+009F) arrive as C2 80..C2 9F.
        if (c == 0xC2 && i + 1 < stem.size()) {
            unsigned char d = static_cast<unsigned char>(stem[i + 1]);
            // The pair is skipped together: C2 85 vanishes entirely, while C2 A9 reaches isDropped
            // and is kept.
            if (d >= 0x80 && d <= 0x9F) {
                ++i;
                continue;
            }
        }
        if (!isDropped(c)) {
            clean.push_back(static_cast<char>(c));
        }
    }
    // With a 4-byte suffix, room is 251; a suffix of 255 bytes or more leaves no room for the
    // stem.
    std::size_t room = suffix.size() < kNameLimit ? kNameLimit - suffix.size() : 0;
    if (clean.size() > room) {
        truncateUtf8(clean, room);
    }
    std::string name = clean + std::string(suffix);
    // An empty stem and suffix give "_", and ".." gives "_..".
    if (name.empty() || name == "." || name == "..") {
        name = "_" + name;
    }
    return name;
}

} // namespace sorvane::common
