// The user-interface services a window's logic needs besides its controls:
// windows, timers, message boxes, the beep and the event pump.
#pragma once

#include "platform/GroupChoiceDialog.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <chrono>
#include <memory>
#include <string>

namespace sorvane::platform {

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

class IUi {
public:
    virtual ~IUi() = default;

    virtual std::unique_ptr<IWindow> createWindow(const WindowLook& look) = 0;
    virtual std::unique_ptr<ITimer> createTimer(int intervalMs, bool enabled) = 0;

    // Modal for the user, not for timers. No icon. A line break is CR alone.
    virtual MessageAnswer messageBox(const std::string& text, const std::string& caption,
                                     MessageButtons buttons) = 0;
    virtual void beep() = 0;
    // Shows the group choice of a batch extraction, modal for the user (not
    // for timers, like a message box), and returns what the user chose.
    virtual GroupChoiceAnswer chooseGroups(const GroupChoiceRequest& request) = 0;

    // Lets the events that are pending now run, then returns.
    virtual void pumpEvents() = 0;
    // Waits until at least one event (a timer tick, input, a page event) has
    // been handled, then returns. On the fake platform this advances the
    // virtual clock to the next due timer.
    virtual void waitForEvents() = 0;

    // Milliseconds on a clock that never jumps; only differences between two
    // readings mean anything. The fake platform answers with its virtual
    // clock, so waits paced by time run on virtual time in tests.
    virtual long long monotonicMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

} // namespace sorvane::platform
