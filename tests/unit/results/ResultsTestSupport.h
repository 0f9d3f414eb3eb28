// Small helpers for the result tests: a temporary program folder with the
// result folders, raw file access, and recording stand-ins for the user
// interface, the shell and the start control.
#pragma once

#include "platform/Controls.h"
#include "platform/Shell.h"
#include "platform/Ui.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace sorvane::results::testing {

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The result folders the program creates at start-up, under appFolder.
void makeResultFolders(const std::string& appFolder);

void writeBytes(const std::string& path, const std::string& bytes);
// The bytes of a file; fails the test when it cannot be read.
std::string readBytes(const std::string& path);
bool exists(const std::string& path);
// Names of every entry directly in folder (files and folders), sorted.
std::vector<std::string> entries(const std::string& folder);
// Every path under root, relative to it, sorted (folders end in "/").
std::vector<std::string> tree(const std::string& root);
// A regular file (to listings) that cannot be read: a link to a file of the
// kernel whose first read fails. Works even for root, who may read anything
// whose permission bits alone would forbid it.
void makeUnreadableFile(const std::string& path);
// A folder where a file is expected: writing a file there fails even for root.
void blockWithFolder(const std::string& path);

struct MessageShown {
    std::string text;
    std::string caption;
    platform::MessageButtons buttons;
    friend bool operator==(const MessageShown&, const MessageShown&) = default;
};

class RecordingUi final : public platform::IUi {
public:
    std::unique_ptr<platform::IWindow> createWindow(const platform::WindowLook&) override { return nullptr; }
    std::unique_ptr<platform::ITimer> createTimer(int, bool) override { return nullptr; }
    // Answers Yes/No boxes from the queue (No when it is empty), OK boxes with Ok.
    platform::MessageAnswer messageBox(const std::string& text, const std::string& caption,
                                       platform::MessageButtons buttons) override;
    void beep() override {}
    void pumpEvents() override;
    void waitForEvents() override {}

    std::vector<MessageShown> messages;
    std::deque<platform::MessageAnswer> answers;
    int pumps = 0;
    // Runs at every pump: stands for the events that arrive meanwhile.
    std::function<void()> onPump;
};

class RecordingShell final : public platform::IShell {
public:
    bool open(const std::string& target, platform::ShowCommand show) override;
    bool start(const std::vector<std::string>& argv, platform::ShowCommand show) override;
    std::optional<std::string> findProgram(const std::string&) override { return std::nullopt; }

    std::vector<std::string> opened;     // targets of open(), in order
    std::vector<platform::ShowCommand> openShows;
    int starts = 0;
    std::function<void(const std::string&)> onOpen;
};

class RecordingControl final : public platform::IControl {
public:
    platform::Rect rect() const override { return {}; }
    void setRect(const platform::Rect&) override {}
    bool visible() const override { return true; }
    void setVisible(bool) override {}
    std::string toolTip() const override { return {}; }
    void setToolTip(const std::string&) override {}
    platform::Cursor cursor() const override { return cursor_; }
    void setCursor(platform::Cursor c) override {
        cursor_ = c;
        cursorHistory.push_back(c);
    }

    std::vector<platform::Cursor> cursorHistory;

private:
    platform::Cursor cursor_ = platform::Cursor::Default;
};

} // namespace sorvane::results::testing
