// The fake window and controls stand in for the toolkit in every window
// test; these pin down the rules those tests rely on.
#include "fake/FakePlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace sorvane;
using fake::FakeComboBox;

namespace {

class FakeWindowTest : public ::testing::Test {
protected:
    FakeWindowTest() {
        platform::WindowLook look;
        look.title = "Sorvane";
        look.outerWidth = 15105;
        look.outerHeight = 8685;
        owned = fake.ui.createWindow(look);
        window = &fake.ui.mainWindow();
    }

    fake::FakePlatform fake;
    std::unique_ptr<platform::IWindow> owned;
    fake::FakeWindow* window = nullptr;
};

TEST_F(FakeWindowTest, ComboBoxRunsChangeAndListChoiceHandlersLikeTheRealOne) {
    auto& box = static_cast<FakeComboBox&>(window->addComboBox("Combo1", {8280, 240, 1695, 300}));
    std::vector<std::string> events;
    box.onChange([&] { events.push_back("change " + box.text()); });
    box.onListChoice([&] { events.push_back("choice " + box.text()); });
    box.addItem("111");
    box.addItem("222");

    box.setText("abc");
    box.setText("abc"); // the same text: no change
    box.selectItem(1);  // by the program: no handler
    box.chooseListItem(0);
    EXPECT_EQ(events, (std::vector<std::string>{"change abc", "choice 111"}));
    EXPECT_EQ(box.text(), "111");
    EXPECT_THROW(box.item(2), std::out_of_range);
}

TEST_F(FakeWindowTest, ComboBoxTypingGoesThroughTheKeyFilter) {
    auto& box = static_cast<FakeComboBox&>(window->addComboBox("Combo1", {8280, 240, 1695, 300}));
    std::vector<char32_t> offered;
    int changes = 0;
    box.onKeyChar([&](char32_t c) {
        offered.push_back(c);
        return (c >= U'0' && c <= U'9') || c == FakeComboBox::kBackspace || c == FakeComboBox::kEnter;
    });
    box.onChange([&] { ++changes; });

    box.typeText("1a2");
    EXPECT_EQ(box.text(), "12");
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(box.typeChar(FakeComboBox::kEnter));
    EXPECT_EQ(box.text(), "12") << "Enter adds nothing";

    box.setClipboard("34x5");
    EXPECT_FALSE(box.typeChar(FakeComboBox::kCtrlV));
    EXPECT_EQ(box.text(), "12") << "a refused Ctrl+V pastes nothing";
    box.paste("34x5");
    EXPECT_EQ(box.text(), "12345") << "each pasted character is offered to the filter";
    EXPECT_EQ(changes, 3) << "one change for the paste";
    EXPECT_EQ(offered, (std::vector<char32_t>{U'1', U'a', U'2', 13, 22, U'3', U'4', U'x', U'5'}));

    box.onKeyChar([](char32_t) { return true; });
    box.setText("群名");
    box.typeChar(FakeComboBox::kBackspace);
    EXPECT_EQ(box.text(), "群") << "Backspace removes a whole character";
    box.typeChar(FakeComboBox::kCtrlV);
    EXPECT_EQ(box.text(), "群34x5") << "an accepted Ctrl+V pastes the clipboard";
}

TEST_F(FakeWindowTest, CloseRunsTheRequestThenTheDestroyHandlerOnce) {
    std::vector<std::string> order;
    window->onCloseRequest(
        [&] { order.push_back(window->isOpen() ? "request while open" : "request after"); });
    window->onDestroy([&] {
        order.push_back(window->isOpen() ? "destroy while open" : "destroy after");
        window->close(); // closing again from inside changes nothing
    });
    window->requestClose();
    window->close();
    EXPECT_EQ(order, (std::vector<std::string>{"request while open", "destroy after"}));
    EXPECT_FALSE(window->isOpen());
}

TEST_F(FakeWindowTest, ADestroyHandlerMayDeleteItsOwnWindow) {
    platform::WindowLook look;
    look.title = "关于 Sorvane";
    look.dialog = true;
    auto dialog = fake.ui.createWindow(look);
    dialog->onDestroy([&] { dialog.reset(); });
    dialog->close();
    EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(fake.ui.findWindow("关于 Sorvane"), nullptr);
    EXPECT_EQ(fake.ui.windows().size(), 1u);
}

TEST_F(FakeWindowTest, MenusControlsAndStatusBarAreFoundByName) {
    std::vector<std::string> chosen;
    window->setMenus(
        {{"wenjian", "文件(F)", {{"openemail", "成员邮箱", false}, {"", "", true}, {"end", "退出", false}}}},
        [&](const std::string& item) { chosen.push_back(item); });
    window->clickMenu("end");
    EXPECT_EQ(chosen, std::vector<std::string>{"end"});
    EXPECT_THROW(window->clickMenu("ned"), std::out_of_range);
    EXPECT_THROW(window->clickMenu(""), std::out_of_range) << "a separator is no item";

    window->addLabel("Label1", {7560, 240, 975, 375}, "群号码：", platform::TextColour::Default);
    EXPECT_EQ(window->label("Label1").text(), "群号码：");
    EXPECT_THROW(window->combo("Label1"), std::out_of_range);
    EXPECT_THROW(window->label("Label9"), std::out_of_range);
    EXPECT_THROW(window->addComboBox("Label1", {}), std::logic_error);

    auto& status = window->addStatusBar("StatusBar1", 375);
    EXPECT_EQ(status.rect(), (platform::Rect{0, 7785, 14985, 375}));
    EXPECT_EQ(status.panelWidth(0), 1545);
    EXPECT_EQ(&window->statusBar(), &status);
}

TEST(FakeRegistry, AnswersLikeTheSystemRegistryByteForByte) {
    fake::EventLog log;
    fake::FakeRegistry registry(log);
    const auto root = platform::RegistryRoot::LocalMachine;
    registry.setText(root, "SOFTWARE\\Tools", "PATH", "C:\\a.exe");
    registry.setDword(root, "SOFTWARE\\Tools", "Flags", 0x0A0B0C0D);

    platform::RegistryKey key = 0;
    EXPECT_EQ(registry.openKey(root, "SOFTWARE\\Missing", 0x2003F, key), fake::FakeRegistry::kNotFound);
    ASSERT_EQ(registry.openKey(root, "SOFTWARE\\Tools", 0x2003F, key), 0);
    EXPECT_EQ(registry.opens().back().access, 0x2003Fu);

    std::vector<unsigned char> buffer(1024, 0);
    std::uint32_t type = 0;
    std::uint32_t size = 1024;
    ASSERT_EQ(registry.queryValue(key, "PATH", type, buffer, size), 0);
    EXPECT_EQ(type, platform::kRegistryText);
    EXPECT_EQ(size, 9u) << "a text value counts its NUL";
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 9), std::string("C:\\a.exe", 9));

    size = 1024;
    ASSERT_EQ(registry.queryValue(key, "Flags", type, buffer, size), 0);
    EXPECT_EQ(type, platform::kRegistryDword);
    EXPECT_EQ(std::vector<unsigned char>(buffer.begin(), buffer.begin() + 4),
              (std::vector<unsigned char>{0x0D, 0x0C, 0x0B, 0x0A}));

    size = 3;
    EXPECT_EQ(registry.queryValue(key, "PATH", type, buffer, size), fake::FakeRegistry::kMoreData);
    EXPECT_EQ(size, 9u);
    EXPECT_EQ(registry.queryValue(key, "Other", type, buffer, size), fake::FakeRegistry::kNotFound);

    EXPECT_EQ(registry.closeKey(key), 0);
    EXPECT_EQ(registry.closeKey(key), fake::FakeRegistry::kInvalidHandle);
    EXPECT_EQ(registry.openHandles(), 0u);
}

TEST(FakePlatform, GivesEachTestItsOwnFolderAndRemovesItEvenWhenLocked) {
    std::string path;
    {
        fake::FakePlatform fake;
        path = fake.appFolder();
        EXPECT_EQ(fake.platform().appFolder, path);
        ASSERT_TRUE(std::filesystem::is_directory(path));
        std::filesystem::create_directory(path + "/temp1");
        std::ofstream(path + "/temp1/locked.txt") << "x";
        std::filesystem::permissions(path + "/temp1/locked.txt", std::filesystem::perms::owner_read);
        std::filesystem::permissions(path + "/temp1", std::filesystem::perms::owner_read);

        fake.setCharset("GB18030");
        EXPECT_EQ(fake.platform().codec.encode("中"), "\xD6\xD0");
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
