// The temp merge of an XpVista pass: three column files of arbitrary bytes
// (some possibly missing), paired line by line into the card-number file and
// the two sheet texts. The outputs must equal those of a plain reference
// built from the same lines.
#include "FuzzSupport.h"
#include "results/ResultFiles.h"
#include "results/TempMerge.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace sorvane;
namespace files = results::files;

namespace {

// The mail domain given to the merge through the result context and to the reference, so each
// filled mail-sheet line ends in "@" and this text.
constexpr std::string_view kDomain = "qq.com";

struct Expected {
    std::string cardNumber, numberSheet, mailSheet;
};

// Pairs the lines by position until all three columns are used up; a
// missing file is a column without lines.
Expected referenceMerge(const std::vector<std::optional<std::string>>& columns,
                        const platform::ITextCodec& codec) {
    std::vector<std::vector<std::string>> lines;
    std::size_t steps = 0;
    for (const auto& bytes : columns) {
        lines.push_back(bytes ? fuzz::referenceLines(codec.decode(*bytes)) : std::vector<std::string>{});
        // steps is the longest column's line count; with all columns empty or missing it is 0 and
        // every expected text stays empty.
        steps = std::max(steps, lines.back().size());
    }
    auto at = [&](std::size_t column, std::size_t i) {
        // Past a column's end the line is "", so shorter and missing columns pair as empty lines.
        return i < lines[column].size() ? lines[column][i] : "";
    };
    Expected out;
    for (std::size_t i = 0; i < steps; ++i) {
        const std::string a = at(0, i), b = at(1, i), c = at(2, i);
        // A line is filled only when the number column has text: a="x", b="", c="5" gives "x：5";
        // a="x", b="y", c="5" gives "x(y)：5".
        if (!c.empty()) {
            const std::string names = b.empty() ? a : a + "(" + b + ")";
            out.cardNumber += names + "：" + c;
            out.numberSheet += names + "\t" + c;
            out.mailSheet += names + "\t" + c + "@" + std::string(kDomain);
        }
        // Every step ends with CRLF, filled or not, so each output has exactly steps lines.
        out.cardNumber += "\r\n";
        out.numberSheet += "\r\n";
        out.mailSheet += "\r\n";
    }
    return out;
}

std::string prepareAppFolder() {
    const std::string app = fuzz::freshFolder("tempmerge");
    for (std::string_view folder :
         {common::folders::kTemp1, common::folders::kTemp2, common::folders::kTemp3, common::folders::kCards,
          common::folders::kMailSheets, common::folders::kNumberSheets}) {
        // create_directory leaves a folder that already exists as it is.
        std::filesystem::create_directory(app + "/" + std::string(folder));
    }
    return app;
}

bool noPartFilesIn(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // A name counts when ".part" appears anywhere in it, not only at its end.
        if (entry.path().filename().string().find(".part") != std::string::npos)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the folders are made once per process and reused by every input.
    static const std::string app = prepareAppFolder();
    FuzzedDataProvider input(data, size);
    const platform::ITextCodec& codec = input.ConsumeBool()
                                            ? static_cast<const platform::ITextCodec&>(fuzz::gb18030Codec())
                                            : fuzz::utf8Codec();
    // Bits 0 to 2 mark the column files to remove; higher bits are ignored, so 5 removes the first
    // column file and the number file.
    const std::uint8_t missing = input.ConsumeIntegral<std::uint8_t>();

    const std::string stem = results::NamedStem("123", "某群");
    const results::ResultFile sources[] = {files::kColumn2TempFile, files::kColumn3TempFile,
                                           files::kNumberTempFile};
    std::vector<std::optional<std::string>> columns;
    for (int i = 0; i < 3; ++i) {
        std::string bytes =
            i < 2 ? input.ConsumeRandomLengthString(4096) : input.ConsumeRemainingBytesAsString();
        const std::string path = results::ResultFilePath(app, sources[i], stem);
        if (missing & (1u << i)) {
            // The file is removed, not left empty, and its column is recorded as nothing, which
            // the reference reads as no lines.
            std::filesystem::remove(path);
            columns.emplace_back();
        } else {
            fuzz::writeBytes(path, bytes);
            columns.emplace_back(std::move(bytes));
        }
    }

    const results::ResultContext ctx{app, codec, std::string(kDomain)};
    // The merge must report nothing for every input, malformed bytes and missing files included.
    FUZZ_CHECK(results::TempMerge(ctx, "123", "某群").empty());

    const Expected expected = referenceMerge(columns, codec);
    FUZZ_CHECK(fuzz::readBytes(results::ResultFilePath(app, files::kCardNumberFile, stem)) ==
               codec.encode(expected.cardNumber));
    // The card-number file is compared as the plain text; the two sheet texts pass through
    // referenceProtectedSheet first.
    FUZZ_CHECK(fuzz::readBytes(results::ResultFilePath(app, files::kNumberSheetText, stem)) ==
               codec.encode(fuzz::referenceProtectedSheet(expected.numberSheet)));
    FUZZ_CHECK(fuzz::readBytes(results::ResultFilePath(app, files::kMailSheetText, stem)) ==
               codec.encode(fuzz::referenceProtectedSheet(expected.mailSheet)));
    for (std::string_view folder :
         {common::folders::kCards, common::folders::kMailSheets, common::folders::kNumberSheets}) {
        // No ".part" file may remain in any of the three output folders after the merge.
        FUZZ_CHECK(noPartFilesIn(app + "/" + std::string(folder)));
    }
    return 0;
}
