/*
 * Scans the answer once, tracking only whether it is inside a string, and mends lone surrogate
 * escapes, non-UTF-8 bytes and overflowing numbers. The output is first made at the first repair,
 * with the untouched text before it copied in, so an answer needing nothing is never copied.
 */
#include "pagescript/AnswerTextRepair.h"

#include "common/Text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace sorvane::pagescript {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD
constexpr std::string_view kReplacementEscape = "\\ufffd";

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

// e and E count, so the e in true or false forms a one-letter token, which overflows then rejects.
bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Whether the number token overflows a double, which the JSON reader refuses
// for the whole text. Short tokens without an exponent always fit.
bool overflows(std::string_view token) {
    // The largest finite double is about 1.8e308, so a plain digit string needs 309 digits to
    // overflow; under 300 digits and with no exponent, strtod is skipped.
    constexpr std::size_t kDigitsThatAlwaysFit = 300;
    if (token.size() < kDigitsThatAlwaysFit && token.find_first_of("eE") == std::string_view::npos) {
        return false;
    }
    const std::string copy(token);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // Only a token strtod reads to its end and finds infinite counts: 1e400 does, while 1e5e5 or a
    // lone "-" is left for the JSON reader to judge.
    return end == copy.c_str() + copy.size() && std::isinf(value);
}

} // namespace

std::optional<std::string> RepairedAnswerText(std::string_view json) {
    std::optional<std::string> out;
    std::size_t copiedUpTo = 0;
    // Appends the untouched text since the last repair, then the substitute, and moves copiedUpTo
    // past the replaced bytes; the forward scan keeps calls in rising order.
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
            // A high escape followed by a low one is a valid pair, stepped over as 12 characters;
            // a lone half of either kind is replaced.
            if (isHighSurrogate(unit) && isLowSurrogate(escapedUnit(json, i + 6))) {
                i += 12;
            } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
                replace(i, 6, kReplacementEscape);
                i += 6;
            } else {
                // Other escapes such as \" take two characters, so an escaped quote never ends the
                // string.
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
        const std::size_t length = common::utf8SequenceLength(json.substr(i));
        // A length of 0 marks a byte that starts no valid sequence; only that byte is replaced,
        // and the scan goes on at the next.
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

} // namespace sorvane::pagescript
