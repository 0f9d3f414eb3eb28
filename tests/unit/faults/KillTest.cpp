// The program killed (SIGKILL) while it writes a large AllEmail.txt or saves
// Wodequn.txt: at several moments, among them the moment its temporary file
// appears. Afterwards the target holds exactly its old or exactly its new
// content, and no half-written file carries a ".txt" name.
#include "FaultSupport.h"

#include "page/GroupListFile.h"
#include "posix/LocaleTextCodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>

namespace sorvane::faults {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// When the child is killed: once its temporary file is there, after a fixed
// time, or not at all (it finishes).
struct KillPoint {
    const char* what;
    bool onPartFile;
    std::chrono::milliseconds after;
};

constexpr KillPoint kKillPoints[] = {
    {"when the temporary file appears", true, 0ms},
    {"after 1 ms", false, 1ms},
    {"after 5 ms", false, 5ms},
    {"after 20 ms", false, 20ms},
    {"after 100 ms", false, 100ms},
    {"never", false, 60'000ms},
};

bool hasPartFile(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().find(".part") != std::string::npos)
            return true;
    }
    return false;
}

void removePartFiles(const std::string& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".part") != std::string::npos)
            fs::remove(entry.path());
    }
}

// Names ending in ".txt" in any letter case.
std::set<std::string> txtNames(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        std::string ending = name.size() >= 4 ? name.substr(name.size() - 4) : "";
        for (char& ch : ending)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (ending == ".txt")
            names.insert(name);
    }
    return names;
}

// Kills the child at the point; returns whether it had already finished.
bool killAt(pid_t child, const KillPoint& point, const std::string& folder) {
    const auto start = std::chrono::steady_clock::now();
    const auto due = [&] {
        const auto waited = std::chrono::steady_clock::now() - start;
        return point.onPartFile ? hasPartFile(folder) || waited > 30s : waited >= point.after;
    };
    while (!due() && !childEnded(child)) {
        std::this_thread::sleep_for(50us);
    }
    return killChild(child);
}

struct Outcomes {
    int old = 0, fresh = 0, midWrite = 0;
};

// Runs the work in a child killed at every point and checks the target
// after each; the old content is put back before each run.
Outcomes killRepeatedly(const std::string& folder, const std::string& target, const std::string& oldContent,
                        const std::string& newContent, const std::function<void()>& work) {
    Outcomes seen;
    const std::set<std::string> names = txtNames(folder);
    for (const KillPoint& point : kKillPoints) {
        SCOPED_TRACE(point.what);
        writeFile(target, oldContent);
        removePartFiles(folder);
        const bool finished = killAt(startChild(work), point, folder);
        const bool partLeft = hasPartFile(folder);
        const std::string now = readFile(target);
        EXPECT_TRUE(now == oldContent || now == newContent)
            << "the target holds " << now.size() << " bytes: neither old (" << oldContent.size()
            << ") nor new (" << newContent.size() << ")";
        // The temporary file is renamed over the target last: while it is
        // still there, the target cannot have changed.
        if (partLeft) {
            EXPECT_EQ(now, oldContent);
        }
        EXPECT_EQ(txtNames(folder), names);
        if (std::string_view(point.what) == "never") {
            EXPECT_TRUE(finished);
            EXPECT_EQ(now, newContent);
        }
        seen.old += now == oldContent;
        seen.fresh += now == newContent;
        seen.midWrite += partLeft;
    }
    std::printf("[          ] kills left the old content %d times, the new %d times; %d landed mid-write\n",
                seen.old, seen.fresh, seen.midWrite);
    return seen;
}

TEST(KilledWhileWriting, AllEmailOfALargeMerge) {
    fake::TempFolder app;
    makeWorkingFolders(app.path());
    const std::string folder = app.path() + "/" + kEmailFolder;
    for (int i = 0; i < 4; ++i) {
        // Overlapping ranges: a quarter of every file repeats the one before.
        writeFile(folder + "/g" + std::to_string(i) + ".txt", addressLines(100000 + 20000 * i, 25000));
    }
    const std::string allEmail = folder + "/AllEmail.txt";
    const std::string oldContent = "old@qq.com\r\n";
    writeFile(allEmail, oldContent);
    {
        FakeProgram program(app.path());
        program.menu("MnuHebing");
        ASSERT_EQ(program.messages().size(), 1u);
        ASSERT_EQ(program.messages()[0].rfind("合并完成", 0), 0u);
    }
    const std::string newContent = readFile(allEmail);
    ASSERT_EQ(newContent, addressLines(100000, 20000 * 3 + 25000));

    const Outcomes seen = killRepeatedly(folder, allEmail, oldContent, newContent, [&] {
        FakeProgram program(app.path());
        program.menu("MnuHebing");
    });
    EXPECT_GT(seen.midWrite, 0) << "no kill landed while the merge was writing";
}

TEST(KilledWhileWriting, WodequnOfAHugeGroupList) {
    fake::TempFolder app;
    posix::LocaleTextCodec gb18030("GB18030");
    page::GroupListEntries huge;
    for (int i = 0; i < 100000; ++i) {
        huge.names.push_back("测试群" + std::to_string(i));
        huge.numbers.push_back(std::to_string(10000000 + i));
        huge.counts.push_back(std::to_string(i % 2000));
    }
    const std::string target = app.path() + "/Wodequn.txt";
    const std::string oldContent = gb18030.encode("旧群|1|2\r\n");
    ASSERT_TRUE(page::SaveGroupList(app.path(), gb18030, huge));
    const std::string newContent = readFile(target);
    ASSERT_GT(newContent.size(), 2'000'000u);

    const Outcomes seen = killRepeatedly(app.path(), target, oldContent, newContent,
                                         [&] { page::SaveGroupList(app.path(), gb18030, huge); });
    EXPECT_GT(seen.midWrite, 0) << "no kill landed while the list was being written";

    // What is left is a list the program reads: the old one or the new one whole.
    const page::GroupListLoad loaded = page::LoadGroupList(app.path(), gb18030, nullptr);
    EXPECT_EQ(loaded.entries.numbers, huge.numbers);
}

} // namespace
} // namespace sorvane::faults
