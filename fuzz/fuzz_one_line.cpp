// The one-line conversion of a real address file in both charsets: every
// CR LF becomes ";", one CR LF follows, nothing else changes. The file is
// read in 1 MiB pieces, so when the first input byte asks for it the file is
// padded to put the rest of the input on the edge of the first piece.
#include "FuzzSupport.h"
#include "results/OneLineFormat.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

using namespace sorvane;

namespace {

std::string referenceOneLine(std::string_view text) {
    return fuzz::referenceReplace(text, "\r\n", ";") + "\r\n";
}

// Address lines up to just before the 1 MiB edge, nudged by the second byte.
std::string padding(std::uint8_t nudge) {
    const std::size_t length = (std::size_t{1} << 20) - 32 + nudge % 64;
    std::string lines;
    lines.reserve(length + 16);
    while (lines.size() < length)
        lines += "1234567@qq.com\r\n";
    lines.resize(length);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string source = fuzz::freshFolder("oneline-source");
    static const std::string target = fuzz::freshFolder("oneline-target");
    fake::RecordingUi& ui = fuzz::quietUi();

    const bool padded = size >= 2 && data[0] % 8 == 7;
    const std::string bytes =
        padded ? padding(data[1]) + std::string(reinterpret_cast<const char*>(data) + 2, size - 2)
               : std::string(reinterpret_cast<const char*>(data), size);
    fuzz::writeBytes(source + "/g.txt", bytes);

    // The second charset adds nothing at the piece edge but time.
    const platform::ITextCodec* codecs[] = {&fuzz::utf8Codec(), &fuzz::gb18030Codec()};
    for (const platform::ITextCodec* codec : padded ? std::span(codecs, 1) : std::span(codecs)) {
        const results::OneLineOutcome outcome =
            results::ConvertToOneLine(source, target, {"g.txt"}, *codec, ui);
        FUZZ_CHECK(outcome.unreadable == 0 && outcome.notWritten.empty());
        FUZZ_CHECK(fuzz::readBytes(target + "/g.txt") ==
                   codec->encode(referenceOneLine(codec->decode(bytes))));
    }
    return 0;
}
