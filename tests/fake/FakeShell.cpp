/*
 * Each open and start call is recorded in order and logged, and returns the success flag the test
 * set; findProgram answers only from the test's table.
 */
#include "fake/FakeShell.h"

#include "fake/Describe.h"

namespace sorvane::fake {

bool FakeShell::open(const std::string& target, platform::ShowCommand show) {
    calls_.push_back({"open", {target}, show});
    log_.add("shell", "open", target + " " + describe(show));
    return succeeds_;
}

bool FakeShell::start(const std::vector<std::string>& argv, platform::ShowCommand show) {
    calls_.push_back({"start", argv, show});
    std::string line;
    // Joins argv with single spaces for the log only: {"a", "b c"} logs as "a b c", while calls
    // keeps the separate arguments.
    for (const std::string& arg : argv)
        line.append(line.empty() ? "" : " ").append(arg);
    log_.add("shell", "start", line + " " + describe(show));
    return succeeds_;
}

std::optional<std::string> FakeShell::findProgram(const std::string& name) {
    log_.add("shell", "findProgram", name);
    const auto found = programs_.find(name);
    if (found == programs_.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string> FakeShell::openedTargets() const {
    std::vector<std::string> targets;
    for (const ShellCall& call : calls_) {
        if (call.kind == "open")
            targets.push_back(call.args.front());
    }
    return targets;
}

} // namespace sorvane::fake
