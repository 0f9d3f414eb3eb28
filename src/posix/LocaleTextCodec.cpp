#include "posix/LocaleTextCodec.h"

#include "common/Text.h"

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <iconv.h>
#include <langinfo.h>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

static_assert(sizeof(wchar_t) == 4, "code points are handed to iconv as 32-bit wchar_t");

namespace sorvane::posix {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD"; // U+FFFD

bool isUtf8Name(const std::string& charset) {
    std::string folded;
    for (char c : charset) {
        if (c != '-' && c != '_') {
            folded += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return folded == "UTF8";
}

// The C and POSIX locales report plain ASCII; the program treats them as
// UTF-8 so that Chinese text survives a run without a configured locale.
bool isPlainAsciiName(const std::string& charset) {
    return charset.empty() || charset == "ANSI_X3.4-1968" || charset == "ASCII" || charset == "US-ASCII" ||
           charset == "646" || charset == "C" || charset == "POSIX";
}

// Copies text, putting `replacement` in place of every byte that is not part
// of a well-formed UTF-8 sequence.
std::string cleanUtf8(std::string_view text, std::string_view replacement) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Runs of ASCII are by far the common case; copy them in one go.
        std::size_t run = i;
        while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80) {
            ++run;
        }
        out.append(text.data() + i, run - i);
        i = run;
        if (i == text.size()) {
            break;
        }
        const std::size_t length = common::utf8SequenceLength(text.substr(i));
        if (length == 0) {
            out += replacement;
            ++i;
        } else {
            out.append(text.data() + i, length);
            i += length;
        }
    }
    return out;
}

// The code point of a well-formed sequence of the given length.
char32_t decodeSequence(std::string_view text, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (length == 1) {
        return byte(0);
    }
    char32_t value = byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        value = (value << 6) | (byte(i) & 0x3F);
    }
    return value;
}

class Converter {
public:
    Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (ok()) {
            iconv_close(cd_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // (iconv_t)-1 is iconv_open's failure value by its definition.
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); } // NOLINT(performance-no-int-to-ptr)

    // Converts all of input and appends the result to out; `finish` also
    // writes what a stateful charset owes at the end. At a byte the
    // converter rejects, `onReject` is told the remaining input and returns
    // how many bytes to skip (at least one) and what to write instead.
    template <typename OnReject>
    void run(std::string_view input, std::string& out, bool finish, OnReject onReject) {
        std::size_t written = out.size();
        out.resize(written + input.size() + input.size() / 2 + 16);
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        bool flushed = !finish;
        while (inLeft > 0 || !flushed) {
            char* outPtr = out.data() + written;
            std::size_t outLeft = out.size() - written;
            const bool flushing = inLeft == 0;
            const std::size_t result = flushing ? iconv(cd_, nullptr, nullptr, &outPtr, &outLeft)
                                                : iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            written = static_cast<std::size_t>(outPtr - out.data());
            if (result != static_cast<std::size_t>(-1)) {
                flushed = flushed || flushing;
                continue;
            }
            if (errno == E2BIG) {
                out.resize(out.size() * 2 + 16);
                continue;
            }
            if (flushing || (errno != EILSEQ && errno != EINVAL)) {
                break; // nothing else is documented; stop rather than spin
            }
            const auto [skip, replacement] = onReject(std::string_view(in, inLeft));
            if (out.size() - written < replacement.size()) {
                out.resize(out.size() * 2 + replacement.size());
            }
            out.replace(written, replacement.size(), replacement);
            written += replacement.size();
            in += skip;
            inLeft -= skip;
        }
        out.resize(written);
    }

private:
    iconv_t cd_;
};

std::string questionMarkIn(const std::string& charset) {
    Converter converter(charset, "UTF-8");
    std::string mark;
    if (converter.ok()) {
        converter.run("?", mark, true, [](std::string_view) {
            return std::pair<std::size_t, std::string>{1, ""};
        });
    }
    return mark.empty() ? "?" : mark;
}

} // namespace

LocaleTextCodec::LocaleTextCodec() : LocaleTextCodec(nl_langinfo(CODESET)) {}

LocaleTextCodec::LocaleTextCodec(std::string charset) : charset_(std::move(charset)) {
    if (isPlainAsciiName(charset_)) {
        charset_ = "UTF-8";
    }
    if (!isUtf8Name(charset_)) {
        Converter probe(charset_, "UTF-8");
        if (!probe.ok()) {
            throw std::invalid_argument("unknown charset: " + charset_);
        }
    }
}

std::string LocaleTextCodec::encode(std::string_view utf8) const {
    if (isUtf8Name(charset_)) {
        return cleanUtf8(utf8, "?");
    }
    // The text goes to iconv as code points, not as UTF-8: from code points
    // glibc converts in one step, while from UTF-8 it takes two and redoes
    // a whole buffer at every character the charset lacks, which made texts
    // full of such characters thousands of times slower.
    Converter converter(charset_, "WCHAR_T");
    if (!converter.ok()) {
        return cleanUtf8(utf8, "?");
    }
    const std::string mark = questionMarkIn(charset_);
    const auto onReject = [&](std::string_view) {
        return std::pair<std::size_t, std::string>{sizeof(wchar_t), mark};
    };

    constexpr std::size_t kChunk = std::size_t{16} * 1024; // code points per conversion
    std::vector<wchar_t> chunk;
    chunk.reserve(kChunk);
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    do {
        chunk.clear();
        while (i < utf8.size() && chunk.size() < kChunk) {
            const std::size_t length = common::utf8SequenceLength(utf8.substr(i));
            // Ill-formed input becomes "?", one for each byte.
            chunk.push_back(length == 0 ? L'?'
                                        : static_cast<wchar_t>(decodeSequence(utf8.substr(i), length)));
            i += length == 0 ? 1 : length;
        }
        const std::string_view bytes(reinterpret_cast<const char*>(chunk.data()),
                                     chunk.size() * sizeof(wchar_t));
        converter.run(bytes, out, i == utf8.size(), onReject);
    } while (i < utf8.size());
    return out;
}

std::string LocaleTextCodec::decode(std::string_view bytes) const {
    if (isUtf8Name(charset_)) {
        return cleanUtf8(bytes, kReplacementCharacter);
    }
    Converter converter("UTF-8", charset_);
    if (!converter.ok()) {
        return cleanUtf8(bytes, kReplacementCharacter);
    }
    std::string out;
    converter.run(bytes, out, true, [](std::string_view) {
        return std::pair<std::size_t, std::string>{1, std::string(kReplacementCharacter)};
    });
    return out;
}

} // namespace sorvane::posix
