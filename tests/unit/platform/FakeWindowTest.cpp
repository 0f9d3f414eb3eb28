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

namespace {

// The fixture makes the main window; `owned` keeps the returned owner alive for the whole test,
// while `window` points at the fake's own view of it, taken only after the window exists.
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

// How combo boxes, timers and windows behave is pinned down once for the
// fake and the real window alike, in tests/contract; these are the fake's
// own bookkeeping and test helpers.

TEST_F(FakeWindowTest, AWindowDeletedByItsDestroyHandlerIsForgotten) {
    platform::WindowLook look;
    look.title = "关于 Sorvane";
    look.dialog = true;
    auto dialog = fake.ui.createWindow(look);
    // The destroy handler resets the only owner of the dialog during `close()`; the fake must then
    // drop it, so only the main window remains in its list and its title is no longer found.
    dialog->onDestroy([&] { dialog.reset(); });
    dialog->close();
    ASSERT_EQ(dialog, nullptr);
    EXPECT_EQ(fake.ui.findWindow("关于 Sorvane"), nullptr);
    EXPECT_EQ(fake.ui.windows().size(), 1u);
}

TEST_F(FakeWindowTest, TypingSaysWhetherTheFilterTookTheKeyAndAListChoiceMustBeInTheList) {
    auto& box = static_cast<fake::FakeComboBox&>(window->addComboBox("Combo1", {8280, 240, 1695, 300}));
    // The filter refuses only Ctrl+V, and `typeChar` returns what the filter answered: true for
    // Enter, false for Ctrl+V.
    box.onKeyChar([](char32_t c) { return c != fake::FakeComboBox::kCtrlV; });
    EXPECT_TRUE(box.typeChar(fake::FakeComboBox::kEnter));
    EXPECT_FALSE(box.typeChar(fake::FakeComboBox::kCtrlV));
    box.addItem("111");
    // After one `addItem` the list holds index 0 only, so choosing index 1 throws.
    EXPECT_THROW(box.chooseListItem(1), std::out_of_range) << "the user cannot pick what the list lacks";
}

TEST_F(FakeWindowTest, MenusControlsAndStatusBarAreFoundByName) {
    std::vector<std::string> chosen;
    // Menu items are clicked by their name; the separator has an empty name, so clicking "" finds
    // no item and throws like a misspelt name.
    window->setMenus(
        {{"wenjian", "文件(F)", {{"openemail", "成员邮箱", false}, {"", "", true}, {"end", "退出", false}}}},
        [&](const std::string& item) { chosen.push_back(item); });
    window->clickMenu("end");
    EXPECT_EQ(chosen, std::vector<std::string>{"end"});
    EXPECT_THROW(window->clickMenu("ned"), std::out_of_range);
    EXPECT_THROW(window->clickMenu(""), std::out_of_range) << "a separator is no item";

    window->addLabel("Label1", {7560, 240, 975, 375}, "群号码：", platform::TextColour::Default);
    EXPECT_EQ(window->label("Label1").text(), "群号码：");
    // Controls are looked up by name and kind: a label asked for as a combo box throws, and adding
    // a second control under an existing name throws `logic_error`.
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
    // The failed open leaves no handle behind, which `openHandles()` confirms at the end; the
    // access mask passed is recorded per open.
    EXPECT_EQ(registry.openKey(root, "SOFTWARE\\Missing", 0x2003F, key), fake::FakeRegistry::kNotFound);
    ASSERT_EQ(registry.openKey(root, "SOFTWARE\\Tools", 0x2003F, key), 0);
    EXPECT_EQ(registry.opens().back().access, 0x2003Fu);

    std::vector<unsigned char> buffer(1024, 0);
    std::uint32_t type = 0;
    std::uint32_t size = 1024;
    ASSERT_EQ(registry.queryValue(key, "PATH", type, buffer, size), 0);
    EXPECT_EQ(type, platform::kRegistryText);
    // "C:\a.exe" is 8 characters, so the reported size of 9 includes the terminating NUL.
    EXPECT_EQ(size, 9u) << "a text value counts its NUL";
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 9), std::string("C:\\a.exe", 9));

    size = 1024;
    ASSERT_EQ(registry.queryValue(key, "Flags", type, buffer, size), 0);
    EXPECT_EQ(type, platform::kRegistryDword);
    // 0x0A0B0C0D comes back low byte first, as 0D 0C 0B 0A.
    EXPECT_EQ(std::vector<unsigned char>(buffer.begin(), buffer.begin() + 4),
              (std::vector<unsigned char>{0x0D, 0x0C, 0x0B, 0x0A}));

    size = 3;
    // A 3-byte buffer is too small for the 9-byte text, so the call reports more data and sets
    // `size` to the 9 bytes needed.
    EXPECT_EQ(registry.queryValue(key, "PATH", type, buffer, size), fake::FakeRegistry::kMoreData);
    EXPECT_EQ(size, 9u);
    EXPECT_EQ(registry.queryValue(key, "Other", type, buffer, size), fake::FakeRegistry::kNotFound);

    EXPECT_EQ(registry.closeKey(key), 0);
    // A handle closed once is no longer valid, so closing it again fails.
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
        // The file and its folder are left read-only to show the fake still removes its folder
        // when it is destroyed at the end of the block.
        std::filesystem::permissions(path + "/temp1/locked.txt", std::filesystem::perms::owner_read);
        std::filesystem::permissions(path + "/temp1", std::filesystem::perms::owner_read);

        fake.setCharset("GB18030");
        // After `setCharset("GB18030")` the platform codec encodes "中" as the two bytes D6 D0.
        EXPECT_EQ(fake.platform().codec.encode("中"), "\xD6\xD0");
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
