#include "posix/DesktopShell.h"

#include "common/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace sorvane::posix {

namespace {

// Waits for this one child in the background. A process-wide SIGCHLD
// handler or waitpid(-1) would take the statuses of children that other
// parts of the process (the web engine's helper processes) wait for.
void reapLater(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

class SpawnFileActions {
public:
    SpawnFileActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
    ~SpawnFileActions() {
        if (ok_) {
            posix_spawn_file_actions_destroy(&actions_);
        }
    }
    SpawnFileActions(const SpawnFileActions&) = delete;
    SpawnFileActions& operator=(const SpawnFileActions&) = delete;

    bool ok() const { return ok_; }
    bool discardOutput() {
        return posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
               posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0) == 0;
    }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

} // namespace

bool DesktopShell::open(const std::string& target, platform::ShowCommand show) {
    if (target.empty()) {
        return false;
    }
    // The program passes absolute paths and web addresses. A relative name
    // that begins with "-" would be taken for an option by xdg-open, so it
    // is handed over as "./-name", which names the same file.
    const std::string operand = target.front() == '-' ? "./" + target : target;
    return start({"xdg-open", operand}, show);
}

bool DesktopShell::start(const std::vector<std::string>& argv, platform::ShowCommand show) {
    if (argv.empty() || argv.front().empty()) {
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    SpawnFileActions actions;
    if (!actions.ok()) {
        return false;
    }
    if (show == platform::ShowCommand::Hidden && !actions.discardOutput()) {
        return false;
    }

    pid_t pid = 0;
    // glibc reports a program that cannot be executed here (ENOENT,
    // EACCES), not as an exit status of the child.
    if (posix_spawnp(&pid, args.front(), actions.get(), nullptr, args.data(), environ) != 0) {
        return false;
    }
    reapLater(pid);
    return true;
}

std::optional<std::string> DesktopShell::findProgram(const std::string& name) {
    if (name.empty()) {
        return std::nullopt;
    }
    if (name.find('/') != std::string::npos) {
        if (isExecutableFile(name)) {
            return name;
        }
        return std::nullopt;
    }
    const char* pathVariable = std::getenv("PATH");
    const std::string searchPath = pathVariable != nullptr ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
    std::size_t begin = 0;
    while (begin <= searchPath.size()) {
        std::size_t end = searchPath.find(':', begin);
        if (end == std::string::npos) {
            end = searchPath.size();
        }
        // An empty entry means the current folder.
        std::string folder = searchPath.substr(begin, end - begin);
        if (folder.empty()) {
            folder = ".";
        }
        const std::string candidate = common::pathIn(folder, name);
        if (isExecutableFile(candidate)) {
            return candidate;
        }
        begin = end + 1;
    }
    return std::nullopt;
}

} // namespace sorvane::posix
