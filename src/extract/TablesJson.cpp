#include "extract/TablesJson.h"

#include <nlohmann/json.hpp>

#include <string>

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
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() - i < length || at(i + 1) < low || at(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
    }
    return length;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of a "\uXXXX" escape at text[i], or -1 when there is none.
long escapedUnit(std::string_view text, std::size_t i) {
    if (i > text.size() || text.size() - i < 6 || text[i] != '\\' || text[i + 1] != 'u') return -1;
    long unit = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        const int digit = hexValue(text[k]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

bool isHighSurrogate(long u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(long u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The text with lone surrogate escapes and ill-formed bytes replaced, built
// only once the first of them is met. A backslash only occurs inside JSON
// strings, and each escape is stepped over whole, so "\\ud800" (an escaped
// backslash and the letters ud800) is left alone.
std::optional<std::string> repaired(std::string_view json) {
    std::optional<std::string> out;
    std::size_t copiedUpTo = 0;
    const auto replace = [&](std::size_t at, std::size_t length, std::string_view with) {
        if (!out) out.emplace().reserve(json.size() + 16);
        out->append(json.substr(copiedUpTo, at - copiedUpTo));
        out->append(with);
        copiedUpTo = at + length;
    };
    std::size_t i = 0;
    while (i < json.size()) {
        const char c = json[i];
        if (c == '\\') {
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
        const std::size_t length = utf8SequenceLength(json, i);
        if (length == 0) {
            replace(i, 1, kReplacement);
            i += 1;
        } else {
            i += length;
        }
    }
    if (out) out->append(json.substr(copiedUpTo));
    return out;
}

// Builds the snapshot straight from the parser's events, so no document tree
// is made for a page of thousands of rows, and refuses any other shape at
// the first event that does not fit it.
class TablesSax {
public:
    using json = nlohmann::json;

    bool null() { return false; }
    bool boolean(bool) { return false; }
    bool number_integer(json::number_integer_t) { return false; }
    bool number_unsigned(json::number_unsigned_t) { return false; }
    bool number_float(json::number_float_t, const json::string_t&) { return false; }
    bool binary(json::binary_t&) { return false; }
    bool start_object(std::size_t) { return false; }
    bool key(json::string_t&) { return false; }
    bool end_object() { return false; }

    bool string(json::string_t& text) {
        if (depth_ != kRowDepth) return false;
        snapshot_.back().back().push_back(std::move(text));
        return true;
    }
    bool start_array(std::size_t) {
        switch (depth_) {
        case 0: break;
        case kTableDepth - 1: snapshot_.emplace_back(); break;
        case kRowDepth - 1: snapshot_.back().emplace_back(); break;
        default: return false;
        }
        ++depth_;
        return true;
    }
    bool end_array() {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

    platform::TablesSnapshot take() { return std::move(snapshot_); }

private:
    static constexpr int kTableDepth = 2;
    static constexpr int kRowDepth = 3;
    int depth_ = 0;
    platform::TablesSnapshot snapshot_;
};

} // namespace

std::optional<platform::TablesSnapshot> ParseTablesJson(std::string_view json) {
    try {
        const std::optional<std::string> fixed = repaired(json);
        const std::string_view text = fixed ? std::string_view(*fixed) : json;
        TablesSax sax;
        if (!nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &sax)) {
            return std::nullopt;
        }
        return sax.take();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace sorvane::extract
