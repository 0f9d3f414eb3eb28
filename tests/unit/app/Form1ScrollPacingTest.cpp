// The scroll wait on the virtual clock, against a page that answers each
// scroll to its bottom with the next batch of rows after a network latency.
#include "Form1Fixture.h"
#include "fake/TestSettings.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

using namespace sorvane;
using sorvane::test::Form1Fixture;
namespace fs = std::filesystem;

namespace {

// A member page like the community's: the first batch is there at once,
// each scroll to the bottom asks for the next one, which arrives after the
// latency; scrolls while a batch is on its way ask for nothing.
struct SlowPage {
    int members = 0;
    int firstBatch = 10;
    int batchSize = 10;
    std::function<long long(int batch)> latency = [](int) { return 300LL; };
    int stopAfter = -1; // rows the page ever gives (-1: all)
    // A one-row title table first, then every batch in a table of its own
    // with its own header row.
    bool tablePerBatch = false;
};

class NetworkPage {
public:
    NetworkPage(fake::FakeUi& ui, fake::FakeDocument& doc, SlowPage page) : ui_(ui), doc_(doc), page_(page) {
        if (page_.tablePerBatch) {
            doc_.setTables({platform::Table{{"群成员"}}});
        } else {
            doc_.setTables({platform::Table{header()}});
        }
        append(page_.firstBatch);
        doc_.onScroll([this](fake::FakeDocument&, const fake::ScrollCall&) { request(); });
    }
    int loaded() const { return loaded_; }
    std::vector<long long> scrollTimes;

private:
    int available() const { return page_.stopAfter < 0 ? page_.members : page_.stopAfter; }
    static platform::TableRow header() { return {"序号", "", "群名片", "昵称", "QQ号"}; }
    void append(int n) {
        std::size_t table = 0;
        if (page_.tablePerBatch && loaded_ < available()) {
            doc_.tablesData().push_back({header()});
            table = doc_.tablesData().size() - 1;
        }
        for (int i = 0; i < n && loaded_ < available(); ++i) {
            ++loaded_;
            doc_.appendRow(table, {std::to_string(loaded_), "", "名片" + std::to_string(loaded_),
                                   "昵称" + std::to_string(loaded_), std::to_string(20000 + loaded_)});
        }
    }
    void request() {
        scrollTimes.push_back(ui_.now());
        if (pending_ || loaded_ >= available())
            return;
        pending_ = true;
        ui_.postAfter(page_.latency(batches_++), [this] {
            pending_ = false;
            append(page_.batchSize);
        });
    }
    fake::FakeUi& ui_;
    fake::FakeDocument& doc_;
    SlowPage page_;
    bool pending_ = false;
    int loaded_ = 0;
    int batches_ = 0;
};

// One run of the window on its own fake platform, so that runs can be set
// side by side.
struct WindowRun {
    explicit WindowRun(SlowPage page, const extract::PacingTimes& times = extract::kScrollPacing,
                       const std::string& statedCount = "") {
        window.setScrollPacing(times);
        window.create();
        auto& b = local.ui.mainWindow().browser();
        b.setLocationUrl(fake::testSettings().groupPageUrl + "#gid=77");
        auto& d = b.loadDocument();
        const std::string count = statedCount.empty() ? std::to_string(page.members) : statedCount;
        d.setElement("groupTit", "慢群(77)");
        d.setElement("groupMemberTit", "群成员人数: " + count + "/3000");
        d.setBodyText("慢群(77)\n群成员人数: " + count + "/3000");
        d.setScrollHeight(5000);
        doc = &d;
        network = std::make_unique<NetworkPage>(local.ui, d, page);
        local.log.setRecording(false);
        local.ui.advance(100);
        local.ui.mainWindow().picture("command1").click();
        clickedAt = local.ui.now();
    }
    // Runs until the page has been read; the time of the read from the click.
    long long untilRead() {
        EXPECT_TRUE(local.ui.runUntil([&] { return doc->tablesReads() == 1; }, 3'600'000));
        return local.ui.now() - clickedAt;
    }
    bool untilReady() {
        return local.ui.runUntil(
            [&] {
                return !local.ui.messages().empty() && !window.timer(5).enabled() &&
                       !window.timer(4).enabled();
            },
            3'600'000);
    }
    std::vector<long long> gaps() const {
        std::vector<long long> out;
        for (std::size_t i = 1; i < network->scrollTimes.size(); ++i)
            out.push_back(network->scrollTimes[i] - network->scrollTimes[i - 1]);
        return out;
    }
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> out;
        for (const auto& entry : fs::recursive_directory_iterator(local.appFolder())) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            out[fs::relative(entry.path(), local.appFolder()).string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
        return out;
    }

    fake::FakePlatform local;
    app::Form1 window{local.platform(), fake::testSettings()};
    fake::FakeDocument* doc = nullptr;
    std::unique_ptr<NetworkPage> network;
    long long clickedAt = 0;
};

long long between(long long lo, long long hi, int batch) {
    // A fixed pseudo-random draw per batch, the same in every run.
    unsigned long long x = 2654435761ULL * static_cast<unsigned long long>(batch + 1);
    return lo + static_cast<long long>(x % static_cast<unsigned long long>(hi - lo + 1));
}

} // namespace

TEST(Form1ScrollPacing, ScrollsFollowTheRowsBetweenFloorAndCeiling) {
    const struct {
        long long latency;
        long long gapMin, gapMax;
    } cases[] = {
        {100, 400, 400},    // rows come sooner than the floor: the floor
        {1000, 1000, 1050}, // the first look after the rows came
        {1990, 1990, 2001},
        // Slower than the ceiling: a step at the ceiling, which the busy page
        // ignores, and the next as soon as the late rows are seen.
        {2500, 400, 2001},
    };
    for (const auto& c : cases) {
        SlowPage page{117, 10, 10, [&](int) { return c.latency; }};
        WindowRun run(page);
        run.untilRead();
        const auto gaps = run.gaps();
        ASSERT_FALSE(gaps.empty()) << c.latency;
        for (long long gap : gaps) {
            EXPECT_GE(gap, c.gapMin) << c.latency;
            EXPECT_LE(gap, c.gapMax) << c.latency;
        }
        EXPECT_EQ(run.network->scrollTimes.front() - run.clickedAt, 401)
            << c.latency; // Timer4's 1 ms, then the floor
    }
}

TEST(Form1ScrollPacing, FullAndQuietPageEndsTheWaitEarly) {
    // 3000 members in batches of 40: 74 batches after the first, then one
    // more scroll that brings nothing, then one quiet ceiling.
    SlowPage page{3000, 40, 40, [](int) { return 300LL; }};
    WindowRun run(page);
    const long long readAt = run.untilRead();
    EXPECT_EQ(run.network->loaded(), 3000);
    EXPECT_EQ(run.network->scrollTimes.size(), 75u);
    EXPECT_EQ(run.window.scrollTickCount(), 75);
    EXPECT_EQ(readAt, (run.network->scrollTimes.back() - run.clickedAt) + 2001);
    EXPECT_LT(readAt, 75 * 450 + 2001); // against 301 steps of 2001 ms
}

TEST(Form1ScrollPacing, PageThatStopsShortGetsTheFormsNumberOfSteps) {
    // The page states 80 members and gives 45: (80 div 10) + 1 = 9 steps, the
    // ones after the last batch a whole ceiling apart.
    SlowPage page{80, 10, 10, [](int) { return 200LL; }, 45};
    WindowRun run(page);
    const long long readAt = run.untilRead();
    EXPECT_EQ(run.network->scrollTimes.size(), 9u);
    EXPECT_EQ(run.network->loaded(), 45);
    const auto gaps = run.gaps();
    EXPECT_EQ(gaps.back(), 2001);
    EXPECT_EQ(gaps[gaps.size() - 2], 2001);
    EXPECT_EQ(readAt, run.network->scrollTimes.back() - run.clickedAt); // read right after the last step
}

TEST(Form1ScrollPacing, UnreadableRowCountNeverEndsTheWaitEarly) {
    SlowPage page{3000, 40, 40, [](int) { return 300LL; }};
    WindowRun run(page);
    run.doc->failRead(fake::FakeDocument::Read::RowCount, platform::ReadFailure::ScriptError);
    run.untilRead();
    EXPECT_EQ(run.network->scrollTimes.size(), 301u);
    for (long long gap : run.gaps())
        EXPECT_EQ(gap, 2001);
}

TEST(Form1ScrollPacing, CountThatShrinksOrJumps) {
    {
        // After the first scroll the page drops rows: no speed-up, the
        // ceiling paces the steps and the count is not reached.
        SlowPage page{300, 10, 10, [](int) { return 100LL; }};
        WindowRun run(page);
        run.doc->onScroll([&](fake::FakeDocument& d, const fake::ScrollCall&) {
            run.network->scrollTimes.push_back(run.local.ui.now());
            d.tablesData()[0].resize(3);
        });
        run.untilRead();
        EXPECT_EQ(run.network->scrollTimes.size(), 31u);
        for (long long gap : run.gaps())
            EXPECT_EQ(gap, 2001);
    }
    {
        // The first scroll brings every row at once: one more scroll, then
        // a quiet ceiling ends the wait. The rows land at 901, just after
        // the look due then, so the next look (951) sees them.
        SlowPage page{3000, 10, 3000, [](int) { return 500LL; }};
        WindowRun run(page);
        const long long readAt = run.untilRead();
        EXPECT_EQ(run.network->scrollTimes.size(), 2u);
        EXPECT_EQ(run.gaps(), std::vector<long long>{550});
        EXPECT_EQ(readAt, 401 + 550 + 2001);
    }
}

TEST(Form1ScrollPacing, BarAndTextFollowTheRowsThenReachOneHundred) {
    SlowPage page{117, 10, 10, [](int) { return 300LL; }};
    WindowRun run(page);
    auto& window = run.local.ui.mainWindow();
    std::string statusAtNotice;
    run.local.ui.whileMessageBoxOpen(
        [&](const fake::MessageRecord&) { statusAtNotice = window.statusBar().panelText(0); });
    run.untilRead();
    EXPECT_EQ(window.statusBar().panelText(0), "正在提取 99 %");
    ASSERT_TRUE(run.untilReady());
    EXPECT_EQ(statusAtNotice, "提取进度 100 %");

    // Member rows against 117: 10 at the first look, ten more per batch,
    // 117 at the end, held at 99 until the page has been read.
    std::vector<float> during;
    for (float v : window.progressBar().history()) {
        if (v > 0.0f && v < 100.0f)
            during.push_back(v);
    }
    EXPECT_EQ(during, (std::vector<float>{8, 17, 25, 34, 42, 51, 59, 68, 76, 85, 94, 99}));
    const auto& history = window.progressBar().history();
    const auto hundred = std::find(history.begin(), history.end(), 100.0f);
    ASSERT_NE(hundred, history.end());
    EXPECT_EQ(*(hundred - 1), 99.0f);
}

TEST(Form1ScrollPacing, SameFilesAsTheFixedSchedule) {
    const struct {
        int members, batch;
        long long lo, hi;
    } cases[] = {{117, 10, 300, 300}, {157, 20, 100, 800}, {1000, 40, 300, 300}, {36, 10, 0, 0}};
    for (const auto& c : cases) {
        SlowPage page{c.members, 10, c.batch, [&](int b) { return between(c.lo, c.hi, b); }};
        WindowRun paced(page);
        ASSERT_TRUE(paced.untilReady()) << c.members;
        WindowRun fixed(page, extract::kFixedScrollSchedule);
        ASSERT_TRUE(fixed.untilReady()) << c.members;
        EXPECT_EQ(fixed.network->scrollTimes.size(), static_cast<std::size_t>(c.members / 10 + 1));
        EXPECT_LT(paced.network->scrollTimes.back(), fixed.network->scrollTimes.back()) << c.members;
        const auto pacedFiles = paced.files();
        EXPECT_GE(pacedFiles.size(), 4u);
        EXPECT_EQ(pacedFiles, fixed.files()) << c.members;
        EXPECT_EQ(paced.network->loaded(), c.members);
    }
}

// A page that puts every batch in a table of its own, header row and all,
// after a one-row title table, and whose batches come later than the
// ceiling. Header rows are no members: the wait goes on until every member
// row is there, rather than ending early with the last batch missing.
TEST(Form1ScrollPacing, TablePerBatchSlowerThanTheCeilingIsReadWhole) {
    SlowPage page{400, 20, 20, [](int) { return 2500LL; }, -1, true};
    WindowRun run(page);
    ASSERT_TRUE(run.untilReady());
    EXPECT_EQ(run.network->loaded(), 400);
    EXPECT_EQ(run.doc->tablesData().size(), 21u);
    EXPECT_LE(run.window.scrollTickCount(), run.window.scrollTarget());
    ASSERT_EQ(run.local.ui.messages().size(), 1u) << "no question: every member was read";
    EXPECT_NE(run.local.ui.messages()[0].text.find("\r共读取到 400 位成员。"), std::string::npos);
    const auto files = run.files();
    const std::string& numbers = files.at("QQ群成员/慢群群(77)成员QQ号.txt");
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), '\n'), 401); // 400 members and the closing line
    EXPECT_NE(numbers.find("20400\r\n"), std::string::npos);
}
