// Loading and saving a saved group list of 100,000 lines.
#include "page/GroupListFile.h"
#include "posix/LocaleTextCodec.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace sorvane;

constexpr int kLines = 100000;

// A program folder holding a Wodequn.txt of kLines lines, in the charset given.
class ListFolder {
public:
    // Each line reads "测试群<i>|<100000000+i>|<i%2000>" with CR LF; i = 5 gives "测试群5|100000005|5".
    // The text is passed through the codec, so a GB18030 codec writes the Chinese as GB18030
    // bytes.
    explicit ListFolder(const platform::ITextCodec& codec) {
        std::string pattern = (std::filesystem::temp_directory_path() / "sorvane-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
        std::string text;
        for (int i = 0; i < kLines; ++i) {
            text += "测试群" + std::to_string(i) + "|" + std::to_string(100000000 + i) + "|" +
                    std::to_string(i % 2000) + "\r\n";
        }
        const std::string bytes = codec.encode(text);
        std::ofstream(path_ + "/Wodequn.txt", std::ios::binary).write(bytes.data(), bytes.size());
    }
    ~ListFolder() {
        // The error_code overload reports a failed removal through ec instead of throwing from the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The folder is built once, outside the timed loop, so only LoadGroupList is measured. pumps
// counts the loader's calls to the callback across all iterations.
void BM_LoadGroupList(benchmark::State& state, const char* charset) {
    const posix::LocaleTextCodec codec(charset);
    const ListFolder folder(codec);
    int pumps = 0;
    for (auto _ : state) {
        page::GroupListLoad load = page::LoadGroupList(folder.path(), codec, [&] { ++pumps; });
        // Each written line should become one entry, so any other count means the load went wrong.
        if (load.entries.numbers.size() != kLines)
            state.SkipWithError("wrong number of entries");
        benchmark::DoNotOptimize(load);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    // Total callback calls divided by iterations gives the average number of calls per load.
    state.counters["pumps_per_load"] = static_cast<double>(pumps) / static_cast<double>(state.iterations());
}
// The same load is timed twice, with the file written as UTF-8 and as GB18030.
BENCHMARK_CAPTURE(BM_LoadGroupList, utf8, "UTF-8")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadGroupList, gb18030, "GB18030")->Unit(benchmark::kMillisecond);

void BM_SaveGroupList(benchmark::State& state) {
    const posix::LocaleTextCodec codec("UTF-8");
    const ListFolder folder(codec);
    // The entries are loaded once, untimed and with an empty callback; each iteration then writes
    // the same entries back into the same folder.
    const page::GroupListEntries entries = page::LoadGroupList(folder.path(), codec, {}).entries;
    for (auto _ : state) {
        if (!page::SaveGroupList(folder.path(), codec, entries))
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_SaveGroupList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
