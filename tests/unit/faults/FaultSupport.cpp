/*
 * Implements the fault tools. SmallDisk mounts a sized tmpfs over a fresh temporary folder and
 * removes both when destroyed. snapshot and partFiles walk a folder tree to record file contents
 * and leftover ".part" names. runInChild forks, collects the work's string through a pipe and
 * checks the exit status. startChild instead leaves the child running for childEnded and
 * killChild, which share one table of already reaped statuses. FakeProgram drives the whole
 * program on the fake platform.
 */
#include "FaultSupport.h"

#include "app/Form1.h"
#include "app/WorkingFolders.h"
#include "fake/TestSettings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sorvane::faults {

namespace fs = std::filesystem;

SmallDisk::SmallDisk(std::size_t bytes) {
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs the string's own writable buffer.
    std::string pattern = (fs::temp_directory_path() / "sorvane-disk-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    // On failure the folder stays an ordinary folder, mounted_ stays false and why_ keeps the
    // errno text; for 65536 bytes the options read "size=65536,mode=0755".
    if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0) {
        mounted_ = true;
    } else {
        why_ = "cannot mount a tmpfs here (" + std::string(std::strerror(errno)) + ")";
    }
}

SmallDisk::~SmallDisk() {
    // MNT_DETACH lets the unmount go through even while files inside are still open; the
    // error_code form of remove_all keeps the destructor from throwing.
    if (mounted_)
        ::umount2(path_.c_str(), MNT_DETACH);
    std::error_code ec;
    fs::remove_all(path_, ec);
}

bool SmallDisk::makeReadOnly() {
    // Without a mount this returns false without calling mount at all.
    return mounted_ && ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

Tree snapshot(const std::string& root) {
    Tree tree;
    std::error_code ec;
    // Any iteration error ends the walk through ec, giving a partial tree instead of an exception.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // is_regular_file follows links, so the symlink test is what keeps links to files out.
        if (it->is_regular_file() && !it->is_symlink()) {
            tree[fs::relative(it->path(), root).string()] = readFile(it->path().string());
        }
    }
    return tree;
}

std::vector<std::string> partFiles(const std::string& root) {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A substring match, so "x.part.txt" counts, and folders count as well as files.
        if (name.find(".part") != std::string::npos)
            found.push_back(fs::relative(it->path(), root).string());
    }
    return found;
}

std::optional<std::string> runInChild(const std::function<std::string()>& work,
                                      std::optional<std::size_t> fileSizeLimit) {
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(fds[0]);
        if (fileSizeLimit) {
            // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
            // child.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*fileSizeLimit, *fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(2);
        }
        std::string result;
        try {
            // Exit codes 2, 3 and 4 tell the failures apart, but the parent only sees a nonzero
            // status.
            result = work();
        } catch (...) {
            ::_exit(3);
        }
        std::string_view rest = result;
        while (!rest.empty()) {
            // Loops because write may take only part of the buffer.
            const ssize_t n = ::write(fds[1], rest.data(), rest.size());
            if (n <= 0)
                ::_exit(4);
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[4096];
    for (;;) {
        // The parent drains the pipe before waiting; EOF comes once the child's write end closes
        // at _exit.
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A signal death or any nonzero exit gives nullopt, even if some output was read.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return result;
}

pid_t startChild(const std::function<void()>& work) {
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        // _exit skips exit handlers and stream flushes inherited from the parent.
        try {
            work();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    return pid;
}

namespace {
// Children reaped by childEnded(), with how they ended.
std::map<pid_t, int>& reaped() {
    static std::map<pid_t, int> statuses;
    return statuses;
}
} // namespace

bool childEnded(pid_t pid) {
    if (reaped().count(pid))
        return true;
    int status = 0;
    // WNOHANG returns 0 while the child runs; a pid can be waited for only once, so its status is
    // stored next.
    if (::waitpid(pid, &status, WNOHANG) != pid)
        return false;
    reaped()[pid] = status;
    return true;
}

bool killChild(pid_t pid) {
    int status = 0;
    if (auto it = reaped().find(pid); it != reaped().end()) {
        status = it->second;
        // Erased so a later child with the same pid is not taken as already ended.
        reaped().erase(it);
        return WIFEXITED(status);
    }
    // Covers a child that ended after any earlier check.
    if (::waitpid(pid, &status, WNOHANG) == pid)
        return WIFEXITED(status);
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by SIGKILL is not WIFEXITED, so this returns false.
    return WIFEXITED(status);
}

FakeProgram::FakeProgram(const std::string& appFolder, Variant variant) {
    fake.platform().appFolder = appFolder;
    if (variant == Variant::XpVista)
        fake.version.set(2, 5, 1);
    // Log recording is switched off before the form is created.
    fake.log.setRecording(false);
    form = std::make_unique<app::Form1>(fake.platform(), fake::testSettings());
    // create() has to run before the window can be driven.
    form->create();
}

FakeProgram::~FakeProgram() = default;

bool FakeProgram::extract(const std::string& number, const std::string& name, int rows) {
    auto& window = fake.ui.mainWindow();
    auto& browser = window.browser();
    // For number "123" the location ends in "#gid=123".
    browser.setLocationUrl(fake::testSettings().groupPageUrl + "#gid=" + number);
    auto& doc = browser.loadDocument();
    doc.setElement("groupTit", name + "(" + number + ")");
    // The page states the rows its table holds: the list is whole, so no
    // question comes, and a small count keeps the scroll wait short.
    const std::string count = "群成员人数: " + std::to_string(rows) + "/3000";
    doc.setElement("groupMemberTit", count);
    doc.setBodyText(count);
    doc.setScrollHeight(4000);
    platform::Table table{{"序号", "", "群名片", "昵称", "QQ号"}};
    // Rows run 1 to rows, each with number 100000 + i, so row 1 carries "100001".
    for (int i = 1; i <= rows; ++i) {
        table.push_back({std::to_string(i), "", "名片" + std::to_string(i), "昵称" + std::to_string(i),
                         std::to_string(100000 + i)});
    }
    doc.setTables({table});
    fake.ui.advance(100);
    // Only message boxes shown after this count can satisfy the wait.
    const std::size_t shown = fake.ui.messages().size();
    window.picture("command1").click();
    // Waits until a new message has appeared and timers 4 and 5 are both off, giving up after
    // 600000 on the fake clock.
    return fake.ui.runUntil(
        [&] {
            return fake.ui.messages().size() > shown && !form->timer(4).enabled() &&
                   !form->timer(5).enabled();
        },
        600'000);
}

void FakeProgram::menu(const std::string& item) {
    fake.ui.mainWindow().clickMenu(item);
}

void FakeProgram::close() {
    fake.ui.mainWindow().requestClose();
}

std::vector<std::string> FakeProgram::messages() const {
    std::vector<std::string> texts;
    for (const auto& box : fake.ui.messages())
        texts.push_back(box.text);
    return texts;
}

void makeWorkingFolders(const std::string& appFolder) {
    app::CreateWorkingFolders(appFolder);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty string, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string addressLines(int first, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(first + i) + "@qq.com\r\n";
    return text;
}

} // namespace sorvane::faults
