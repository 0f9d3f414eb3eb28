#include "common/Lines.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane::common {

std::optional<std::string_view> LineSplitter::next() {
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
    if (pos_ < text_.size() && text_[pos_] == '\n') {
        ++pos_;
    }
    return line;
}

namespace {
constexpr std::size_t kBlock = 1 << 16;
}

std::FILE* openRegularFileForReading(const std::string& path) {
    // Non-blocking only for the open: opening a FIFO would otherwise wait
    // for a writer. Reads of a regular file never block anyway.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st {};
    int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
    }
    return file;
}

FileLineReader::FileLineReader(const std::string& path) {
    file_ = openRegularFileForReading(path);
}

FileLineReader::~FileLineReader() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool FileLineReader::fill() {
    if (eof_ || error_ || file_ == nullptr) {
        return false;
    }
    buffer_.erase(0, pos_);
    pos_ = 0;
    std::size_t old = buffer_.size();
    buffer_.resize(old + kBlock);
    std::size_t n = std::fread(buffer_.data() + old, 1, kBlock, file_);
    buffer_.resize(old + n);
    if (n < kBlock) {
        if (std::ferror(file_)) {
            error_ = true;
        }
        eof_ = true;
    }
    return n > 0;
}

bool FileLineReader::next(std::string& line) {
    if (file_ == nullptr) {
        return false;
    }
    std::size_t searchFrom = pos_;
    for (;;) {
        const char* base = buffer_.data();
        const void* hit = searchFrom < buffer_.size()
                              ? std::memchr(base + searchFrom, '\r', buffer_.size() - searchFrom)
                              : nullptr;
        if (hit != nullptr) {
            std::size_t cr = static_cast<const char*>(hit) - base;
            // A CR at the very end of the block may be the first half of CR LF.
            if (cr + 1 == buffer_.size() && !eof_) {
                std::size_t offset = cr - pos_;
                fill();
                searchFrom = pos_ + offset;
                if (searchFrom + 1 >= buffer_.size() && !eof_) {
                    continue;
                }
                cr = searchFrom;
            }
            line.assign(buffer_, pos_, cr - pos_);
            pos_ = cr + 1;
            if (pos_ < buffer_.size() && buffer_[pos_] == '\n') {
                ++pos_;
            }
            return true;
        }
        std::size_t scanned = buffer_.size() - pos_;
        if (!fill()) {
            if (pos_ < buffer_.size()) {
                line.assign(buffer_, pos_, std::string::npos);
                pos_ = buffer_.size();
                return true;
            }
            return false;
        }
        searchFrom = pos_ + scanned;
    }
}

} // namespace sorvane::common
