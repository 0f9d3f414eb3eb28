#include "extract/AnswerTextRepair.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace sorvane::extract {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD
constexpr std::string_view kReplacementEscape = "\\ufffd";

// Length of the well-formed UTF-8 sequence at text[i] (1 to 4), or 0 when
// none begins there: overlong forms, encoded surrogates, values above
// U+10FFFF and cut-off sequences are all ill-formed.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0;
        }
        if (lead == 0xED) {
            high = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        }
        if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        return 0;
    }
    if (text.size() - i < length || at(i + 1) < low || at(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The code unit of a "\uXXXX" escape at text[i], or -1 when there is none.
long escapedUnit(std::string_view text, std::size_t i) {
    if (i > text.size() || text.size() - i < 6 || text[i] != '\\' || text[i + 1] != 'u') {
        return -1;
    }
    long unit = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        const int digit = hexValue(text[k]);
        if (digit < 0) {
            return -1;
        }
        unit = unit * 16 + digit;
    }
    return unit;
}

bool isHighSurrogate(long u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(long u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Whether the number token overflows a double, which the JSON reader refuses
// for the whole text. Short tokens without an exponent always fit.
bool overflows(std::string_view token) {
    constexpr std::size_t kDigitsThatAlwaysFit = 300;
    if (token.size() < kDigitsThatAlwaysFit && token.find_first_of("eE") == std::string_view::npos) {
        return false;
    }
    const std::string copy(token);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && std::isinf(value);
}

} // namespace

std::optional<std::string> RepairedAnswerText(std::string_view json) {
    std::optional<std::string> out;
    std::size_t copiedUpTo = 0;
    const auto replace = [&](std::size_t at, std::size_t length, std::string_view with) {
        if (!out) {
            out.emplace().reserve(json.size() + 16);
        }
        out->append(json.substr(copiedUpTo, at - copiedUpTo));
        out->append(with);
        copiedUpTo = at + length;
    };
    bool inString = false;
    std::size_t i = 0;
    while (i < json.size()) {
        const char c = json[i];
        if (inString && c == '\\') {
            // Each escape is stepped over whole, so "\\ud800" (an escaped
            // backslash and the letters ud800) is left alone.
            const long unit = escapedUnit(json, i);
            if (isHighSurrogate(unit) && isLowSurrogate(escapedUnit(json, i + 6))) {
                i += 12;
            } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
                replace(i, 6, kReplacementEscape);
                i += 6;
            } else {
                i += unit >= 0 ? 6 : 2;
            }
            continue;
        }
        if (c == '"') {
            inString = !inString;
            ++i;
            continue;
        }
        if (!inString && isNumberChar(c)) {
            std::size_t end = i;
            while (end < json.size() && isNumberChar(json[end])) {
                ++end;
            }
            const std::string_view token = json.substr(i, end - i);
            if (overflows(token)) {
                replace(i, token.size(), "\"" + std::string(token) + "\"");
            }
            i = end;
            continue;
        }
        const std::size_t length = utf8SequenceLength(json, i);
        if (length == 0) {
            replace(i, 1, kReplacement);
            i += 1;
        } else {
            i += length;
        }
    }
    if (out) {
        out->append(json.substr(copiedUpTo));
    }
    return out;
}

} // namespace sorvane::extract
