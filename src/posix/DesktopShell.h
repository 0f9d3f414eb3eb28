#pragma once

#include "platform/Shell.h"

namespace sorvane::posix {

// Opens with xdg-open and starts programs with posix_spawnp, never through a
// shell, never waiting; finished children are reaped so none stays a zombie.
class DesktopShell final : public platform::IShell {
public:
    bool open(const std::string& target, platform::ShowCommand show) override;
    bool start(const std::vector<std::string>& argv, platform::ShowCommand show) override;
    std::optional<std::string> findProgram(const std::string& name) override;
};

} // namespace sorvane::posix
