#include "common/RawFileLineBlocks.h"

#include "common/FileSystemLinks.h"
#include "platform/FileNature.h"
#include "platform/OpenFiles.h"

#include <string_view>

namespace sorvane::common {
namespace {

// The end of the last complete line in bytes[0, size): just after its CR, or
// after its CR LF. A CR in the last byte is complete only at the end of the
// file, since an LF may follow it. 0 when there is none.
std::size_t endOfCompleteLines(const char* bytes, std::size_t size, bool atEndOfFile) {
    if (atEndOfFile) {
        return size;
    }
    std::string_view text(bytes, size);
    std::size_t cr = text.rfind('\r');
    if (cr == std::string_view::npos) {
        return 0;
    }
    if (cr + 1 == size) {
        // CR in the last byte: take the lines before it.
        if (cr == 0) {
            return 0;
        }
        cr = text.rfind('\r', cr - 1);
        if (cr == std::string_view::npos) {
            return 0;
        }
    }
    return bytes[cr + 1] == '\n' ? cr + 2 : cr + 1;
}

} // namespace

std::FILE* openRegularFileForReading(const std::string& path) {
    // Links are followed by the program's rule only. The open does not wait
    // on a FIFO; reads of a regular file never block anyway.
    int fd = openForReadingByTheLinkRule(path);
    if (fd < 0) {
        return nullptr;
    }
    const platform::Examined examined = platform::examineOpenFile(fd);
    if (!examined.found() || examined.nature.kind != platform::FileKind::Regular) {
        platform::closeDescriptor(fd);
        return nullptr;
    }
    // Reads from here on wait for their bytes as usual.
    return platform::readingStream(fd);
}

RawFileLineBlocks::RawFileLineBlocks(const std::string& path, std::size_t blockSize)
    : file_(openRegularFileForReading(path)), blockSize_(blockSize) {}

RawFileLineBlocks::~RawFileLineBlocks() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool RawFileLineBlocks::readMore() {
    if (file_ == nullptr || eof_ || error_) {
        return false;
    }
    if (!block_) {
        // Left uninitialised: only what fread fills is ever looked at.
        block_.reset(new char[blockSize_]);
    }
    std::size_t n = std::fread(block_.get(), 1, blockSize_, file_);
    raw_.append(block_.get(), n);
    if (n < blockSize_) {
        if (std::ferror(file_) != 0) {
            error_ = true;
        }
        eof_ = true;
    }
    return n > 0;
}

bool RawFileLineBlocks::next(std::string& piece) {
    if (file_ == nullptr || error_) {
        return false;
    }
    for (;;) {
        std::size_t cut = endOfCompleteLines(raw_.data(), raw_.size(), eof_);
        if (cut > 0) {
            piece.assign(raw_, 0, cut);
            raw_.erase(0, cut);
            return true;
        }
        // No complete line yet: a long line grows the buffer until it ends.
        // At the end of the file the next round hands out what is left.
        if (!readMore() && (error_ || raw_.empty())) {
            return false;
        }
    }
}

} // namespace sorvane::common
