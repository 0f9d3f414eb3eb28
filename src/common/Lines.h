// Reading text line by line the way the program's files are read: a line
// ends at CR LF or at a lone CR, and the terminator is not part of the line.
// A lone LF is an ordinary character of the line.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace sorvane::common {

// Opens a regular file for reading, close-on-exec. Nothing (a null pointer)
// when it cannot be opened or is not a regular file: a FIFO, a folder or a
// device is refused at once instead of being waited on.
std::FILE* openRegularFileForReading(const std::string& path);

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

// Lines of a file, read in large blocks so that files of any size stream
// through a small buffer. Yields raw bytes (decode them with the codec).
// Only a regular file opens (see openRegularFileForReading).
class FileLineReader {
public:
    explicit FileLineReader(const std::string& path);
    ~FileLineReader();
    FileLineReader(const FileLineReader&) = delete;
    FileLineReader& operator=(const FileLineReader&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // False once a read error has occurred.
    bool ok() const { return !error_; }
    // Reads the next line into line; returns false at the end (or on error).
    bool next(std::string& line);

private:
    bool fill();
    std::FILE* file_ = nullptr;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool eof_ = false;
    bool error_ = false;
};

} // namespace sorvane::common
