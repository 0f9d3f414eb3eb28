#include "platform/posix/LocaleTextCodec.h"

#include <cctype>
#include <cerrno>
#include <cstddef>
#include <iconv.h>
#include <langinfo.h>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace sorvane::platform::posix {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD"; // U+FFFD

bool isUtf8Name(const std::string& charset) {
    std::string folded;
    for (char c : charset) {
        if (c != '-' && c != '_')
            folded += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return folded == "UTF8";
}

// The C and POSIX locales report plain ASCII; the program treats them as
// UTF-8 so that Chinese text survives a run without a configured locale.
bool isPlainAsciiName(const std::string& charset) {
    return charset.empty() || charset == "ANSI_X3.4-1968" || charset == "ASCII" ||
           charset == "US-ASCII" || charset == "646" || charset == "C" || charset == "POSIX";
}

// Length of the well-formed UTF-8 sequence at the start of text (1 to 4), or
// 0 when the first byte does not begin one: overlong forms, surrogates,
// values above U+10FFFF and truncated sequences are all ill-formed.
std::size_t validSequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    if (byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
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
        while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80)
            ++run;
        out.append(text.data() + i, run - i);
        i = run;
        if (i == text.size())
            break;
        const std::size_t length = validSequenceLength(text.substr(i));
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

class Converter {
public:
    Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (ok())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of input. At a byte the converter rejects, `onReject` is
    // told the remaining input and returns how many bytes to skip (at least
    // one) and what to write instead.
    template <typename OnReject>
    std::string run(std::string_view input, OnReject onReject) {
        std::string out;
        out.resize(input.size() + input.size() / 2 + 16);
        std::size_t written = 0;
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (true) {
            char* outPtr = out.data() + written;
            std::size_t outLeft = out.size() - written;
            // Flushing (null input) once the input is used up writes any
            // shift sequence a stateful charset still owes.
            const std::size_t result =
                inLeft > 0 ? iconv(cd_, &in, &inLeft, &outPtr, &outLeft) : iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
            written = static_cast<std::size_t>(outPtr - out.data());
            if (result != static_cast<std::size_t>(-1)) {
                if (inLeft == 0)
                    break;
                continue;
            }
            if (errno == E2BIG) {
                out.resize(out.size() * 2 + 16);
                continue;
            }
            if (errno != EILSEQ && errno != EINVAL)
                break; // no other error is documented; stop rather than spin
            const auto [skip, replacement] = onReject(std::string_view(in, inLeft));
            if (out.size() - written < replacement.size())
                out.resize(out.size() * 2 + replacement.size());
            out.replace(written, replacement.size(), replacement);
            written += replacement.size();
            in += skip;
            inLeft -= skip;
        }
        out.resize(written);
        return out;
    }

private:
    iconv_t cd_;
};

std::string questionMarkIn(const std::string& charset) {
    Converter converter(charset, "UTF-8");
    if (!converter.ok())
        return "?";
    std::string mark = converter.run("?", [](std::string_view) { return std::pair<std::size_t, std::string>{1, ""}; });
    return mark.empty() ? "?" : mark;
}

} // namespace

LocaleTextCodec::LocaleTextCodec() : LocaleTextCodec(nl_langinfo(CODESET)) {}

LocaleTextCodec::LocaleTextCodec(std::string charset) : charset_(std::move(charset)) {
    if (isPlainAsciiName(charset_))
        charset_ = "UTF-8";
    if (!isUtf8Name(charset_)) {
        Converter probe(charset_, "UTF-8");
        if (!probe.ok())
            throw std::invalid_argument("unknown charset: " + charset_);
    }
}

std::string LocaleTextCodec::encode(std::string_view utf8) const {
    // Ill-formed input becomes "?" before conversion, so every rejection
    // the converter reports afterwards is a character the charset lacks.
    std::string clean = cleanUtf8(utf8, "?");
    if (isUtf8Name(charset_))
        return clean;
    Converter converter(charset_, "UTF-8");
    if (!converter.ok())
        return clean;
    const std::string mark = questionMarkIn(charset_);
    return converter.run(clean, [&](std::string_view rest) {
        const std::size_t length = validSequenceLength(rest);
        return std::pair<std::size_t, std::string>{length == 0 ? 1 : length, mark};
    });
}

std::string LocaleTextCodec::decode(std::string_view bytes) const {
    if (isUtf8Name(charset_))
        return cleanUtf8(bytes, kReplacementCharacter);
    Converter converter("UTF-8", charset_);
    if (!converter.ok())
        return cleanUtf8(bytes, kReplacementCharacter);
    return converter.run(bytes, [](std::string_view) {
        return std::pair<std::size_t, std::string>{1, std::string(kReplacementCharacter)};
    });
}

} // namespace sorvane::platform::posix
