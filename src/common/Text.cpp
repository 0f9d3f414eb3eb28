#include "common/Text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace sorvane::common {

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    if (from.empty()) {
        return std::string(text);
    }
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) {
            out.append(text.substr(pos));
            return out;
        }
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
}

std::vector<std::string> splitAll(std::string_view text, std::string_view sep) {
    std::vector<std::string> pieces;
    if (sep.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = text.find(sep, pos);
        if (hit == std::string_view::npos) {
            pieces.emplace_back(text.substr(pos));
            return pieces;
        }
        pieces.emplace_back(text.substr(pos, hit - pos));
        pos = hit + sep.size();
    }
}

std::string trimSpaces(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

namespace {
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
} // namespace

std::size_t utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0;
        } else if (lead == 0xED) {
            high = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    if (byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

std::size_t charCount(std::string_view utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) {
        if (!isContinuation(c)) {
            ++n;
        }
    }
    return n;
}

std::string charSubstr(std::string_view utf8, std::size_t start, std::size_t count) {
    std::size_t i = 0;
    std::size_t seen = 0;
    // Find the byte where character `start` begins.
    while (i < utf8.size()) {
        if (!isContinuation(static_cast<unsigned char>(utf8[i]))) {
            if (seen == start) {
                break;
            }
            ++seen;
        }
        ++i;
    }
    std::size_t begin = i;
    std::size_t taken = 0;
    while (i < utf8.size()) {
        if (!isContinuation(static_cast<unsigned char>(utf8[i]))) {
            if (taken == count) {
                break;
            }
            ++taken;
        }
        ++i;
    }
    return std::string(utf8.substr(begin, i - begin));
}

void truncateUtf8(std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return;
    }
    std::size_t cut = maxBytes;
    // Step back to the first byte of the character that straddles the cut.
    while (cut > 0 && isContinuation(static_cast<unsigned char>(text[cut]))) {
        --cut;
    }
    text.resize(cut);
}

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Scans the longest prefix that forms a number, skipping blanks anywhere in
// it, and returns the number read and where reading stopped.
double scanNumber(std::string_view text, std::size_t& stop) {
    std::string digits;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && isBlank(text[i])) {
            ++i;
        }
    };
    skip();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        digits += text[i++];
        skip();
    }
    bool any = false;
    while (i < text.size()) {
        skip();
        if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            digits += text[i++];
            any = true;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        std::size_t save = i;
        std::string frac = ".";
        ++i;
        bool fracAny = false;
        while (i < text.size()) {
            skip();
            if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
                frac += text[i++];
                fracAny = true;
            } else {
                break;
            }
        }
        if (fracAny || any) {
            digits += frac;
            any = any || fracAny;
        } else {
            i = save;
        }
    }
    if (any && i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::size_t save = i;
        std::string exp = "e";
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exp += text[i++];
        }
        bool expAny = false;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            exp += text[i++];
            expAny = true;
        }
        if (expAny) {
            digits += exp;
        } else {
            i = save;
        }
    }
    if (!any) {
        stop = 0;
        return 0.0;
    }
    stop = i;
    double value = std::strtod(digits.c_str(), nullptr);
    if (!std::isfinite(value)) {
        value = digits[0] == '-' ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    return value;
}

} // namespace

double lenientNumber(std::string_view text) {
    std::size_t stop = 0;
    return scanNumber(text, stop);
}

std::optional<double> strictNumber(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && isBlank(text[first])) {
        ++first;
    }
    std::size_t last = text.size();
    while (last > first && isBlank(text[last - 1])) {
        --last;
    }
    std::string_view core = text.substr(first, last - first);
    if (core.empty()) {
        return std::nullopt;
    }
    // Blanks are allowed around the number, not inside it.
    for (char c : core) {
        if (isBlank(c)) {
            return std::nullopt;
        }
    }
    std::size_t stop = 0;
    double value = scanNumber(core, stop);
    if (stop != core.size()) {
        return std::nullopt;
    }
    return value;
}

std::string plainDecimal(double value) {
    if (!std::isfinite(value)) {
        return "0";
    }
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        std::string s = buf;
        return s == "-0" ? "0" : s;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

} // namespace sorvane::common
