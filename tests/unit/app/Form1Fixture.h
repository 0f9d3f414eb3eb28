// Runs the real main window on the fake platform, with helpers that set up
// the community page the way the browser would show it.
#pragma once

#include "app/Form1.h"
#include "fake/FakePlatform.h"
#include "fake/TestSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace sorvane::test {

class Form1Fixture : public testing::Test {
protected:
    void start() {
        form = std::make_unique<app::Form1>(fake.platform(), fake::testSettings());
        form->create();
    }
    fake::FakeWindow& win() { return fake.ui.mainWindow(); }
    fake::FakeBrowser& browser() { return win().browser(); }
    fake::FakeComboBox& combo(int n) { return win().combo("Combo" + std::to_string(n)); }
    fake::FakeProgressBar& bar() { return win().progressBar(); }
    std::string status() { return win().statusBar().panelText(0); }
    fake::FakeTimer& timer(int n) { return fake.ui.timer(n); }
    std::string path(const std::string& rel) { return fake.folder.file(rel); }

    static std::string pageUrl() { return "https://qun.qq.com/member.html"; }

    // The member page of a group as the community shows it after the choice.
    fake::FakeDocument& showGroup(const std::string& number, const std::string& name,
                                  const std::string& count, int rows = 3) {
        browser().setLocationUrl(pageUrl() + "#gid=" + number);
        auto& doc = browser().loadDocument();
        doc.setElement("groupTit", name + "(" + number + ")");
        doc.setElement("groupMemberTit", "群成员人数: " + count + "/2000");
        doc.setBodyText("我的群\n" + name + "(" + number + ")\n群成员人数: " + count + "/2000\n成员列表");
        doc.setScrollHeight(4000);
        platform::Table table{{"序号", "", "群名片", "昵称", "QQ号"}};
        for (int i = 1; i <= rows; ++i) {
            table.push_back({std::to_string(i), "", "名片" + std::to_string(i), "昵称" + std::to_string(i),
                             std::to_string(10000 + i)});
        }
        doc.setTables({table});
        return doc;
    }

    // Chooses the group on the page, lets the boxes follow it and clicks the
    // start control.
    fake::FakeDocument& startGroup(const std::string& number, const std::string& name,
                                   const std::string& count, int rows = 3) {
        auto& doc = showGroup(number, name, count, rows);
        fake.ui.advance(100);
        win().picture("command1").click();
        return doc;
    }
    // Runs until the completion notice has been answered and the window is
    // ready again (or maxMs of virtual time passed).
    bool runToReady(long long maxMs) {
        return fake.ui.runUntil(
            [&] { return !fake.ui.messages().empty() && !timer(5).enabled() && !timer(4).enabled(); }, maxMs);
    }
    // Every file under the program's folder with its bytes.
    std::map<std::string, std::string> allFiles() { return filesUnder(fake.appFolder()); }
    static std::map<std::string, std::string> filesUnder(const std::string& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            files[std::filesystem::relative(entry.path(), folder).string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    }

    void writeFile(const std::string& rel, const std::string& bytes) {
        std::ofstream(path(rel), std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& rel) {
        std::ifstream in(path(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& rel) { return std::filesystem::exists(path(rel)); }

    fake::FakePlatform fake;
    std::unique_ptr<app::Form1> form;
};

} // namespace sorvane::test
