// A shell that starts nothing: it records what the program would open or
// start, answers findProgram from a table the test fills, and reports
// success or failure as the test sets it.
#pragma once

#include "fake/EventLog.h"
#include "platform/Shell.h"

#include <map>
#include <string>
#include <vector>

namespace sorvane::fake {

struct ShellCall {
    std::string kind;              // "open" or "start"
    std::vector<std::string> args; // open: the target alone; start: argv
    platform::ShowCommand show = platform::ShowCommand::Normal;
    friend bool operator==(const ShellCall&, const ShellCall&) = default;
};

class FakeShell final : public platform::IShell {
public:
    explicit FakeShell(EventLog& log) : log_(log) {}

    bool open(const std::string& target, platform::ShowCommand show) override;
    bool start(const std::vector<std::string>& argv, platform::ShowCommand show) override;
    std::optional<std::string> findProgram(const std::string& name) override;

    const std::vector<ShellCall>& calls() const { return calls_; }
    // The targets of the open calls, in order.
    std::vector<std::string> openedTargets() const;
    // findProgram(name) answers path; unlisted names are not found.
    void addProgram(const std::string& name, const std::string& path) { programs_[name] = path; }
    // What open and start return (default true); calls are recorded either way.
    void setSucceeds(bool succeeds) { succeeds_ = succeeds; }

private:
    EventLog& log_;
    std::vector<ShellCall> calls_;
    std::map<std::string, std::string> programs_;
    bool succeeds_ = true;
};

} // namespace sorvane::fake
