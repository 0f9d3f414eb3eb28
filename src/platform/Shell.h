// Starting programs and opening things with the desktop's default handler.
// Arguments go to the program as they are, never through a shell.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sorvane::platform {

enum class ShowCommand { Hidden = 0, Normal = 1 };

class IShell {
public:
    virtual ~IShell() = default;
    // Opens a file, folder or web address with its default handler, without
    // waiting. Returns whether the handler could be started.
    virtual bool open(const std::string& target, ShowCommand show) = 0;
    // Starts a program with these arguments (argv[0] is the program), without
    // waiting. Returns whether it could be started.
    virtual bool start(const std::vector<std::string>& argv, ShowCommand show) = 0;
    // The full path of a program found on PATH.
    virtual std::optional<std::string> findProgram(const std::string& name) = 0;
};

} // namespace sorvane::platform
