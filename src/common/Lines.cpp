/*
 * Splits text into lines at CR LF or a lone CR. RawFileLines streams a file by feeding each
 * line-aligned piece from RawFileLineBlocks through a fresh TextLines.
 */
#include "common/Lines.h"

namespace sorvane::common {

std::optional<std::string_view> TextLines::next() {
    if (pos_ >= text_.size()) {
        return std::nullopt;
    }
    std::size_t cr = text_.find('\r', pos_);
    if (cr == std::string_view::npos) {
        std::string_view line = text_.substr(pos_);
        pos_ = text_.size();
        return line;
    }
    std::string_view line = text_.substr(pos_, cr - pos_);
    pos_ = cr + 1;
    // A CR and the LF right after it make one terminator: "a\r\nb" gives "a", "b", while "a\r\rb"
    // gives "a", "", "b".
    if (pos_ < text_.size() && text_[pos_] == '\n') {
        ++pos_;
    }
    return line;
}

namespace {
constexpr std::size_t kBlock = 1 << 16;
}

RawFileLines::RawFileLines(const std::string& path) : pieces_(path, kBlock) {}

bool RawFileLines::next(std::string& line) {
    for (;;) {
        if (std::optional<std::string_view> next = lines_.next()) {
            line.assign(*next);
            return true;
        }
        // Each piece ends at a line end, so no line spans two pieces.
        if (!pieces_.next(piece_)) {
            return false;
        }
        // lines_ views into piece_, so piece_ must stay unchanged until those lines are used up.
        lines_ = TextLines(piece_);
    }
}

} // namespace sorvane::common
