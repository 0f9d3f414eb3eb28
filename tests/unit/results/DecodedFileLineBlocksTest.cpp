/*
 * Checks that reading a file as decoded pieces and splitting each piece on its own gives exactly
 * the lines of the whole text split at once. The cases put line ends on and across the reader's
 * block boundary, stretch one line over several blocks and decode a charset other than UTF-8.
 * Missing and unreadable files must give no piece at all.
 */
#include "results/DecodedFileLineBlocks.h"

#include "common/Lines.h"
#include "fake/Recording.h"
#include "fake/TempFolder.h"
#include "fake/TestFiles.h"
#include "posix/LocaleTextCodec.h"

#include <gtest/gtest.h>

namespace sorvane::results {
namespace {

using namespace fake;

// Every line of the file, as the merge sees it through the pieces.
std::vector<std::string> linesThroughPieces(const std::string& path, const platform::ITextCodec& codec,
                                            std::size_t* pieceCount = nullptr) {
    DecodedFileLineBlocks pieces(path, codec);
    std::vector<std::string> lines;
    std::string piece;
    std::size_t count = 0;
    // Each piece is split alone and the lines are joined. The result matches the whole text only
    // if no piece ends inside a line or between a CR and its LF.
    while (pieces.next(piece)) {
        ++count;
        common::TextLines splitter(piece);
        while (auto line = splitter.next()) {
            lines.emplace_back(*line);
        }
    }
    if (pieceCount)
        *pieceCount = count;
    return lines;
}

// The lines of the whole text, split in one go.
std::vector<std::string> linesOfWholeText(const std::string& text) {
    std::vector<std::string> lines;
    common::TextLines splitter(text);
    while (auto line = splitter.next()) {
        lines.emplace_back(*line);
    }
    return lines;
}

TEST(DecodedFileLineBlocks, GivesTheSameLinesAsTheWholeText) {
    constexpr std::size_t kBlock = 1 << 20; // the reader's block size
    struct Case {
        const char* title;
        std::string bytes;
    };
    // With kBlock - 1 x's, the CR sits at index 1048575, the last byte of the first block, and its
    // LF sits at 1048576. With kBlock - 2 x's, the first CR ends a line alone and the second pairs
    // with the LF across the boundary. The 3 * kBlock + 5 q's span four blocks before the first
    // line end.
    const Case cases[] = {
        {"ordinary lines", "a\r\nb\r\n\r\nc"},
        {"lone CR and lone LF", "a\rb\nc\r\r\n"},
        {"empty file", ""},
        // CR as the last byte of the first block, its LF the first of the next:
        // splitting them would make an extra empty line.
        {"CR LF across the block boundary", std::string(kBlock - 1, 'x') + "\r\n" + "y\r\n"},
        {"lone CR at the block boundary", std::string(kBlock - 1, 'x') + "\r" + "y"},
        {"two CRs at the block boundary", std::string(kBlock - 2, 'x') + "\r\r\n" + "z"},
        {"a line longer than a block", std::string(3 * kBlock + 5, 'q') + "\r\nend"},
        {"no line end at all", std::string(kBlock + 7, 'w')},
    };
    posix::LocaleTextCodec utf8("UTF-8");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TempFolder dir;
        writeBytes(dir.path() + "/f.txt", c.bytes);
        EXPECT_EQ(linesThroughPieces(dir.path() + "/f.txt", utf8), linesOfWholeText(c.bytes));
    }
}

TEST(DecodedFileLineBlocks, ReadsLargeFilesInSeveralPieces) {
    TempFolder dir;
    std::string text;
    // Each line is the number, @qq.com and CR LF. That comes to 2888890 bytes, close to three
    // blocks, so more than one piece must come out.
    for (int i = 0; i < 200000; ++i) {
        text += std::to_string(i) + "@qq.com\r\n";
    }
    writeBytes(dir.path() + "/f.txt", text);
    posix::LocaleTextCodec utf8("UTF-8");
    std::size_t pieces = 0;
    auto lines = linesThroughPieces(dir.path() + "/f.txt", utf8, &pieces);
    EXPECT_EQ(lines, linesOfWholeText(text));
    EXPECT_GT(pieces, 1u);
}

TEST(DecodedFileLineBlocks, DecodesWithTheCodec) {
    TempFolder dir;
    writeBytes(dir.path() + "/f.txt", "\xD5\xC5\xC8\xFD\r\n\xC0\xEE\xCB\xC4"); // 张三, 李四 in GB18030
    posix::LocaleTextCodec gb18030("GB18030");
    // The expected lines are UTF-8 text, so the pieces come out converted from the codec's
    // charset.
    EXPECT_EQ(linesThroughPieces(dir.path() + "/f.txt", gb18030), (std::vector<std::string>{"张三", "李四"}));
}

TEST(DecodedFileLineBlocks, MissingOrUnreadableFile) {
    TempFolder dir;
    posix::LocaleTextCodec utf8("UTF-8");
    DecodedFileLineBlocks missing(dir.path() + "/none.txt", utf8);
    EXPECT_FALSE(missing.isOpen());
    std::string piece;
    EXPECT_FALSE(missing.next(piece));

    makeUnreadableFile(dir.path() + "/bad.txt");
    DecodedFileLineBlocks unreadable(dir.path() + "/bad.txt", utf8);
    // An unreadable file may still open. The test requires only that next fails and that isOpen
    // and ok are not both true.
    EXPECT_FALSE(unreadable.next(piece));
    EXPECT_FALSE(unreadable.isOpen() && unreadable.ok());
}

} // namespace
} // namespace sorvane::results
