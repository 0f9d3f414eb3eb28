// Reading text line by line the way the program's files are read: a line
// ends at CR LF or at a lone CR, and the terminator is not part of the line.
// A lone LF is an ordinary character of the line.
#pragma once

#include "common/FileLinePieces.h"

#include <optional>
#include <string>
#include <string_view>

namespace sorvane::common {

// Lines of a text held in memory. A final line without terminator is still a
// line; an empty text has no lines.
class LineSplitter {
public:
    explicit LineSplitter(std::string_view text) : text_(text) {}
    // The next line, or nothing at the end.
    std::optional<std::string_view> next();

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Lines of a file, read in blocks (FileLinePieces) so that files of any size
// stream through a small buffer. Yields raw bytes (decode them with the codec).
class FileLineReader {
public:
    explicit FileLineReader(const std::string& path);

    bool isOpen() const { return pieces_.isOpen(); }
    // False once a read error has occurred.
    bool ok() const { return pieces_.ok(); }
    // Reads the next line into line; returns false at the end (or on error).
    bool next(std::string& line);

private:
    FileLinePieces pieces_;
    std::string piece_;
    LineSplitter lines_{std::string_view()};
};

} // namespace sorvane::common
