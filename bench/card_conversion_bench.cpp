// The sheet conversion of a Win7/Other pass over 1000 card files of 2000
// members each (about 70 MB), beside two floors for the same bytes:
//   BM_CatTwiceToDevNull  the cat program reading every card file twice (the
//                         conversion reads each one once per sheet)
//   BM_PlainCopyTwice     reading every card file and writing it, unchanged,
//                         into both sheet folders with plain writes
//   BM_CardConversion     CardConversion: decode, convert, encode, write each
//                         sheet atomically, rename to .xls
// The data lies under $TMPDIR (default /tmp); TMPDIR=/dev/shm leaves out the
// cost of syncing the files to disk.
#include "platform/Ui.h"
#include "posix/LocaleTextCodec.h"
#include "results/CardConversion.h"
#include "results/ResultFiles.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace sorvane;

constexpr int kCardFiles = 1000;
constexpr int kMembers = 2000;

class QuietUi final : public platform::IUi {
public:
    std::unique_ptr<platform::IWindow> createWindow(const platform::WindowLook&) override { return nullptr; }
    std::unique_ptr<platform::ITimer> createTimer(int, bool) override { return nullptr; }
    platform::MessageAnswer messageBox(const std::string&, const std::string&,
                                       platform::MessageButtons) override {
        return platform::MessageAnswer::Ok;
    }
    void beep() override {}
    platform::GroupChoiceAnswer chooseGroups(const platform::GroupChoiceRequest&) override {
        return std::nullopt;
    }
    void pumpEvents() override {}
    void waitForEvents() override {}
};

// The program folder with its card files, made once and removed at exit.
struct CardData {
    CardData() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/card-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        app = pattern;
        cards = app + "/QQ群成员群名片(昵称)";
        for (const char* folder :
             {"QQ群成员群名片(昵称)", "QQ群成员群名片(昵称)Excel", "QQ群成员号码Excel", "copy1", "copy2"}) {
            fs::create_directories(app + "/" + folder);
        }
        long long number = 100000000;
        for (int f = 0; f < kCardFiles; ++f) {
            std::string text;
            for (int m = 0; m < kMembers; ++m, ++number) {
                text += "群名片" + std::to_string(m) + ",昵称 " + std::to_string(number % 9973) + "," +
                        std::to_string(number) + "。\r\n";
            }
            text += "\r\n";
            std::string name = std::to_string(700000 + f) + "群成员群名片(昵称).txt";
            std::ofstream(cards + "/" + name, std::ios::binary)
                .write(text.data(), static_cast<std::streamsize>(text.size()));
            names.push_back(name);
            bytes += static_cast<long long>(text.size());
        }
    }
    ~CardData() {
        std::error_code ec;
        fs::remove_all(app, ec);
    }

    std::string app;
    std::string cards;
    std::vector<std::string> names;
    long long bytes = 0;
};

CardData& data() {
    static CardData instance;
    return instance;
}

void BM_CatTwiceToDevNull(benchmark::State& state) {
    CardData& d = data();
    std::vector<std::string> args{"cat"};
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& name : d.names) {
            args.push_back(d.cards + "/" + name);
        }
    }
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        if (posix_spawnp(&pid, "cat", &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start cat");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    state.SetBytesProcessed(state.iterations() * d.bytes);
}

void BM_PlainCopyTwice(benchmark::State& state) {
    CardData& d = data();
    std::vector<char> buffer;
    for (auto _ : state) {
        for (const char* folder : {"/copy1/", "/copy2/"}) {
            for (const auto& name : d.names) {
                std::FILE* in = std::fopen((d.cards + "/" + name).c_str(), "rb");
                std::FILE* out = std::fopen((d.app + folder + name).c_str(), "wb");
                buffer.resize(1 << 20);
                std::size_t n = 0;
                while ((n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
                    std::fwrite(buffer.data(), 1, n, out);
                }
                std::fclose(in);
                std::fclose(out);
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * d.bytes);
}

void BM_CardConversion(benchmark::State& state) {
    CardData& d = data();
    posix::LocaleTextCodec codec("UTF-8");
    QuietUi ui;
    results::ResultContext ctx{d.app, codec, "qq.com"};
    for (auto _ : state) {
        // No current group: every sheet text is made, no .xls is replaced.
        auto failed = results::CardConversion(ctx, ui, extract::FileNaming::NameAndNumber, "", "");
        if (!failed.empty()) {
            state.SkipWithError("sheets not written");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * d.bytes);
}

BENCHMARK(BM_CatTwiceToDevNull)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainCopyTwice)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CardConversion)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
