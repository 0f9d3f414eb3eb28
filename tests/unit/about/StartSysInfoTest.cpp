/*
 * Checks where StartSysInfo looks for a system information viewer and what it does when a start
 * fails. Each case fills the fake registry's two entries, may put MSINFO32.EXE in a temporary
 * folder and programs on the fake PATH, and sets whether starts succeed. The test then compares
 * the one start call, if any, and the single "unavailable" message with the case. The cases show
 * the registry path tried first, then the shared tools folder, then viewers on PATH. A failed
 * start from the registry or from PATH is followed by the message rather than by another try.
 */
#include "about/StartSysInfo.h"

#include "fake/FakePlatform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace sorvane::about {
namespace {

using fake::ShellCall;
using platform::RegistryRoot;
using platform::ShowCommand;

// Stands for the test's temporary folder, whose path is known only at run time; withFolder puts
// the real path in its place.
constexpr const char* kFolderMark = "<folder>";

struct SysInfoCase {
    const char* what;
    // The registry's two entries; nullptr leaves an entry out.
    const char* msinfoPath = nullptr;
    const char* sharedToolsFolder = nullptr; // kFolderMark: the test's folder
    bool msinfoFileExists = false;
    std::map<std::string, std::string> programsOnPath = {};
    bool startSucceeds = true;
    // The program started ({} for none); kFolderMark is the test's folder.
    std::string expectedStart = {};
    bool expectMessage = false;
};

void PrintTo(const SysInfoCase& c, std::ostream* os) {
    *os << c.what;
}

// Replaces only the first mark; no case uses more than one.
std::string withFolder(std::string text, const std::string& folder) {
    if (const auto at = text.find(kFolderMark); at != std::string::npos) {
        text.replace(at, std::string(kFolderMark).size(), folder);
    }
    return text;
}

class StartSysInfoPaths : public testing::TestWithParam<SysInfoCase> {
protected:
    fake::FakePlatform fake;
};

TEST_P(StartSysInfoPaths, StartsTheViewerOrSaysItIsUnavailable) {
    const SysInfoCase& c = GetParam();
    const std::string folder = fake.folder.path();
    if (c.msinfoPath != nullptr) {
        fake.registry.setText(RegistryRoot::LocalMachine, kMsinfoKey, "PATH", c.msinfoPath);
    }
    if (c.sharedToolsFolder != nullptr) {
        fake.registry.setText(RegistryRoot::LocalMachine, kSharedToolsKey, "MSINFO",
                              withFolder(c.sharedToolsFolder, folder));
    }
    if (c.msinfoFileExists) {
        // Puts MSINFO32.EXE, in capitals, into the shared tools folder.
        std::ofstream(folder + "/MSINFO32.EXE") << "viewer";
    }
    // Registers each name with the path the fake shell should give for it.
    for (const auto& [name, path] : c.programsOnPath) {
        fake.shell.addProgram(name, path);
    }
    fake.shell.setSucceeds(c.startSucceeds);

    StartSysInfo(fake.registry, fake.shell, fake.ui);

    std::vector<ShellCall> expectedCalls;
    // An empty expectedStart means no start call at all.
    if (!c.expectedStart.empty()) {
        expectedCalls.push_back({"start", {withFolder(c.expectedStart, folder)}, ShowCommand::Normal});
    }
    EXPECT_EQ(fake.shell.calls(), expectedCalls);
    if (c.expectMessage) {
        ASSERT_EQ(fake.ui.messages().size(), 1u);
        EXPECT_EQ(fake.ui.messages()[0].text, "此时系统信息不可用");
        EXPECT_EQ(fake.ui.messages()[0].caption, "Sorvane");
        EXPECT_EQ(fake.ui.messages()[0].buttons, platform::MessageButtons::Ok);
    } else {
        EXPECT_TRUE(fake.ui.messages().empty());
    }
    // Every registry key opened during the search must be closed again.
    EXPECT_EQ(fake.registry.openHandles(), 0u);
}

// kinfocenter is the one of these two that the cases expect to be started. The empty registry path
// case has both as well and still expects only the message, so an empty registry entry ends the
// search.
const std::map<std::string, std::string> kTwoViewers = {{"kinfocenter", "/usr/bin/kinfocenter"},
                                                        {"xfce4-taskmanager", "/usr/bin/xfce4-taskmanager"}};

INSTANTIATE_TEST_SUITE_P(Cases, StartSysInfoPaths,
                         testing::Values(
                             // The registry's program wins over everything else and is started as
                             // one program path, blanks and all.
                             SysInfoCase{.what = "registry path",
                                         .msinfoPath = "/opt/sys info/msinfo32 --all",
                                         .sharedToolsFolder = kFolderMark,
                                         .msinfoFileExists = true,
                                         .programsOnPath = kTwoViewers,
                                         .expectedStart = "/opt/sys info/msinfo32 --all"},
                             SysInfoCase{.what = "registry path fails to start",
                                         .msinfoPath = "/opt/msinfo32",
                                         .sharedToolsFolder = kFolderMark,
                                         .msinfoFileExists = true,
                                         .programsOnPath = kTwoViewers,
                                         .startSucceeds = false,
                                         .expectedStart = "/opt/msinfo32",
                                         .expectMessage = true},
                             SysInfoCase{.what = "registry path empty",
                                         .msinfoPath = "",
                                         .programsOnPath = kTwoViewers,
                                         .expectMessage = true},
                             SysInfoCase{.what = "shared tools folder holds the viewer",
                                         .sharedToolsFolder = kFolderMark,
                                         .msinfoFileExists = true,
                                         .programsOnPath = kTwoViewers,
                                         .expectedStart = "<folder>/MSINFO32.EXE"},
                             SysInfoCase{.what = "shared tools viewer fails to start",
                                         .sharedToolsFolder = kFolderMark,
                                         .msinfoFileExists = true,
                                         .startSucceeds = false,
                                         .expectedStart = "<folder>/MSINFO32.EXE",
                                         .expectMessage = true},
                             SysInfoCase{.what = "shared tools folder without the viewer falls to PATH",
                                         .sharedToolsFolder = kFolderMark,
                                         .programsOnPath = kTwoViewers,
                                         .expectedStart = "/usr/bin/kinfocenter"},
                             SysInfoCase{.what = "shared tools folder that does not exist",
                                         .sharedToolsFolder = "/no/such/folder",
                                         .expectMessage = true},
                             SysInfoCase{
                                 .what = "first viewer in preference order",
                                 .programsOnPath = {{"xfce4-taskmanager", "/usr/bin/xfce4-taskmanager"},
                                                    {"kinfocenter", "/usr/bin/kinfocenter"},
                                                    {"hardinfo", "/usr/local/bin/hardinfo"}},
                                 .expectedStart = "/usr/local/bin/hardinfo"},
                             SysInfoCase{.what = "viewer on PATH fails to start",
                                         .programsOnPath = kTwoViewers,
                                         .startSucceeds = false,
                                         .expectedStart = "/usr/bin/kinfocenter",
                                         .expectMessage = true},
                             SysInfoCase{.what = "nothing anywhere", .expectMessage = true}),
                         [](const testing::TestParamInfo<SysInfoCase>& info) {
                             // Turns the description into a gtest name; for example, "nothing
                             // anywhere" becomes nothing_anywhere.
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST(StartSysInfo, ANumberInTheRegistryIsNoProgramPath) {
    // A 32-bit value reads as its number text, which names no program: the
    // start fails and the message follows.
    fake::FakePlatform fake;
    fake.registry.setDword(RegistryRoot::LocalMachine, kMsinfoKey, "PATH", 10);
    // Every start fails, so the test can check the message that follows a bad program path.
    fake.shell.setSucceeds(false);

    StartSysInfo(fake.registry, fake.shell, fake.ui);

    EXPECT_EQ(fake.shell.calls(), (std::vector<ShellCall>{{"start", {"10"}, ShowCommand::Normal}}));
    ASSERT_EQ(fake.ui.messages().size(), 1u);
    EXPECT_EQ(fake.ui.messages()[0].text, "此时系统信息不可用");
}

} // namespace
} // namespace sorvane::about
