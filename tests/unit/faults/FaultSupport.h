// Tools for running the program's file work under real faults: a tiny or
// read-only file system of its own, a child process whose files may not
// grow past a limit or that is killed midway, and snapshots of folder trees
// to compare what was there before, what a clean run writes, and what a
// faulty run left behind.
#pragma once

#include "fake/FakePlatform.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace sorvane::app {
class Form1;
}

namespace sorvane::faults {

// A tmpfs of the given size mounted over a fresh folder for one test, and
// unmounted (with all in it) when the object goes. Mounting needs the right
// to mount; where it is missing, mounted() is false and why() says so.
class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::string& path() const { return path_; }
    // Mounts it again read-only: no file can be made, changed or removed.
    bool makeReadOnly();

private:
    std::string path_;
    bool mounted_ = false;
    std::string why_;
};

// The regular files under root (relative path → content). Folders are not
// listed; a path that is a folder in one tree and a file in another shows
// as missing in the first.
using Tree = std::map<std::string, std::string>;
Tree snapshot(const std::string& root);
// Names under root (files and folders) that a writer leaves while it works:
// its ".part" files.
std::vector<std::string> partFiles(const std::string& root);

// Runs work in a child process and returns what work returned, or nothing
// when the child did not end normally. With fileSizeLimit, no file the child
// writes may grow past that many bytes (a write past it fails as on a full
// disk instead of raising SIGXFSZ).
std::optional<std::string> runInChild(const std::function<std::string()>& work,
                                      std::optional<std::size_t> fileSizeLimit = std::nullopt);

// Starts work in a child process that ends with _exit(0) when work returns.
pid_t startChild(const std::function<void()>& work);
// Whether the child has ended (it is then reaped, and killChild() only
// reports that it had finished).
bool childEnded(pid_t pid);
// Kills a child with SIGKILL (if still running) and reaps it; returns
// whether it had already finished on its own.
bool killChild(pid_t pid);

// How the program reads the page and names its files: by the version the
// system reports ("Windows XP" reads column by column through the temporary
// folders; no known version reads whole rows).
enum class Variant { XpVista, Other };

// The whole program on the fake platform, with its folder placed anywhere.
class FakeProgram {
public:
    explicit FakeProgram(const std::string& appFolder, Variant variant = Variant::Other);
    ~FakeProgram();

    // Chooses a group of `rows` members on the community page, starts the
    // extraction and runs until its completion notice has been answered.
    // Returns false when no notice came.
    bool extract(const std::string& number, const std::string& name, int rows);
    void menu(const std::string& item);
    // Closes the window as the user does: the group list is saved.
    void close();
    // Texts of the message boxes shown so far, in order.
    std::vector<std::string> messages() const;

    fake::FakePlatform fake;
    std::unique_ptr<app::Form1> form;
};

// The folders of the program's results, as the program names them.
inline const char* const kEmailFolder = "QQ群成员邮箱";
inline const char* const kNumberFolder = "QQ群成员";
inline const char* const kCardFolder = "QQ群成员群名片(昵称)";
inline const char* const kMailSheetFolder = "QQ群成员群名片(昵称)Excel";
inline const char* const kNumberSheetFolder = "QQ群成员号码Excel";
inline const char* const kOneLineFolder = "QQ群成员邮箱(不换行格式)";

// Makes the ten working folders under appFolder, as a start of the program does.
void makeWorkingFolders(const std::string& appFolder);
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
// Address lines "first@qq.com" … one per number, CR LF after each.
std::string addressLines(int first, int count);

} // namespace sorvane::faults
