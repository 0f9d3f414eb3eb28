/*
 * Pins how lines are split. TextLines over a string and RawFileLines over a file must give the
 * same lines. A line ends at CR LF or a lone CR, a lone LF stays inside the line, and a final
 * terminator adds no empty last line. The file reader is checked against the string splitter on
 * the shared cases, plus texts that straddle its block boundary.
 */
#include "common/Lines.h"
#include "common/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace sorvane::common;

namespace {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> out;
    TextLines s(text);
    while (auto line = s.next()) {
        out.emplace_back(*line);
    }
    return out;
}

struct LineCase {
    std::string text;
    std::vector<std::string> lines;
};

// In the last case the lone CR ends "a", and the CR LF after it ends an empty line before "b".
const LineCase kLineCases[] = {
    {"", {}},
    {"a", {"a"}},
    {"a\r\n", {"a"}},
    {"a\r\nb", {"a", "b"}},
    {"a\rb\r\n", {"a", "b"}},
    {"a\nb\r\n", {"a\nb"}},
    {"\r\n\r\n", {"", ""}},
    {"a\r\r\nb", {"a", "", "b"}},
};

} // namespace

TEST(Lines, SplitterEndsLinesAtCrLfOrLoneCr) {
    for (const auto& c : kLineCases) {
        EXPECT_EQ(splitLines(c.text), c.lines) << testing::PrintToString(c.text);
    }
}

TEST(Lines, FileReaderAgreesWithSplitterAcrossBlockBoundaries) {
    auto dir = std::filesystem::temp_directory_path() / ("lines-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "f.txt").string();

    std::vector<std::string> texts;
    for (const auto& c : kLineCases) {
        texts.push_back(c.text);
    }
    // A CR LF split exactly across the reader's 64 KiB block boundary, and a
    // long line spanning several blocks.
    texts.push_back(std::string(65535, 'x') + "\r\n" + "tail");
    // Here the CR is the block's last byte, and the next block starts with 't', so the CR alone
    // must end the line.
    texts.push_back(std::string(65535, 'x') + "\r" + "tail\r\n");
    texts.push_back(std::string(300000, 'y') + "\r\nz");

    for (const auto& text : texts) {
        ASSERT_TRUE(writeFileAtomically(path, text));
        RawFileLines reader(path);
        ASSERT_TRUE(reader.isOpen());
        std::vector<std::string> got;
        std::string line;
        while (reader.next(line)) {
            got.push_back(line);
        }
        // next() returning false does not by itself show the file was read to the end; ok() must
        // hold as well.
        EXPECT_TRUE(reader.ok());
        EXPECT_EQ(got, splitLines(text)) << text.size();
    }
    EXPECT_FALSE(RawFileLines((dir / "missing").string()).isOpen());
    std::filesystem::remove_all(dir);
}
