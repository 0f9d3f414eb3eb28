// Reading text line by line the way the program's files are read: a line
// ends at CR LF or at a lone CR, and the terminator is not part of the line.
// A lone LF is an ordinary character of the line.
//
// The program's four line readers differ in what they read and hand out:
//   TextLines              a text in memory, one line at a time (views)
//   RawFileLines           a file, one line at a time, raw bytes
//   RawFileLineBlocks      a file, blocks of whole lines, raw bytes
//                          (common/RawFileLineBlocks.h; the other two build on it)
//   DecodedFileLineBlocks  a file, blocks of whole lines decoded by the codec
//                          (results/DecodedFileLineBlocks.h)
#pragma once

#include "common/RawFileLineBlocks.h"

#include <optional>
#include <string>
#include <string_view>

namespace sorvane::common {

// Lines of a text held in memory. A final line without terminator is still a
// line; an empty text has no lines.
class TextLines {
public:
    explicit TextLines(std::string_view text) : text_(text) {}
    // The next line, or nothing at the end.
    std::optional<std::string_view> next();

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Lines of a file, read in blocks (RawFileLineBlocks) so that files of any size
// stream through a small buffer. Yields raw bytes (decode them with the codec).
class RawFileLines {
public:
    explicit RawFileLines(const std::string& path);

    bool isOpen() const { return pieces_.isOpen(); }
    // False once a read error has occurred.
    bool ok() const { return pieces_.ok(); }
    // Reads the next line into line; returns false at the end (or on error).
    bool next(std::string& line);

private:
    RawFileLineBlocks pieces_;
    std::string piece_;
    TextLines lines_{std::string_view()};
};

} // namespace sorvane::common
