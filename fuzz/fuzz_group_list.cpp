// The saved group list: arbitrary bytes as Wodequn.txt, read with both
// charsets, saved and read again. Reading never fails on odd bytes, every
// field is well-formed UTF-8 without "|" or CR, and a save followed by a
// load gives back what the save was handed (as far as one line per number
// entry can hold it, without line breaks inside a field).
#include "FuzzSupport.h"
#include "page/GroupListFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace sorvane;
using sorvane::fuzz::referenceLines;

namespace {

void checkField(const std::string& field) {
    FUZZ_CHECK(field.find('|') == std::string::npos);
    FUZZ_CHECK(field.find('\r') == std::string::npos);
    FUZZ_CHECK(fuzz::isValidUtf8(field));
}

// What the list should hold: every non-empty line split at "|", the first
// three fields each going to its own list.
page::GroupListEntries expectedEntries(std::string_view bytes, const platform::ITextCodec& codec) {
    page::GroupListEntries entries;
    std::vector<std::string>* lists[] = {&entries.names, &entries.numbers, &entries.counts};
    for (const std::string& raw : referenceLines(bytes)) {
        if (raw.empty())
            continue;
        const std::string line = codec.decode(raw);
        std::size_t start = 0;
        for (auto* list : lists) {
            const std::size_t bar = line.find('|', start);
            list->push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
    }
    return entries;
}

bool sameEntries(const page::GroupListEntries& a, const page::GroupListEntries& b) {
    return a.names == b.names && a.numbers == b.numbers && a.counts == b.counts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = fuzz::freshFolder("grouplist");
    const std::string listPath = folder + "/" + page::kGroupListFileName;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    for (const platform::ITextCodec* codec :
         {static_cast<const platform::ITextCodec*>(&fuzz::utf8Codec()),
          static_cast<const platform::ITextCodec*>(&fuzz::gb18030Codec())}) {
        fuzz::writeBytes(listPath, bytes);
        int pumps = 0;
        const page::GroupListLoad first = page::LoadGroupList(folder, *codec, [&pumps] { ++pumps; });
        FUZZ_CHECK(first.status == page::GroupListStatus::Read);
        FUZZ_CHECK(sameEntries(first.entries, expectedEntries(bytes, *codec)));
        for (const auto* list : {&first.entries.names, &first.entries.numbers, &first.entries.counts}) {
            for (const std::string& field : *list)
                checkField(field);
        }

        FUZZ_CHECK(page::SaveGroupList(folder, *codec, first.entries));
        const page::GroupListLoad second = page::LoadGroupList(folder, *codec, nullptr);
        FUZZ_CHECK(second.status == page::GroupListStatus::Read);

        // One line per number entry: names beyond the numbers are not saved,
        // counts missing there come back empty, and a line break inside a
        // field (a lone LF is part of a line when read) is left out.
        page::GroupListEntries expected = first.entries;
        expected.names.resize(expected.numbers.size());
        expected.counts.resize(expected.numbers.size());
        for (auto* list : {&expected.names, &expected.numbers, &expected.counts}) {
            for (std::string& field : *list)
                std::erase(field, '\n');
        }
        FUZZ_CHECK(sameEntries(second.entries, expected));
    }
    return 0;
}
