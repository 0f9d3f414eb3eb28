/*
 * Checks DesktopShell, which starts programs and opens targets, by launching a small shell script
 * that records its argument vector and where its standard output points, then comparing those
 * records with what was passed in. The script writes its arguments to a scratch file and renames
 * it when finished, so waitForArgs can poll for the final name without ever reading half-written
 * data. Tests that look programs up by name put the temp folder first on PATH. The fixture saves
 * PATH in SetUp and restores it in TearDown, so each test starts from the same search path.
 */
#include "posix/DesktopShell.h"

#include "fake/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawnp in the reaping test, so the test's own child inherits the test's
// environment.
extern char** environ;

namespace fs = std::filesystem;
using sorvane::fake::TempFolder;
using sorvane::platform::ShowCommand;
using sorvane::posix::DesktopShell;

namespace {

// Writes a script that records where its standard output goes ("<script>.stdout")
// and its arguments, NUL-separated ("<script>.args.done", written last).
std::string writeRecorder(const TempFolder& folder, const std::string& name) {
    const std::string path = folder.file(name);
    // readlink on the script's own fd 1 gives the target of its standard output. The NUL-separated
    // records go to "$0.args" first. The mv to "$0.args.done" is a rename within one folder, so
    // the ".done" name only ever appears with complete content.
    std::ofstream(path) << "#!/bin/sh\n"
                           "where=$(readlink /proc/$$/fd/1)\n"
                           "printf '%s\\n' \"$where\" > \"$0.stdout\"\n"
                           ": > \"$0.args\"\n"
                           "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$0.args\"; done\n"
                           "mv \"$0.args\" \"$0.args.done\"\n";
    // Without the owner's execute bit, start would refuse the script, as the cannot-be-started
    // test shows for a plain file.
    fs::permissions(path, fs::perms::owner_all);
    return path;
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the NUL separators and line endings byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The started program runs on its own; wait (bounded) until it has written
// its records, then return its arguments.
std::optional<std::string> waitForArgs(const std::string& script) {
    const std::string path = script + ".args.done";
    // The 20-second bound makes a program that never runs fail the test instead of hanging it.
    // Between checks the loop sleeps for 5 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (fs::exists(path))
            return readFile(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Returning nullopt lets each caller ASSERT on has_value and stop there.
    return std::nullopt;
}

std::vector<std::string> splitAtNul(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t begin = 0;
    // Each NUL ends one field, and any text after the last NUL is dropped. For "a\0\0b\0", NULs
    // are found at 1, 2 and 4, giving {"a", "", "b"}. Because the recorder ends every argument
    // with a NUL, an empty argument still shows up.
    for (std::size_t end; (end = text.find('\0', begin)) != std::string::npos; begin = end + 1)
        parts.push_back(text.substr(begin, end - begin));
    return parts;
}

// Each entry would be altered by a shell (splitting, quoting, substitution, globbing, separators,
// escapes) or read as an option. The empty string checks that an empty argument is not dropped.
const std::vector<std::string> kAwkwardArguments = {
    "with blank",
    "it's \"quoted\"",
    "$(touch pwned)",
    "`touch pwned2`",
    "; touch pwned3",
    "-n",
    "--help",
    "*",
    "",
    "中文 群",
    "back\\slash",
    "new\nline",
    "a|b&c>d",
};

class DesktopShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        // An unset PATH is saved as empty.
        savedPath_ = path != nullptr ? path : "";
    }
    void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }
    // Prepending the folder lets a script there shadow any program of the same name.
    void putFirstOnPath(const std::string& folder) { setenv("PATH", (folder + ":" + savedPath_).c_str(), 1); }

    TempFolder folder_;
    DesktopShell shell_;

private:
    std::string savedPath_;
};

TEST_F(DesktopShellTest, StartPassesEveryArgumentIntactAndNothingReachesAShell) {
    const std::string recorder = writeRecorder(folder_, "recorder");
    std::vector<std::string> argv = {recorder};
    argv.insert(argv.end(), kAwkwardArguments.begin(), kAwkwardArguments.end());

    // The recorder's own path is argv[0]. The script's "$@" leaves it out, so the record should
    // match kAwkwardArguments exactly.
    ASSERT_TRUE(shell_.start(argv, ShowCommand::Normal));
    const auto recorded = waitForArgs(recorder);
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(splitAtNul(*recorded), kAwkwardArguments);
    // The files are looked for both in the temp folder and in the test's working directory, the
    // places a touch run by a shell could have left them.
    for (const char* planted : {"pwned", "pwned2", "pwned3"})
        EXPECT_FALSE(fs::exists(folder_.file(planted)) || fs::exists(planted)) << planted;
}

TEST_F(DesktopShellTest, StartFindsAProgramOnPathByName) {
    // Only the bare name is passed, so start can find the script only through PATH.
    writeRecorder(folder_, "sorvane-recorder");
    putFirstOnPath(folder_.path());
    ASSERT_TRUE(shell_.start({"sorvane-recorder", "x y"}, ShowCommand::Normal));
    // The records still land beside the script, since they are named after "$0".
    const auto recorded = waitForArgs(folder_.file("sorvane-recorder"));
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(splitAtNul(*recorded), std::vector<std::string>{"x y"});
}

TEST_F(DesktopShellTest, HiddenStartSendsOutputToDevNull) {
    const std::string recorder = writeRecorder(folder_, "recorder");
    // With Hidden, the child's fd 1 must point at /dev/null.
    ASSERT_TRUE(shell_.start({recorder}, ShowCommand::Hidden));
    ASSERT_TRUE(waitForArgs(recorder).has_value());
    EXPECT_EQ(readFile(recorder + ".stdout"), "/dev/null\n");

    // The test's own standard output target; a Normal start must hand this same target to the
    // child.
    const std::string ours = fs::read_symlink("/proc/self/fd/1").string();
    const std::string shown = writeRecorder(folder_, "shown");
    ASSERT_TRUE(shell_.start({shown}, ShowCommand::Normal));
    ASSERT_TRUE(waitForArgs(shown).has_value());
    EXPECT_EQ(readFile(shown + ".stdout"), ours + "\n");
}

TEST_F(DesktopShellTest, StartReportsAProgramThatCannotBeStarted) {
    const std::string notExecutable = folder_.file("plain");
    // The file is written without a permission change, so it has no execute bit.
    std::ofstream(notExecutable) << "#!/bin/sh\n";
    EXPECT_FALSE(shell_.start({"sorvane-no-such-program-7f3a"}, ShowCommand::Normal));
    EXPECT_FALSE(shell_.start({folder_.file("missing")}, ShowCommand::Normal));
    EXPECT_FALSE(shell_.start({notExecutable}, ShowCommand::Normal));
    // An empty argv and an empty program name are both refused, with no launch attempted.
    EXPECT_FALSE(shell_.start({}, ShowCommand::Normal));
    EXPECT_FALSE(shell_.start({""}, ShowCommand::Normal));
}

TEST_F(DesktopShellTest, OpenHandsTheTargetToXdgOpenAsOneArgument) {
    // A recorder named xdg-open, put first on PATH, receives what open passes instead of the
    // system's xdg-open.
    const std::string stub = writeRecorder(folder_, "xdg-open");
    putFirstOnPath(folder_.path());
    const struct {
        std::string target;
        std::string arrives;
    } cases[] = {
        {"/tmp/a b/$(touch pwned);x.txt", "/tmp/a b/$(touch pwned);x.txt"},
        {"https://example.org/?a=1&b='2'", "https://example.org/?a=1&b='2'"},
        {"/home/用户/QQ群成员邮箱", "/home/用户/QQ群成员邮箱"},
        // A leading "-" must not read as an option of xdg-open.
        {"-rf", "./-rf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Removing the previous case's record makes waitForArgs wait for this case's record.
        fs::remove(stub + ".args.done");
        ASSERT_TRUE(shell_.open(c.target, ShowCommand::Hidden));
        const auto recorded = waitForArgs(stub);
        ASSERT_TRUE(recorded.has_value());
        EXPECT_EQ(splitAtNul(*recorded), std::vector<std::string>{c.arrives});
    }
    // An empty target is refused.
    EXPECT_FALSE(shell_.open("", ShowCommand::Normal));
}

// Counts this process's children, but `except`, that have finished and were
// not reaped.
int zombieChildren(pid_t except) {
    int zombies = 0;
    const std::string parent = std::to_string(getpid());
    // Entries of /proc that are not processes have no stat file; getline fails for them and they
    // are skipped.
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // pid (comm) state ppid ...; comm may hold blanks, so read after ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        std::string state, ppid;
        rest >> state >> ppid;
        // ownChild is left out because it may sit as a zombie until the test reaps it itself.
        if (state == "Z" && ppid == parent && entry.path().filename() != std::to_string(except))
            ++zombies;
    }
    return zombies;
}

TEST_F(DesktopShellTest, ReapsFinishedChildrenWithoutTakingOtherChildrensStatus) {
    // A child of our own, started beside the shell's, whose status we want.
    pid_t ownChild = 0;
    // posix_spawnp takes non-const char pointers, so the arguments live in writable arrays.
    char sh[] = "sh";
    char dashC[] = "-c";
    // The child exits with 7 after 0.3 s, while the shell's own children are still being reaped.
    // The waitpid below returns ownChild with that status only if nothing else has already
    // collected it.
    char script[] = "sleep 0.3; exit 7";
    char* ownArgv[] = {sh, dashC, script, nullptr};
    ASSERT_EQ(posix_spawnp(&ownChild, "sh", nullptr, nullptr, ownArgv, environ), 0);

    // Five short-lived children, found as "true" on PATH, that the shell must reap itself.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(shell_.start({"true"}, ShowCommand::Hidden));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The loop waits, for at most 20 s, until none of the shell's finished children remains
    // unreaped.
    while (zombieChildren(ownChild) > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(zombieChildren(ownChild), 0);

    int status = 0;
    ASSERT_EQ(waitpid(ownChild, &status, 0), ownChild);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST_F(DesktopShellTest, FindProgramSearchesPathForExecutableFiles) {
    TempFolder second;
    // The same executable is placed in both folders, so only their order on PATH decides which one
    // is found.
    for (const std::string& folder : {folder_.path(), second.path()}) {
        std::ofstream(folder + "/tool") << "#!/bin/sh\n";
        fs::permissions(folder + "/tool", fs::perms::owner_all);
    }
    std::ofstream(folder_.file("plain")) << "text\n";
    fs::create_directory(folder_.file("folder"));
    // /usr/bin and /bin are appended so that "sh" can still be found.
    setenv("PATH", (folder_.path() + ":" + second.path() + ":/usr/bin:/bin").c_str(), 1);

    EXPECT_EQ(shell_.findProgram("tool"), folder_.file("tool")) << "the first folder on PATH wins";
    EXPECT_EQ(shell_.findProgram("plain"), std::nullopt) << "not executable";
    EXPECT_EQ(shell_.findProgram("folder"), std::nullopt) << "a folder is no program";
    EXPECT_EQ(shell_.findProgram("sorvane-no-such-program-7f3a"), std::nullopt);
    EXPECT_EQ(shell_.findProgram(""), std::nullopt);
    const auto sh = shell_.findProgram("sh");
    ASSERT_TRUE(sh.has_value());
    // Either location is accepted, since systems differ on where sh lives.
    EXPECT_TRUE(*sh == "/usr/bin/sh" || *sh == "/bin/sh") << *sh;

    // A name containing a slash is not searched for on PATH.
    EXPECT_EQ(shell_.findProgram(second.path() + "/tool"), second.path() + "/tool")
        << "a path is taken as it is";
    // A given path is still refused when the file is not executable.
    EXPECT_EQ(shell_.findProgram(folder_.file("plain")), std::nullopt);
}

} // namespace
