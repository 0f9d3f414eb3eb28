// The text codec in both directions, for UTF-8 and GB18030 files. Decoding
// any bytes gives well-formed UTF-8; encoding replaces exactly the
// characters the charset lacks (and the bytes that are not UTF-8) with "?";
// text read back from a file it wrote is the text it was given.
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace sorvane;

namespace {

// The characters of well-formed UTF-8 text, one string each.
std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
        out.emplace_back(text.substr(i, length));
        i += length;
    }
    return out;
}

// Every byte that does not begin a well-formed character becomes "?".
std::string questionMarksForBadBytes(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = 0;
        for (std::size_t l = 1; l <= 4 && i + l <= text.size(); ++l) {
            const std::string_view piece = text.substr(i, l);
            if (fuzz::isValidUtf8(piece) && characters(piece).size() == 1) {
                length = l;
                break;
            }
        }
        if (length == 0) {
            out += '?';
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

void checkUtf8Codec(std::string_view bytes) {
    const auto& codec = fuzz::utf8Codec();
    const std::string decoded = codec.decode(bytes);
    FUZZ_CHECK(fuzz::isValidUtf8(decoded));
    const std::string encoded = codec.encode(bytes);
    FUZZ_CHECK(encoded == questionMarksForBadBytes(bytes));
    if (fuzz::isValidUtf8(bytes))
        FUZZ_CHECK(decoded == bytes);
    FUZZ_CHECK(codec.decode(codec.encode(decoded)) == decoded);
}

void checkGb18030Codec(std::string_view bytes) {
    const auto& codec = fuzz::gb18030Codec();

    // Bytes as a GB18030 file: whatever they hold, the text is well-formed,
    // and writing it back and reading it again changes nothing.
    const std::string decoded = codec.decode(bytes);
    FUZZ_CHECK(fuzz::isValidUtf8(decoded));
    FUZZ_CHECK(codec.decode(codec.encode(decoded)) == decoded);

    // Bytes as the program's text: encoded and read back, each character is
    // itself or "?", and "?" only where the charset lacks the character.
    const std::string text = questionMarksForBadBytes(bytes);
    const std::string back = codec.decode(codec.encode(bytes));
    const auto want = characters(text);
    const auto got = characters(back);
    FUZZ_CHECK(want.size() == got.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (got[i] == want[i])
            continue;
        FUZZ_CHECK(got[i] == "?");
        FUZZ_CHECK(codec.encode(want[i]) == "?");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkUtf8Codec(bytes);
    checkGb18030Codec(bytes);
    return 0;
}
