// Reading lines three ways: from a text in memory, from a file in blocks, and
// from a file in decoded pieces. All must agree with the plain reference on
// every input, also where a CR or CR LF falls on the edge of a read block:
// the first byte of the input can pad the file so that the rest lands just
// before and after the 64 KiB line-reader block or the 1 MiB piece block.
#include "FuzzSupport.h"
#include "common/Lines.h"
#include "results/DecodedFileLineBlocks.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace sorvane;

namespace {

// How far the file is padded before the input's own bytes.
enum class Padding { None, LineReaderBlock, PieceBlock };

Padding paddingOf(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return Padding::None;
    switch (data[0] % 8) {
    case 5:
    case 6:
        return Padding::LineReaderBlock;
    case 7:
        return Padding::PieceBlock;
    default:
        return Padding::None;
    }
}

std::string paddedContent(const std::uint8_t* data, std::size_t size, Padding padding) {
    if (padding == Padding::None)
        return std::string(reinterpret_cast<const char*>(data), size);
    const std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t block =
        padding == Padding::LineReaderBlock ? std::size_t{1} << 16 : std::size_t{1} << 20;
    const std::size_t length = block - 32 + data[1] % 64;
    // One long first line, or many lines when the second byte is odd.
    std::string content(length, 'a');
    if (data[1] & 1) {
        for (std::size_t i = 1023; i < length; i += 1024)
            content[i] = '\r';
    }
    return content + rest;
}

void checkPieces(const std::string& path, const std::string& content, const platform::ITextCodec& codec) {
    results::DecodedFileLineBlocks pieces(path, codec);
    FUZZ_CHECK(pieces.isOpen());
    std::string piece;
    std::string joined;
    bool lastEndedAtLineEnd = true;
    while (pieces.next(piece)) {
        FUZZ_CHECK(!piece.empty());
        // Only the last piece may end without a line end.
        FUZZ_CHECK(lastEndedAtLineEnd);
        lastEndedAtLineEnd =
            piece.back() == '\r' || (piece.size() >= 2 && piece.compare(piece.size() - 2, 2, "\r\n") == 0);
        // A CR LF pair is never split: no piece starts with the LF of a CR
        // that ended the piece before.
        if (!joined.empty() && joined.back() == '\r')
            FUZZ_CHECK(piece.front() != '\n');
        joined += piece;
    }
    FUZZ_CHECK(pieces.ok());
    FUZZ_CHECK(joined == codec.decode(content));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = fuzz::freshFolder("lines") + "/lines.txt";
    const Padding padding = paddingOf(data, size);
    const std::string content = paddedContent(data, size, padding);
    fuzz::writeBytes(path, content);

    // A piece reader fills a 1 MiB buffer, the slow part of a run: the second
    // charset is tried with the 64 KiB padding only, and the 1 MiB padding,
    // which matters to the pieces alone, checks nothing else.
    checkPieces(path, content, fuzz::utf8Codec());
    if (padding == Padding::LineReaderBlock)
        checkPieces(path, content, fuzz::gb18030Codec());
    if (padding == Padding::PieceBlock)
        return 0;

    const std::vector<std::string> expected = fuzz::referenceLines(content);
    std::vector<std::string> split;
    common::TextLines splitter(content);
    while (auto line = splitter.next())
        split.emplace_back(*line);
    FUZZ_CHECK(split == expected);

    std::vector<std::string> read;
    common::RawFileLines reader(path);
    FUZZ_CHECK(reader.isOpen());
    std::string line;
    while (reader.next(line))
        read.push_back(line);
    FUZZ_CHECK(reader.ok());
    FUZZ_CHECK(read == expected);
    return 0;
}
