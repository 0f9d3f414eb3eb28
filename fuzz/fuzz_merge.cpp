// The merge of the address files: a few source files of arbitrary bytes
// (names chosen so that letter case and the merged file's own name matter),
// optionally after many distinct lines so that the address set grows. The
// result must equal a plain reference: every non-empty line once, in the
// order of first appearance, sources in name order.
#include "FuzzSupport.h"
#include "common/EventPacer.h"
#include "results/EmailMerge.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>

using namespace sorvane;

namespace {

// "AllEmail.txt" itself is no source (its old content is simply replaced);
// every other ".txt" name in any letter case is one.
constexpr const char* kNames[] = {"a.txt",        "B.TXT", "c.Txt",     "AllEmail.txt",
                                  "allemail.txt", "d.dat", "e.txt.bak", "群(1)成员QQ邮箱.txt"};

struct Expected {
    std::string text;
    std::size_t merged = 0;
    std::size_t duplicates = 0;
};

bool isSource(const std::string& name) {
    if (name == "AllEmail.txt" || name.size() < 4)
        return false;
    std::string ending = name.substr(name.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return ending == ".txt";
}

Expected referenceMerge(const std::map<std::string, std::string>& files, const platform::ITextCodec& codec) {
    Expected out;
    std::unordered_set<std::string> seen;
    for (const auto& [name, bytes] : files) { // std::map: byte order of the names
        if (!isSource(name))
            continue;
        for (const std::string& line : fuzz::referenceLines(codec.decode(bytes))) {
            if (line.empty())
                continue;
            if (seen.insert(line).second) {
                out.text += line + "\r\n";
                ++out.merged;
            } else {
                ++out.duplicates;
            }
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fake::RecordingUi& ui = fuzz::quietUi();
    FuzzedDataProvider input(data, size);
    const platform::ITextCodec& codec = input.ConsumeBool()
                                            ? static_cast<const platform::ITextCodec&>(fuzz::gb18030Codec())
                                            : fuzz::utf8Codec();
    const std::string folder = fuzz::freshFolder("merge");

    std::map<std::string, std::string> files;
    const int count = input.ConsumeIntegralInRange(1, 5);
    const std::size_t distinct = input.ConsumeBool() ? input.ConsumeIntegralInRange<std::size_t>(0, 5000) : 0;
    for (int i = 0; i < count; ++i) {
        const std::string name = kNames[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
        std::string bytes;
        if (i == 0) {
            for (std::size_t k = 0; k < distinct; ++k)
                bytes += std::to_string(k * 7919) + "@qq.com\r\n";
        }
        bytes +=
            i + 1 < count ? input.ConsumeRandomLengthString(4096) : input.ConsumeRemainingBytesAsString();
        files[name] = bytes;
    }
    for (const auto& [name, bytes] : files)
        fuzz::writeBytes(folder + "/" + name, bytes);

    common::EventPacer pacer([&ui] { ui.pumpEvents(); });
    const results::MergeOutcome outcome = results::MergeAddressFiles(folder, codec, pacer);
    const Expected expected = referenceMerge(files, codec);
    FUZZ_CHECK(outcome.written);
    FUZZ_CHECK(outcome.unreadable == 0);
    FUZZ_CHECK(outcome.merged == expected.merged);
    FUZZ_CHECK(outcome.duplicates == expected.duplicates);
    FUZZ_CHECK(fuzz::readBytes(folder + "/AllEmail.txt") == codec.encode(expected.text));
    // The sources are left as they were.
    for (const auto& [name, bytes] : files) {
        if (name != "AllEmail.txt")
            FUZZ_CHECK(fuzz::readBytes(folder + "/" + name) == bytes);
    }
    return 0;
}
