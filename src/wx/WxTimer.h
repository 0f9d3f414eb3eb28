#pragma once

#include "platform/Timer.h"

#include <wx/timer.h>

#include <functional>
#include <memory>

namespace sorvane::wx {

// A timer on the toolkit's timer with its own busy flag: a tick that comes
// while the handler of this timer still runs (in a nested event loop, under
// a modal box) is dropped, never re-entered. A tick that comes while a
// document read waits for the page is put off until the read is over (see
// TickHold). An interval of 0 keeps the timer from ticking even when it is
// enabled.
class WxTimer final : public platform::ITimer {
public:
    WxTimer(int intervalMs, bool enabled);
    ~WxTimer() override;

    int interval() const override { return interval_; }
    void setInterval(int ms) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool on) override;
    void onTick(std::function<void()> handler) override { handler_ = std::move(handler); }

private:
    class Ticker;
    void tick();
    void apply(bool restart);

    std::unique_ptr<Ticker> ticker_;
    std::function<void()> handler_;
    int interval_;
    bool enabled_;
    bool busy_ = false;
    bool deferred_ = false;
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

} // namespace sorvane::wx
