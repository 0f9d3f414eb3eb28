// A disk that fills up while the program writes: extraction results, the
// saved group list, the merge and the one-line conversion. The disk is a
// 64 KiB tmpfs where the test may mount one, else a file-size limit on the
// process that does the work. Every file must hold its old or its new
// content, never a part; what the program says it wrote must really be there
// and what it says it could not write must be as it was.
#include "FaultSupport.h"

#include "page/GroupListFile.h"
#include "posix/LocaleTextCodec.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace sorvane::faults {
namespace {

enum class Limit { SmallTmpfs, FileSizeLimit };

constexpr std::size_t kDiskBytes = 64 * 1024;
constexpr std::size_t kFileSizeLimit = 16 * 1024;

constexpr std::string_view kUnwrittenInNotice = "\r以下文件未能写入：";
constexpr std::string_view kCannotWrite = "无法写入文件：";

// What a clean run and a faulty run did to the same starting state.
struct Runs {
    Tree before;
    Tree clean;                    // after the work on an ample disk
    Tree after;                    // after the work on the limited one
    std::vector<std::string> said; // what the faulty run returned (messages, results)
    std::string folder;            // the limited run's program folder
};

using Prepare = std::function<void(const std::string& app)>;
using Work = std::function<std::vector<std::string>(const std::string& app)>;

std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& t : texts)
        out += t + '\0';
    return out;
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t zero; (zero = text.find('\0', start)) != std::string::npos; start = zero + 1) {
        out.push_back(text.substr(start, zero - start));
    }
    return out;
}

// The folder-relative paths a message names after marker, one per CR-separated line.
std::set<std::string> namedPaths(const std::string& message, std::string_view marker,
                                 const std::string& folder) {
    std::set<std::string> paths;
    const std::size_t at = message.find(marker);
    if (at == std::string::npos)
        return paths;
    std::string_view rest = std::string_view(message).substr(at + marker.size());
    const std::string prefix = folder + "/";
    while (!rest.empty()) {
        const std::size_t cr = rest.find('\r');
        const std::string_view line = rest.substr(0, cr);
        if (line.substr(0, prefix.size()) == prefix)
            paths.insert(std::string(line.substr(prefix.size())));
        if (cr == std::string_view::npos)
            break;
        rest.remove_prefix(cr + 1);
    }
    return paths;
}

std::optional<std::string> at(const Tree& tree, const std::string& path) {
    auto it = tree.find(path);
    return it == tree.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::set<std::string> allPaths(const Runs& runs) {
    std::set<std::string> paths;
    for (const Tree* tree : {&runs.before, &runs.clean, &runs.after}) {
        for (const auto& [path, content] : *tree)
            paths.insert(path);
    }
    return paths;
}

class FullDisk : public ::testing::TestWithParam<Limit> {
protected:
    // Prepares the same state in a roomy folder and in a limited one, does
    // the work in both (the limited one in a child process) and returns the
    // three trees.
    Runs run(const Prepare& prepare, const Work& work) {
        Runs runs;
        std::optional<SmallDisk> disk;
        fake::TempFolder roomy;
        fake::TempFolder plain;
        if (GetParam() == Limit::SmallTmpfs) {
            disk.emplace(kDiskBytes);
            if (!disk->mounted()) {
                skipped_ = disk->why();
                return runs;
            }
            runs.folder = disk->path();
        } else {
            runs.folder = plain.path();
        }

        prepare(roomy.path());
        work(roomy.path());
        runs.clean = snapshot(roomy.path());

        prepare(runs.folder);
        runs.before = snapshot(runs.folder);
        const std::optional<std::size_t> limit =
            GetParam() == Limit::FileSizeLimit ? std::optional(kFileSizeLimit) : std::nullopt;
        const auto said = runInChild([&] { return joined(work(runs.folder)); }, limit);
        EXPECT_TRUE(said) << "the work did not end normally under the limit";
        if (said)
            runs.said = split(*said);
        runs.after = snapshot(runs.folder);
        EXPECT_EQ(partFiles(runs.folder), std::vector<std::string>{}) << "temporary files left behind";
        return runs;
    }

    // Every file holds its old content or its new one.
    static void expectOldOrNew(const Runs& runs) {
        for (const std::string& path : allPaths(runs)) {
            const auto now = at(runs.after, path);
            EXPECT_TRUE(now == at(runs.before, path) || now == at(runs.clean, path))
                << path << " holds neither its old nor its new content (" << (now ? now->size() : 0)
                << " bytes)";
        }
    }

    std::string skipped_;
};

#define SKIP_WITHOUT_DISK()                                                                                  \
    if (!skipped_.empty())                                                                                   \
    GTEST_SKIP() << "full disk on a small tmpfs: " << skipped_

TEST_P(FullDisk, ExtractionNamesExactlyTheFilesItCouldNotWrite) {
    const int oldRows = 3, newRows = 1500;
    const Runs runs = run(
        [&](const std::string& app) {
            FakeProgram program(app);
            ASSERT_TRUE(program.extract("123", "某群", oldRows));
            program.close();
        },
        [&](const std::string& app) {
            FakeProgram program(app);
            program.extract("123", "某群", newRows);
            program.close();
            return program.messages();
        });
    SKIP_WITHOUT_DISK();
    ASSERT_EQ(runs.said.size(), 1u);
    const std::string& notice = runs.said[0];
    EXPECT_EQ(notice.rfind("提取完毕！", 0), 0u) << notice;
    const std::set<std::string> unwritten = namedPaths(notice, kUnwrittenInNotice, runs.folder);
    ASSERT_FALSE(unwritten.empty()) << "the limit made no write fail: " << notice;

    expectOldOrNew(runs);
    const std::string card = std::string(kCardFolder) + "/某群群(123)成员群名片(昵称).txt";
    const bool cardIsOld = at(runs.after, card) == at(runs.before, card);
    std::size_t written = 0;
    for (const std::string& path : allPaths(runs)) {
        if (at(runs.before, path) == at(runs.clean, path) || path == page::kGroupListFileName)
            continue;
        // A sheet is named in the notice by its ".txt" name before the rename.
        const bool isSheet = path.size() > 4 && path.substr(path.size() - 4) == ".xls";
        const std::string named = isSheet ? path.substr(0, path.size() - 4) + ".txt" : path;
        if (unwritten.count(named)) {
            EXPECT_EQ(at(runs.after, path), at(runs.before, path))
                << path << " is named unwritten but changed";
        } else if (isSheet && cardIsOld) {
            // The sheets are made from the card file on disk, here still the old one.
            EXPECT_EQ(at(runs.after, path), at(runs.before, path)) << path;
        } else {
            EXPECT_EQ(at(runs.after, path), at(runs.clean, path))
                << path << " is not named unwritten but is not new";
            ++written;
        }
    }
    EXPECT_GT(written, 0u) << "nothing was written at all; the case shows no partial success";
}

TEST_P(FullDisk, SavingAHugeGroupListKeepsTheOldOne) {
    posix::LocaleTextCodec utf8("UTF-8");
    page::GroupListEntries huge;
    for (int i = 0; i < 5000; ++i) {
        huge.names.push_back("群" + std::to_string(i));
        huge.numbers.push_back(std::to_string(100000 + i));
        huge.counts.push_back(std::to_string(i % 3000));
    }
    const Runs runs =
        run([](const std::string& app) { writeFile(app + "/Wodequn.txt", "旧群|1|2\r\n"); },
            [&](const std::string& app) {
                return std::vector<std::string>{page::SaveGroupList(app, utf8, huge) ? "saved" : "failed"};
            });
    SKIP_WITHOUT_DISK();
    ASSERT_EQ(runs.said, std::vector<std::string>{"failed"});
    EXPECT_EQ(runs.after, runs.before);
    EXPECT_NE(runs.clean, runs.before);
}

TEST_P(FullDisk, MergeClaimsSuccessOnlyWithTheFileInPlace) {
    struct Case {
        const char* what;
        int filesOf800; // address files of 800 distinct addresses each
        bool fits;
    } cases[] = {{"a merge too large for the disk", 3, false}, {"a small merge", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Runs runs = run(
            [&](const std::string& app) {
                makeWorkingFolders(app);
                const std::string folder = app + "/" + kEmailFolder;
                writeFile(folder + "/AllEmail.txt", "old@qq.com\r\n");
                writeFile(folder + "/a.txt", addressLines(1, 5));
                for (int i = 0; i < c.filesOf800; ++i) {
                    writeFile(folder + "/g" + std::to_string(i) + ".txt", addressLines(10000 + 800 * i, 800));
                }
            },
            [](const std::string& app) {
                FakeProgram program(app);
                program.menu("MnuHebing");
                return program.messages();
            });
        SKIP_WITHOUT_DISK();
        ASSERT_EQ(runs.said.size(), 1u);
        const std::string allEmail = std::string(kEmailFolder) + "/AllEmail.txt";
        expectOldOrNew(runs);
        if (c.fits) {
            EXPECT_EQ(runs.said[0].rfind("合并完成", 0), 0u) << runs.said[0];
            EXPECT_EQ(at(runs.after, allEmail), at(runs.clean, allEmail));
        } else {
            EXPECT_EQ(namedPaths(runs.said[0], kCannotWrite, runs.folder), std::set<std::string>{allEmail})
                << runs.said[0];
            EXPECT_EQ(at(runs.after, allEmail), std::optional<std::string>("old@qq.com\r\n"));
        }
    }
}

TEST_P(FullDisk, ConversionNamesTheOneLineFilesItCouldNotWrite) {
    const Runs runs = run(
        [](const std::string& app) {
            makeWorkingFolders(app);
            writeFile(app + "/" + kEmailFolder + "/small.txt", addressLines(1, 10));
            writeFile(app + "/" + kEmailFolder + "/large.txt", addressLines(100000, 2500));
            for (const char* name : {"small.txt", "large.txt"}) {
                writeFile(app + "/" + kOneLineFolder + "/" + name, "old;\r\n");
            }
        },
        [](const std::string& app) {
            FakeProgram program(app);
            program.menu("Mnu_Convert");
            return program.messages();
        });
    SKIP_WITHOUT_DISK();
    ASSERT_EQ(runs.said.size(), 2u); // the question, then the outcome
    const std::string large = std::string(kOneLineFolder) + "/large.txt";
    const std::string small = std::string(kOneLineFolder) + "/small.txt";
    EXPECT_EQ(namedPaths(runs.said[1], kCannotWrite, runs.folder), std::set<std::string>{large})
        << runs.said[1];
    expectOldOrNew(runs);
    EXPECT_EQ(at(runs.after, large), std::optional<std::string>("old;\r\n"));
    EXPECT_EQ(at(runs.after, small), at(runs.clean, small));
    EXPECT_NE(at(runs.clean, small), at(runs.before, small));
}

INSTANTIATE_TEST_SUITE_P(Faults, FullDisk, ::testing::Values(Limit::SmallTmpfs, Limit::FileSizeLimit),
                         [](const auto& info) {
                             return info.param == Limit::SmallTmpfs ? std::string("SmallTmpfs")
                                                                    : std::string("FileSizeLimit");
                         });

} // namespace
} // namespace sorvane::faults
