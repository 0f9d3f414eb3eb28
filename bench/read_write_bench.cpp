// One extraction's reading and writing for a group of 3000 members: the
// engine's answer to the tables script (3000 rows of 9 cells), through the
// program's answer parser, into member lists, into result files. And the
// parser's peak memory at the longest answer it accepts, in the shapes that
// cost it the most.
#include "app/WorkingFolders.h"
#include "extract/MemberTableReader.h"
#include "fake/TempFolder.h"
#include "pagescript/PageAnswer.h"
#include "posix/LocaleTextCodec.h"
#include "results/ResultWrite.h"
#include "results/TempMerge.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <new>
#include <string>

// Every allocation of the program is counted, so a benchmark can report the
// most heap its work held at once (the counting costs the same in every
// benchmark of this program).
namespace {
std::atomic<long long> heapInUse{0};
std::atomic<long long> heapPeak{0};

void countAllocation(void* block) {
    const long long now = heapInUse += static_cast<long long>(malloc_usable_size(block));
    long long peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
}
} // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) {
        throw std::bad_alloc();
    }
    countAllocation(block);
    return block;
}

void operator delete(void* block) noexcept {
    if (block) {
        heapInUse -= static_cast<long long>(malloc_usable_size(block));
        std::free(block);
    }
}

namespace {

using namespace sorvane;

constexpr int kMembers = 3000;

// The shape the member page has: a heading row, then one row of nine cells
// per member, names in cells 2 and 3, the number in cell 4.
std::string pageTablesAnswer() {
    nlohmann::json rows = nlohmann::json::array();
    rows.push_back({"", "", "群名片", "昵称", "QQ号", "性别", "Q龄", "入群时间", "最后发言"});
    for (int i = 0; i < kMembers; ++i) {
        const std::string n = std::to_string(i);
        const std::string card = std::string(" 成员").append(n).append(" ");
        const std::string nick = std::string("昵称, 第").append(n);
        const std::string number = std::string(" ").append(std::to_string(100000 + i * 37)).append(" ");
        rows.push_back(
            {"", std::to_string(i + 1), card, nick, number, "男", "5年", "2015/01/01", "2024/05/01"});
    }
    return nlohmann::json{{"ok", true}, {"v", nlohmann::json::array({rows})}}.dump();
}

void BM_ReadMembersFromJson(benchmark::State& state, extract::ReadingVariant variant) {
    const std::string json = pageTablesAnswer();
    for (auto _ : state) {
        const auto tables = pagescript::ParseTablesAnswer(json);
        if (!tables.hasValue())
            state.SkipWithError("answer not read");
        extract::MemberLists lists = extract::ReadMembers(tables.value(), variant, "qq.com");
        benchmark::DoNotOptimize(lists);
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(json.size()));
}
BENCHMARK_CAPTURE(BM_ReadMembersFromJson, xpvista, extract::ReadingVariant::XpVista)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadMembersFromJson, win7, extract::ReadingVariant::Win7)->Unit(benchmark::kMillisecond);

// The longest answer the parser accepts, in the two shapes that make it
// hold the most per byte: one row of nothing but the number 0 (each cell
// becomes a text of its own), and rows with no cell at all ([], each a row
// of its own). Reports the answer's size against the 3000-member page's and
// the most heap the read held at once, answer text not counted.
std::string answerAtTheLimit(bool cells) {
    std::string answer = cells ? R"({"ok":true,"v":[[[0)" : R"({"ok":true,"v":[[[])";
    const std::string_view more = cells ? ",0" : ",[]";
    const std::string_view tail = cells ? "]]]}" : "]]}";
    while (answer.size() + more.size() + tail.size() <= pagescript::kMaxAnswerBytes) {
        answer += more;
    }
    answer.append(pagescript::kMaxAnswerBytes - answer.size() - tail.size(), ' ');
    return answer.append(tail);
}

void BM_ReadLongestAcceptedAnswer(benchmark::State& state, bool cells) {
    const std::string json = answerAtTheLimit(cells);
    const double realAnswer = static_cast<double>(pageTablesAnswer().size());
    long long mostHeld = 0;
    for (auto _ : state) {
        const long long before = heapInUse.load();
        heapPeak = before;
        {
            const auto tables = pagescript::ParseTablesAnswer(json);
            if (!tables.hasValue())
                state.SkipWithError("answer not read");
            benchmark::DoNotOptimize(tables);
        }
        mostHeld = std::max(mostHeld, heapPeak.load() - before);
    }
    state.counters["answer_MiB"] = static_cast<double>(json.size()) / (1 << 20);
    state.counters["x_3000_member_answer"] = static_cast<double>(json.size()) / realAnswer;
    state.counters["peak_heap_MiB"] = static_cast<double>(mostHeld) / (1 << 20);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(json.size()));
}
BENCHMARK_CAPTURE(BM_ReadLongestAcceptedAnswer, digit_cells, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadLongestAcceptedAnswer, empty_rows, false)->Unit(benchmark::kMillisecond);

void BM_ReadMembersPeakHeap(benchmark::State& state) {
    const std::string json = pageTablesAnswer();
    long long mostHeld = 0;
    for (auto _ : state) {
        const long long before = heapInUse.load();
        heapPeak = before;
        {
            const auto tables = pagescript::ParseTablesAnswer(json);
            benchmark::DoNotOptimize(tables);
        }
        mostHeld = std::max(mostHeld, heapPeak.load() - before);
    }
    state.counters["answer_KiB"] = static_cast<double>(json.size()) / 1024;
    state.counters["peak_heap_MiB"] = static_cast<double>(mostHeld) / (1 << 20);
}
BENCHMARK(BM_ReadMembersPeakHeap)->Unit(benchmark::kMillisecond);

// A scratch program folder with its working folders.
struct AppFolder {
    AppFolder() { app::CreateWorkingFolders(folder.path()); }
    const std::string& path() const { return folder.path(); }
    fake::TempFolder folder;
};

void BM_ReadAndWriteResults(benchmark::State& state, extract::ReadingVariant variant,
                            const char* versionName) {
    const std::string json = pageTablesAnswer();
    const AppFolder folder;
    const posix::LocaleTextCodec codec("GB18030");
    const results::ResultContext ctx{folder.path(), codec, "qq.com"};
    for (auto _ : state) {
        const auto tables = pagescript::ParseTablesAnswer(json);
        if (!tables.hasValue())
            state.SkipWithError("answer not read");
        const extract::MemberLists lists = extract::ReadMembers(tables.value(), variant, "qq.com");
        if (!results::ResultWrite(ctx, extract::ProfileFor(versionName), "123456", "测试群", lists).empty()) {
            state.SkipWithError("result files not written");
        }
        if (variant == extract::ReadingVariant::XpVista &&
            !results::TempMerge(ctx, "123456", "测试群").empty()) {
            state.SkipWithError("merge not written");
        }
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK_CAPTURE(BM_ReadAndWriteResults, xpvista_with_merge, extract::ReadingVariant::XpVista, "Windows XP")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadAndWriteResults, win7, extract::ReadingVariant::Win7, "Windows 7")
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
