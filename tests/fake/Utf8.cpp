/*
 * Decodes UTF-8 into code points, encodes one code point back to UTF-8, and removes the last
 * character of a string, for fakes that type text one character at a time. codePoints uses the
 * lead byte to pick a sequence length and folds in each continuation byte six bits at a time. It
 * replaces any malformed, overlong, surrogate or out-of-range sequence with U+FFFD and then moves
 * on by a single byte. popLastChar uses the same continuation-byte test to find where the last
 * character starts.
 */
#include "fake/Utf8.h"

namespace sorvane::fake {

namespace {
bool isContinuation(unsigned char byte) {
    // Continuation bytes have the bit pattern 10xxxxxx.
    return (byte & 0xC0) == 0x80;
}
} // namespace

std::vector<char32_t> codePoints(std::string_view utf8) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Bytes 0x80 to 0xC1 get length 0: they are continuation bytes or leads of overlong
        // two-byte forms. Bytes 0xF5 to 0xFF fall into the 3 branch, but the check below refuses
        // them.
        std::size_t length = lead < 0x80                    ? 1
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                             : lead >= 0xE0                 ? 3
                             : lead >= 0xC2                 ? 2
                                                            : 0;
        // A lead byte with no room left for its whole sequence also gives U+FFFD, and each
        // continuation byte after it then gives one more.
        if (length == 0 || lead > 0xF4 || i + length > utf8.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t value = length == 1   ? lead
                         : length == 2 ? lead & 0x1F
                         : length == 3 ? lead & 0x0F
                                       : lead & 0x07;
        bool wellFormed = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(utf8[i + k]);
            if (!isContinuation(byte)) {
                wellFormed = false;
                break;
            }
            // Example: for C3 A9 the value starts at 0x03, and (0x03 << 6) | 0x29 gives 0xE9.
            value = (value << 6) | (byte & 0x3F);
        }
        // Rejects overlong forms; for example, E0 80 80 decodes to 0, which is below 0x800.
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
        if (!wellFormed || value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(value);
        i += length;
    }
    return out;
}

std::string toUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // For 0xE9, 0xC0 | 3 gives C3 and 0x80 | 0x29 gives A9, the reverse of the decoding
        // example above.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

void popLastChar(std::string& utf8) {
    if (utf8.empty())
        return;
    std::size_t end = utf8.size() - 1;
    // Stops at index 0, so a string made only of continuation bytes is erased whole. For "a"
    // followed by C3 A9, the loop stops at the C3 and leaves "a".
    while (end > 0 && isContinuation(static_cast<unsigned char>(utf8[end])))
        --end;
    utf8.erase(end);
}

} // namespace sorvane::fake
