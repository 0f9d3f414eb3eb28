#include "about/HelpMenu.h"

#include "Settings.h"
#include "fake/FakePlatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorvane::about {
namespace {

using fake::ShellCall;
using platform::ShowCommand;

TEST(HelpMenu, ItemsOpenTheHelpFileNormallyAndTheMakersPagesHidden) {
    struct ItemCase {
        const char* item;
        std::string appFolder;
        ShellCall expected;
    };
    const std::vector<ItemCase> cases = {
        {"content", "/opt/sorvane", {"open", {"/opt/sorvane/help.chm"}, ShowCommand::Normal}},
        // A plain join: at the root the name still gets its own "/".
        {"content", "/", {"open", {"//help.chm"}, ShowCommand::Normal}},
        {"MenuContact", "/opt/sorvane", {"open", {settings::kContactPageUrl}, ShowCommand::Hidden}},
        {"MenuSubscribe", "/opt/sorvane", {"open", {settings::kSubscribePageUrl}, ShowCommand::Hidden}},
        {"MenuSoft", "/opt/sorvane", {"open", {settings::kSoftwarePageUrl}, ShowCommand::Hidden}},
        {"mnuwebsite", "/opt/sorvane", {"open", {settings::kWebsiteUrl}, ShowCommand::Hidden}},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " in " + c.appFolder);
        fake::FakePlatform fake;
        HelpMenu menu(fake.ui, fake.shell, fake.registry, c.appFolder);

        EXPECT_TRUE(menu.handle(c.item));

        EXPECT_EQ(fake.shell.calls(), std::vector<ShellCall>{c.expected});
        EXPECT_TRUE(fake.ui.windows().empty());
        EXPECT_TRUE(fake.ui.messages().empty());
    }
}

TEST(HelpMenu, AFailedOpenSaysNothing) {
    fake::FakePlatform fake;
    fake.shell.setSucceeds(false);
    HelpMenu menu(fake.ui, fake.shell, fake.registry, fake.appFolder());

    EXPECT_TRUE(menu.handle("content"));
    EXPECT_TRUE(menu.handle("mnuwebsite"));

    EXPECT_EQ(fake.shell.calls().size(), 2u);
    EXPECT_TRUE(fake.ui.messages().empty());
}

TEST(HelpMenu, AboutShowsTheBoxAndCloseAboutClosesIt) {
    fake::FakePlatform fake;
    HelpMenu menu(fake.ui, fake.shell, fake.registry, fake.appFolder());

    EXPECT_TRUE(menu.handle("About"));
    fake::FakeWindow* box = fake.ui.findWindow("关于 Sorvane");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isOpen());
    EXPECT_TRUE(fake.shell.calls().empty());

    EXPECT_TRUE(menu.handle("About"));
    EXPECT_EQ(box->raiseCount(), 1);

    menu.closeAbout();
    EXPECT_FALSE(menu.aboutBox().isOpen());
    EXPECT_EQ(fake.ui.findWindow("关于 Sorvane"), nullptr);
}

TEST(HelpMenu, OtherItemsAreNotItsOwn) {
    fake::FakePlatform fake;
    HelpMenu menu(fake.ui, fake.shell, fake.registry, fake.appFolder());

    for (const char* item : {"openemail", "end", "", "about", "Content", "help"}) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(menu.handle(item));
    }
    EXPECT_TRUE(fake.shell.calls().empty());
    EXPECT_TRUE(fake.ui.windows().empty());
}

} // namespace
} // namespace sorvane::about
