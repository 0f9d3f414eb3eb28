// Toolkit events must never reach logic that is gone. A control wrapper can
// be destroyed while its wx widget still lives (and the other way round), and
// a closed window must stop talking to the logic even though wx deletes it
// only later, at idle time. Every handler bound to a widget goes through a
// gate that checks both before it runs.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace sorvane::wx {

// Shared by a window and all its controls: false from the moment the window
// starts closing.
struct WindowLife {
    bool open = true;
};

class EventGate {
public:
    explicit EventGate(std::shared_ptr<const WindowLife> window) : window_(std::move(window)) {}
    EventGate(const EventGate&) = delete;
    EventGate& operator=(const EventGate&) = delete;

    // Wraps a wx event handler: it runs only while the gate's owner lives and
    // the window is open; otherwise the event goes on to the toolkit.
    template <class F> auto wrap(F handler) const {
        return [token = std::weak_ptr<const int>(token_), window = window_,
                handler = std::move(handler)](auto& event) mutable {
            if (token.expired() || (window && !window->open)) {
                event.Skip();
                return;
            }
            handler(event);
        };
    }

    // Becomes expired when the owner is destroyed; check it after calling
    // into the logic, which may have destroyed the owner meanwhile.
    std::weak_ptr<const int> watch() const { return token_; }
    bool windowOpen() const { return !window_ || window_->open; }

private:
    std::shared_ptr<const WindowLife> window_;
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

// Calls a copy of the handler, so that the logic may replace or destroy the
// stored one while it runs.
template <class R, class... Args, class... Given>
R callHandler(const std::function<R(Args...)>& stored, R fallback, Given&&... args) {
    if (!stored) {
        return fallback;
    }
    const std::function<R(Args...)> copy = stored;
    return copy(std::forward<Given>(args)...);
}

inline void callHandler(const std::function<void()>& stored) {
    if (stored) {
        const std::function<void()> copy = stored;
        copy();
    }
}

} // namespace sorvane::wx
