// Light stand-ins for code that needs a user interface, a shell or a control
// but no window world: they record what they are asked and answer as told.
// The result tests, the benchmarks and the fuzz targets use them; code that
// runs the main window uses FakePlatform instead.
#pragma once

#include "platform/Controls.h"
#include "platform/Shell.h"
#include "platform/Ui.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace sorvane::fake {

struct MessageShown {
    std::string text;
    std::string caption;
    platform::MessageButtons buttons;
    friend bool operator==(const MessageShown&, const MessageShown&) = default;
};

// No windows and no timers (both come back empty).
class RecordingUi final : public platform::IUi {
public:
    std::unique_ptr<platform::IWindow> createWindow(const platform::WindowLook&) override { return nullptr; }
    std::unique_ptr<platform::ITimer> createTimer(int, bool) override { return nullptr; }
    // Answers Yes/No boxes from the queue (unqueuedAnswer when it is empty),
    // OK boxes with Ok. Records every box unless recordMessages is false.
    platform::MessageAnswer messageBox(const std::string& text, const std::string& caption,
                                       platform::MessageButtons buttons) override;
    void beep() override {}
    // Code without a window never asks: the choice is cancelled.
    platform::GroupChoiceAnswer chooseGroups(const platform::GroupChoiceRequest&) override {
        return std::nullopt;
    }
    void pumpEvents() override;
    void waitForEvents() override {}

    std::vector<MessageShown> messages;
    bool recordMessages = true;
    std::deque<platform::MessageAnswer> answers;
    platform::MessageAnswer unqueuedAnswer = platform::MessageAnswer::No;
    long long pumps = 0;
    // Runs at every pump: stands for the events that arrive meanwhile.
    std::function<void()> onPump;
};

// open and start succeed; no program is found.
class RecordingShell final : public platform::IShell {
public:
    bool open(const std::string& target, platform::ShowCommand show) override;
    bool start(const std::vector<std::string>& argv, platform::ShowCommand show) override;
    std::optional<std::string> findProgram(const std::string&) override { return std::nullopt; }

    std::vector<std::string> opened; // targets of open(), in order
    std::vector<platform::ShowCommand> openShows;
    int starts = 0;
    std::function<void(const std::string&)> onOpen;
};

// Keeps only its cursor, and every cursor it was given.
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

} // namespace sorvane::fake
