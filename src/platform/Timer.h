#pragma once

#include <functional>

namespace sorvane::platform {

// A timer ticking on the user-interface thread. Its tick is never re-entered:
// while its handler runs (also inside nested event loops and modal boxes),
// no further tick of the same timer is delivered. Other timers go on.
class ITimer {
public:
    virtual ~ITimer() = default;
    virtual int interval() const = 0; // milliseconds
    virtual void setInterval(int ms) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool on) = 0;
    virtual void onTick(std::function<void()> handler) = 0;
};

} // namespace sorvane::platform
