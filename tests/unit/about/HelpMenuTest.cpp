/*
 * Checks that each help menu command sends the fake shell exactly one open request. The help file
 * under the program folder opens normally, and each of the maker's pages from the test settings
 * opens hidden. Other tests check that a failed open shows no message and that the about command
 * shows, raises and closes the about box.
 */
#include "about/HelpMenu.h"

#include "fake/FakePlatform.h"
#include "fake/TestSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sorvane::about {
namespace {

using fake::ShellCall;
using platform::ShowCommand;

TEST(HelpMenu, ItemsOpenTheHelpFileNormallyAndTheMakersPagesHidden) {
    using Pages = common::MakerAddresses;
    struct ItemCase {
        const char* item;
        std::string programFolder;
        std::function<void(HelpMenu&)> run;
        ShellCall expected;
    };
    // Turns a pointer to one address field into a menu action, so the page cases differ only in
    // the field they name.
    const auto page = [](std::string Pages::*address) {
        return [address](HelpMenu& menu) { menu.openMakerPage(address); };
    };
    const auto content = [](HelpMenu& menu) { menu.content(); };
    const std::vector<ItemCase> cases = {
        {"content", "/opt/sorvane", content, {"open", {"/opt/sorvane/help.chm"}, ShowCommand::Normal}},
        // A plain join: at the root the name still gets its own "/".
        {"content", "/", content, {"open", {"//help.chm"}, ShowCommand::Normal}},
        {"MenuContact",
         "/opt/sorvane",
         page(&Pages::contactPage),
         {"open", {"https://sorvane.example/contact.html"}, ShowCommand::Hidden}},
        {"MenuSubscribe",
         "/opt/sorvane",
         page(&Pages::subscribePage),
         {"open", {"https://lists.sorvane.example/subscribe"}, ShowCommand::Hidden}},
        {"MenuSoft",
         "/opt/sorvane",
         page(&Pages::softwarePage),
         {"open", {"https://sorvane.example/software.html"}, ShowCommand::Hidden}},
        {"mnuwebsite",
         "/opt/sorvane",
         page(&Pages::website),
         {"open", {"https://sorvane.example/"}, ShowCommand::Hidden}},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " in " + c.programFolder);
        // A fresh platform for each case, so the shell holds only the one request that case made.
        fake::FakePlatform fake;
        HelpMenu menu(fake.ui, fake.shell, fake.registry, c.programFolder, fake::testSettings());

        c.run(menu);

        EXPECT_EQ(fake.shell.calls(), std::vector<ShellCall>{c.expected});
        // None of these commands brings up a window or a message.
        EXPECT_TRUE(fake.ui.windows().empty());
        EXPECT_TRUE(fake.ui.messages().empty());
    }
}

TEST(HelpMenu, AFailedOpenSaysNothing) {
    fake::FakePlatform fake;
    // Every open now reports failure; both calls are still made, and neither shows a message.
    fake.shell.setSucceeds(false);
    HelpMenu menu(fake.ui, fake.shell, fake.registry, fake.appFolder(), fake::testSettings());

    menu.content();
    menu.openMakerPage(&common::MakerAddresses::website);

    EXPECT_EQ(fake.shell.calls().size(), 2u);
    EXPECT_TRUE(fake.ui.messages().empty());
}

TEST(HelpMenu, AboutShowsTheBoxAndCloseAboutClosesIt) {
    fake::FakePlatform fake;
    HelpMenu menu(fake.ui, fake.shell, fake.registry, fake.appFolder(), fake::testSettings());

    menu.about();
    fake::FakeWindow* box = fake.ui.findWindow("关于 Sorvane");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isOpen());
    EXPECT_TRUE(fake.shell.calls().empty());

    // A second about while the box is open raises the existing box instead of making a new one.
    menu.about();
    EXPECT_EQ(box->raiseCount(), 1);

    menu.closeAbout();
    EXPECT_FALSE(menu.aboutBox().isOpen());
    // After closeAbout, no window with the box's title remains in the fake.
    EXPECT_EQ(fake.ui.findWindow("关于 Sorvane"), nullptr);
}

} // namespace
} // namespace sorvane::about
