#pragma once

#include <functional>

namespace sorvane::platform {

// A timer ticking on the user-interface thread. Its tick is never re-entered:
// while its handler runs (also inside nested event loops and modal boxes),
// no further tick of the same timer is delivered. Other timers go on.
// Every implementation (the wx adapter, the fake) keeps the same rules for
// when the count starts, stated below.
class ITimer {
public:
    virtual ~ITimer() = default;
    virtual int interval() const = 0; // milliseconds
    // A different interval starts the count again: while enabled, the next
    // tick is the new interval from now. Setting the interval it already has
    // changes nothing; a running count goes on. 0 or less never ticks.
    virtual void setInterval(int ms) = 0;
    virtual bool enabled() const = 0;
    // Enabling starts the count: the first tick is one interval from now.
    // Enabling a running timer changes nothing (the count is not restarted);
    // disabling drops the pending tick.
    virtual void setEnabled(bool on) = 0;
    virtual void onTick(std::function<void()> handler) = 0;
};

} // namespace sorvane::platform
