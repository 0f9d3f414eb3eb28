// The About box's system-information button.
#pragma once

#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/Ui.h"

#include <array>
#include <string_view>

namespace sorvane::about {

inline constexpr const char* kSysInfoUnavailable = "此时系统信息不可用";

// Where the system names its information viewer.
inline constexpr const char* kMsinfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr const char* kMsinfoPathValue = "PATH";
inline constexpr const char* kSharedToolsKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr const char* kSharedToolsMsinfoValue = "MSINFO";
inline constexpr const char* kMsinfoProgram = "/MSINFO32.EXE";

// Desktop system-information viewers looked for on PATH where the registry
// names none, in order of preference: the first one found is started.
inline constexpr std::array<std::string_view, 5> kSysInfoViewers = {
    "hardinfo", "gnome-system-monitor", "kinfocenter", "xfce4-taskmanager", "mate-system-monitor"};

// Starts the system-information viewer, without waiting:
// 1. the program the registry names under kMsinfoKey;
// 2. otherwise kMsinfoProgram in the folder named under kSharedToolsKey, if
//    that file exists;
// 3. otherwise the first of kSysInfoViewers found on PATH.
// The registry's texts are started as one program path, never split or
// passed through a shell. When nothing is found, or the chosen program
// cannot be started, it says kSysInfoUnavailable (OK, program title) and
// tries nothing else.
void StartSysInfo(platform::IRegistry& registry, platform::IShell& shell, platform::IUi& ui);

} // namespace sorvane::about
