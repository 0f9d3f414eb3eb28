/*
 * Finds a system-information viewer and starts it, or says that none is available. registryViewer
 * tries two registry values in turn, viewerOnPath tries the desktop viewers in order, and
 * StartSysInfo starts the first program it gets, once.
 */
#include "about/StartSysInfo.h"

#include "about/AppInfo.h"
#include "about/GetKeyValue.h"
#include "common/FileSystemChecks.h"

#include <optional>
#include <string>

namespace sorvane::about {

namespace {

using platform::RegistryRoot;

std::optional<std::string> registryViewer(platform::IRegistry& registry) {
    std::string path;
    // A PATH value that was read is returned as read, even when empty; the empty case is refused
    // before starting.
    if (GetKeyValue(registry, RegistryRoot::LocalMachine, kMsinfoKey, kMsinfoPathValue, path)) {
        return path;
    }
    std::string folder;
    if (GetKeyValue(registry, RegistryRoot::LocalMachine, kSharedToolsKey, kSharedToolsMsinfoValue, folder)) {
        // kMsinfoProgram begins with "/", so it is appended straight to the folder text; the
        // result counts only if it is a regular file.
        const std::string program = folder + kMsinfoProgram;
        if (common::isRegularFile(program)) {
            return program;
        }
    }
    return std::nullopt;
}

std::optional<std::string> viewerOnPath(platform::IShell& shell) {
    for (std::string_view name : kSysInfoViewers) {
        if (auto found = shell.findProgram(std::string(name))) {
            // The first viewer found ends the search; later names are not looked up.
            return found;
        }
    }
    return std::nullopt;
}

} // namespace

void StartSysInfo(platform::IRegistry& registry, platform::IShell& shell, platform::IUi& ui) {
    std::optional<std::string> program = registryViewer(registry);
    if (!program) {
        program = viewerOnPath(shell);
    }
    // A value that was read but holds no program (another value type leaves
    // it empty) cannot be started either.
    const bool started =
        program && !program->empty() && shell.start({*program}, platform::ShowCommand::Normal);
    if (!started) {
        ui.messageBox(kSysInfoUnavailable, kAppTitle, platform::MessageButtons::Ok);
    }
}

} // namespace sorvane::about
