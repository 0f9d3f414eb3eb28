// The one block reader of the program's text files: reads a file of any size
// in blocks and hands it out in raw pieces, each ending at a line end. A line
// ends at CR LF or at a lone CR; a CR in the last byte of a block may be the
// first half of CR LF, so a piece never ends there unless the file does, and a
// CR LF pair is never split between two pieces. Cutting only at CR (a byte
// that is never part of a multi-byte character in the charsets the program
// meets) keeps every character whole, so each piece can be decoded alone.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace sorvane::common {

// Opens a regular file for reading, close-on-exec. Nothing (a null pointer)
// when it cannot be opened or is not a regular file: a FIFO, a folder or a
// device is refused at once instead of being waited on.
std::FILE* openRegularFileForReading(const std::string& path);

class RawFileLineBlocks {
public:
    // blockSize: bytes per read; a longer line grows the buffer until it ends.
    // The file is opened as openRegularFileForReading opens it.
    RawFileLineBlocks(const std::string& path, std::size_t blockSize);
    ~RawFileLineBlocks();
    RawFileLineBlocks(const RawFileLineBlocks&) = delete;
    RawFileLineBlocks& operator=(const RawFileLineBlocks&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // False once reading has failed (the file could not be read to its end).
    bool ok() const { return !error_; }

    // The next piece: whole lines with their terminators, except that the
    // file's last line may lack one. False at the end, and from the moment a
    // read fails (what was read before is not handed out: the caller is told
    // the file could not be read, not given part of it as the whole).
    bool next(std::string& piece);

private:
    bool readMore();

    std::FILE* file_ = nullptr;
    std::size_t blockSize_;
    std::unique_ptr<char[]> block_;
    std::string raw_;
    bool eof_ = false;
    bool error_ = false;
};

} // namespace sorvane::common
