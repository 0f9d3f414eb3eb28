// 批量提取…: the batch on the fake platform and its virtual clock. A small
// community answers every "#gid=" address the batch opens, the way the page
// shows a group chosen in its own list.
#include "Form1Fixture.h"
#include "fake/TestFiles.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

using namespace sorvane;
namespace fs = std::filesystem;

namespace {

const std::string kPageUrl = "https://qun.qq.com/member.html";
const std::string kSummaryPrefix = "批量提取汇总_";

struct PageGroup {
    std::string number;
    std::string name;
    int stated; // the count the page states
    int rows;   // the member rows it gives
    enum { Sound, BrokenRead, NeverShown } kind = Sound;
};

// The "我的群" list as the page's text shows it while the list is open.
std::string GroupListText(const std::vector<PageGroup>& groups) {
    std::string text = "我的群\n";
    for (const auto& g : groups) {
        text += g.name + "\n群号 " + g.number + " · " + std::to_string(g.stated) + "人\n";
    }
    return text;
}

// Shows a group's member page in the browser, all its rows loaded.
void ShowGroupPage(fake::FakeBrowser& browser, const PageGroup& g, const std::string& listText) {
    browser.setLocationUrl(kPageUrl + "#gid=" + g.number);
    auto& doc = browser.loadDocument();
    const std::string count = "群成员人数: " + std::to_string(g.stated) + "/2000";
    doc.setElement("groupTit", g.name + "(" + g.number + ")");
    doc.setElement("groupMemberTit", count);
    doc.setBodyText(listText + g.name + "(" + g.number + ")\n" + count + "\n成员列表");
    doc.setScrollHeight(4000);
    platform::Table table{{"序号", "", "群名片", "昵称", "QQ号"}};
    for (int i = 1; i <= g.rows; ++i) {
        table.push_back({std::to_string(i), "", g.name + "名片" + std::to_string(i),
                         "昵称" + std::to_string(i), g.number + std::to_string(100 + i)});
    }
    doc.setTables({table});
    if (g.kind == PageGroup::BrokenRead) {
        doc.failRead(fake::FakeDocument::Read::Tables, platform::ReadFailure::ScriptError);
    }
}

// One program on the fake platform with a community of groups: an address
// with "#gid=" shows that group 200 ms later (never, for NeverShown); the
// group page address shows the bare page.
class World {
public:
    // major.minor: the version record, which chooses the reading variant.
    explicit World(std::vector<PageGroup> groups, std::uint32_t major = 10, std::uint32_t minor = 0)
        : groups_(std::move(groups)), listText_(GroupListText(groups_)) {
        fake.version.set(2, major, minor);
        form_ = std::make_unique<app::Form1>(fake.platform(), fake::testSettings());
        form_->create();
        browser().onNavigate([this](const fake::BrowserCall& call) { answer(call.url); });
    }

    fake::FakeWindow& win() { return fake.ui.mainWindow(); }
    fake::FakeBrowser& browser() { return win().browser(); }
    app::Form1& form() { return *form_; }
    const PageGroup& group(const std::string& number) const {
        return *std::find_if(groups_.begin(), groups_.end(),
                             [&](const auto& g) { return g.number == number; });
    }

    // The user has chosen a group on the page: logged in, boxes filled.
    void chooseOnPage(const std::string& number) {
        ShowGroupPage(browser(), group(number), listText_);
        fake.ui.advance(100);
    }
    // One 提取 of the group, up to the notice answered and the window ready.
    void extractSingly(const std::string& number) {
        chooseOnPage(number);
        const std::size_t boxes = fake.ui.messages().size();
        win().picture("command1").click();
        ASSERT_TRUE(fake.ui.runUntil(
            [&] {
                return fake.ui.messages().size() > boxes && !fake.ui.timer(4).enabled() &&
                       !fake.ui.timer(5).enabled() && !form_->extractionRunning();
            },
            600'000))
            << number;
        fake.ui.advance(1'000);
    }
    // 批量提取… with these groups ticked; returns when the menu command does.
    void batch(std::optional<std::vector<std::string>> numbers) {
        fake.ui.queueGroupChoice(std::move(numbers));
        win().clickMenu("MnuBatch");
    }

    // Every file under the results folder but the batch summaries.
    std::map<std::string, std::string> resultFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(fake.appFolder())) {
            const std::string rel = fs::relative(entry.path(), fake.appFolder()).string();
            if (entry.is_regular_file() && rel.rfind(kSummaryPrefix, 0) != 0) {
                files[rel] = fake::readBytes(entry.path().string());
            }
        }
        return files;
    }
    std::vector<std::string> summaryFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fake.appFolder())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(kSummaryPrefix, 0) == 0) {
                names.push_back(name);
            }
        }
        return names;
    }

    fake::FakePlatform fake;

private:
    void answer(const std::string& url) {
        const std::size_t gid = url.find("#gid=");
        if (gid == std::string::npos) {
            fake.ui.postAfter(200, [this, url] {
                browser().setLocationUrl(url);
                browser().loadDocument().setBodyText(listText_);
            });
            return;
        }
        const std::string number = url.substr(gid + 5);
        const auto found =
            std::find_if(groups_.begin(), groups_.end(), [&](const auto& g) { return g.number == number; });
        if (found == groups_.end() || found->kind == PageGroup::NeverShown) {
            return;
        }
        fake.ui.postAfter(200, [this, g = *found] { ShowGroupPage(browser(), g, listText_); });
    }

    std::vector<PageGroup> groups_;
    std::string listText_;
    std::unique_ptr<app::Form1> form_;
};

std::vector<std::string> Items(fake::FakeComboBox& box) {
    return box.items();
}

} // namespace

// The batch writes what three single extractions write, byte for byte, and
// leaves the same history, in every reading variant.
TEST(Form1Batch, ThreeSoundGroupsGiveTheFilesOfThreeSingleExtractions) {
    const std::vector<PageGroup> groups{{"28101735", "周末茶友会", 8, 8},
                                        {"30522418", "城南骑行俱乐部", 36, 36},
                                        {"41266093", "摄影爱好者交流", 25, 25}};
    struct Version {
        std::uint32_t major, minor;
    };
    for (const Version version : {Version{5, 1}, Version{6, 1}, Version{10, 0}}) {
        SCOPED_TRACE(std::to_string(version.major) + "." + std::to_string(version.minor));
        World singles(groups, version.major, version.minor);
        for (const auto& g : groups) {
            singles.extractSingly(g.number);
        }

        World batch(groups, version.major, version.minor);
        batch.chooseOnPage("28101735");
        batch.batch(std::vector<std::string>{"28101735", "30522418", "41266093"});

        const auto expected = singles.resultFiles();
        ASSERT_GE(expected.size(), 15u); // five files for each group
        EXPECT_EQ(batch.resultFiles(), expected);
        EXPECT_EQ(Items(batch.win().combo("Combo1")), Items(singles.win().combo("Combo1")));
        EXPECT_EQ(Items(batch.win().combo("Combo2")), Items(singles.win().combo("Combo2")));
        EXPECT_EQ(Items(batch.win().combo("Combo3")), Items(singles.win().combo("Combo3")));
        EXPECT_EQ(Items(batch.win().combo("Combo1")),
                  (std::vector<std::string>{"41266093", "30522418", "28101735"}));

        // No box but the one summary; the window is ready on the group page.
        ASSERT_EQ(batch.fake.ui.messages().size(), 1u);
        EXPECT_EQ(batch.fake.ui.messages()[0].caption, "提示");
        EXPECT_EQ(batch.browser().calls().back(), (fake::BrowserCall{"navigate", kPageUrl}));
        EXPECT_EQ(batch.win().statusBar().panelText(0), "准备提取 0 %");
        EXPECT_FALSE(batch.form().batchRunning());
        EXPECT_EQ(batch.summaryFiles().size(), 1u);

        // The status line named each group, its place in the batch and its
        // rows against the stated count.
        const auto shown = batch.fake.log.withPrefix("StatusBar1.setPanelText 0 ");
        for (const char* progress :
             {"批量提取 1/3：周末茶友会(28101735) 8/8 人", "批量提取 2/3：城南骑行俱乐部(30522418) 36/36 人",
              "批量提取 3/3：摄影爱好者交流(41266093) 25/25 人"}) {
            const std::string entry = std::string("StatusBar1.setPanelText 0 ") + progress;
            EXPECT_NE(std::find(shown.begin(), shown.end(), entry), shown.end()) << progress;
        }
    }
}

// A group whose read fails, one whose page never shows it, one that shows
// no member row (a list hidden from the user), one that stops
// short of its count and a sound one: only the sound one is written, the
// batch goes on past each of the others, and the summary says what became
// of each.
TEST(Form1Batch, OnlyTheSoundGroupIsWrittenAndTheSummarySaysWhy) {
    World world({{"97", "坏群", 2, 2, PageGroup::BrokenRead},
                 {"96", "消失群", 5, 5, PageGroup::NeverShown},
                 {"95", "隐藏群", 30, 0},
                 {"16080045", "半途断档群", 80, 45},
                 {"98", "好群", 3, 3}});
    world.chooseOnPage("98");
    const long long began = world.fake.ui.now();
    world.batch(std::vector<std::string>{"97", "96", "95", "16080045", "98"});

    const auto files = world.resultFiles();
    for (const auto& [rel, bytes] : files) {
        for (const char* unwritten : {"(97)", "(96)", "(95)", "16080045"}) {
            EXPECT_EQ(rel.find(unwritten), std::string::npos) << rel;
        }
    }
    EXPECT_EQ(files.at("QQ群成员邮箱/好群群(98)成员QQ邮箱.txt"),
              "98101@qq.com\r\n98102@qq.com\r\n98103@qq.com\r\n\r\n");
    EXPECT_EQ(Items(world.win().combo("Combo1")), std::vector<std::string>{"98"});

    const std::vector<std::string> lines{
        "批量提取结束：共 5 个群，已写入 1 个。",
        "1. 坏群(97)：无法读取（网页上的脚本出错，无法读取内容。），未写入任何文件",
        "2. 消失群(96)：无法读取（网页没有显示这个群的成员页面。），未写入任何文件",
        "3. "
        "隐藏群(95)"
        "：无法读取（网页上没有显示这个群的任何成员，可能只有群主和管理员能看到成员列表。），未写入任何文件",
        "4. 半途断档群(16080045)：读取 45/80 人，成员不全，未写入任何文件",
        "5. 好群(98)：读取 3/3 人，已写入",
    };
    ASSERT_EQ(world.fake.ui.messages().size(), 1u);
    const std::string& box = world.fake.ui.messages()[0].text;
    std::string head;
    for (const auto& line : lines) {
        head += line + "\r";
    }
    EXPECT_EQ(box.substr(0, head.size()), head);
    ASSERT_EQ(world.summaryFiles().size(), 1u);
    const std::string name = world.summaryFiles()[0];
    EXPECT_NE(box.find("\r汇总已保存到结果文件夹：" + name), std::string::npos);

    // The same summary in the file, CR LF line ends, UTF-8; the time taken
    // is the virtual time from the command to the summary.
    const std::string kept = fake::readBytes(world.fake.folder.file(name));
    std::string fileHead;
    for (const auto& line : lines) {
        fileHead += line + "\r\n";
    }
    EXPECT_EQ(kept.substr(0, fileHead.size()), fileHead);
    const long long seconds = (world.fake.ui.messages()[0].openedAt - began + 500) / 1000;
    const std::string took =
        seconds < 60 ? std::to_string(seconds) + " 秒"
                     : std::to_string(seconds / 60) + " 分 " + std::to_string(seconds % 60) + " 秒";
    EXPECT_EQ(kept.substr(fileHead.size()), "用时 " + took + "。\r\n");
    // Three pauses of 3 s and the 30 s the vanished group was waited for.
    EXPECT_GE(world.fake.ui.messages()[0].openedAt - began, 39'000);
}

// Escape or the back control during a batch stops it once the current
// group's files are written; the groups after it are recorded as stopped
// and never opened.
TEST(Form1Batch, EscapeOrTheBackControlStopsAfterTheCurrentGroup) {
    const std::map<std::string, std::function<void(fake::FakeWindow&)>> stoppers{
        {"Escape", [](fake::FakeWindow& w) { w.pressEscape(); }},
        {"back control", [](fake::FakeWindow& w) { w.picture("Image5").click(); }},
    };
    for (const auto& [how, stop] : stoppers) {
        SCOPED_TRACE(how);
        World world({{"11", "一群", 30, 30}, {"12", "二群", 3, 3}, {"13", "三群", 3, 3}});
        world.chooseOnPage("11");
        // During the first group's scroll wait.
        world.fake.ui.postAfter(1'000, [&world, stop = stop] { stop(world.win()); });
        world.batch(std::vector<std::string>{"11", "12", "13"});

        EXPECT_TRUE(fs::exists(world.fake.folder.file("QQ群成员邮箱/一群群(11)成员QQ邮箱.txt")));
        EXPECT_FALSE(fs::exists(world.fake.folder.file("QQ群成员邮箱/二群群(12)成员QQ邮箱.txt")));
        for (const auto& call : world.browser().calls()) {
            EXPECT_EQ(call.url.find("#gid=12"), std::string::npos);
        }
        ASSERT_EQ(world.fake.ui.messages().size(), 1u);
        const std::string& box = world.fake.ui.messages()[0].text;
        EXPECT_EQ(box.substr(0, box.find("用时")), "批量提取结束：共 3 个群，已写入 1 个。\r"
                                                   "1. 一群(11)：读取 30/30 人，已写入\r"
                                                   "2. 二群(12)：已停止，未提取\r"
                                                   "3. 三群(13)：已停止，未提取\r");
        EXPECT_EQ(world.browser().calls().back(), (fake::BrowserCall{"navigate", kPageUrl}));
        EXPECT_EQ(world.win().statusBar().panelText(0), "准备提取 0 %");
        EXPECT_EQ(Items(world.win().combo("Combo1")), std::vector<std::string>{"11"});
    }
}

// Cancel in the dialog: no file, no history, no page, no status changes.
TEST(Form1Batch, CancelChangesNothing) {
    World world({{"11", "一群", 3, 3}, {"12", "二群", 3, 3}});
    world.chooseOnPage("11");
    const auto files = world.resultFiles();
    const auto calls = world.browser().calls();
    const std::string status = world.win().statusBar().panelText(0);

    world.batch(std::nullopt);
    world.fake.ui.advance(10'000);

    ASSERT_EQ(world.fake.ui.groupChoicesShown().size(), 1u);
    EXPECT_FALSE(world.fake.ui.groupChoicesShown()[0].answer.has_value());
    EXPECT_EQ(world.resultFiles(), files);
    EXPECT_TRUE(world.summaryFiles().empty());
    EXPECT_EQ(world.browser().calls(), calls);
    EXPECT_EQ(world.win().statusBar().panelText(0), status);
    EXPECT_EQ(world.win().combo("Combo1").itemCount(), 0);
    EXPECT_TRUE(world.fake.ui.messages().empty());
}

// The dialog offers the history, then the page's own list, each group once;
// only numbers of digits.
TEST(Form1Batch, TheDialogListsHistoryThenThePageGroupsOnce) {
    World world({{"11", "一群", 3, 3}, {"12", "二群", 4, 4}});
    world.win().combo("Combo1").addItem("12");
    world.win().combo("Combo2").addItem("旧名二群");
    world.win().combo("Combo3").addItem("9");
    world.win().combo("Combo1").addItem("5x");
    world.win().combo("Combo2").addItem("怪群");
    world.win().combo("Combo3").addItem("1");
    world.chooseOnPage("11");
    world.batch(std::nullopt);

    ASSERT_EQ(world.fake.ui.groupChoicesShown().size(), 1u);
    const auto& request = world.fake.ui.groupChoicesShown()[0].request;
    EXPECT_EQ(request.caption, "Sorvane");
    EXPECT_EQ(request.entries,
              (std::vector<platform::GroupChoiceEntry>{{"旧名二群", "12", "9"}, {"一群", "11", "3"}}));
}

// Without a chosen group's page the command asks for the login, as 提取
// does, and shows no dialog.
TEST(Form1Batch, WithoutLoginTheLoginMessageAndNoDialog) {
    World world({{"11", "一群", 3, 3}});
    world.browser().setLocationUrl(kPageUrl);
    world.batch(std::vector<std::string>{"11"});
    EXPECT_TRUE(world.fake.ui.groupChoicesShown().empty());
    ASSERT_EQ(world.fake.ui.messages().size(), 1u);
    EXPECT_EQ(world.fake.ui.messages()[0].text.rfind("你还没有登录！", 0), 0u);
}

// Closing the window during a batch ends it at once: the closing sequence
// runs, no summary box comes, the group being read writes nothing.
TEST(Form1Batch, ClosingTheWindowEndsTheBatch) {
    World world({{"11", "一群", 300, 300}, {"12", "二群", 3, 3}});
    world.chooseOnPage("11");
    world.fake.ui.postAfter(1'000, [&] { world.win().requestClose(); });
    world.batch(std::vector<std::string>{"11", "12"});
    EXPECT_FALSE(world.win().isOpen());
    EXPECT_TRUE(world.fake.ui.messages().empty());
    EXPECT_TRUE(fs::is_empty(world.fake.folder.file("QQ群成员邮箱")));
    EXPECT_TRUE(fs::exists(world.fake.folder.file("Wodequn.txt")));
    EXPECT_TRUE(world.summaryFiles().empty());
}
