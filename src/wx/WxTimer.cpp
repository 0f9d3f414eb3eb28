/*
 * Drives a platform timer from a wxTimer subclass whose Notify calls back into tick. apply starts
 * or stops the toolkit timer from enabled_ and interval_. tick guards the handler with busy_ and
 * defers it through TickHold while a hold is active, keeping at most one deferral pending.
 */
#include "wx/WxTimer.h"

#include "wx/TickHold.h"

namespace sorvane::wx {

class WxTimer::Ticker final : public wxTimer {
public:
    explicit Ticker(WxTimer& owner) : owner_(owner) {}
    void Notify() override { owner_.tick(); }

private:
    WxTimer& owner_;
};

WxTimer::WxTimer(int intervalMs, bool enabled)
    : ticker_(std::make_unique<Ticker>(*this)), interval_(intervalMs), enabled_(enabled) {
    apply(true);
}

WxTimer::~WxTimer() {
    ticker_->Stop();
}

void WxTimer::setInterval(int ms) {
    const bool changed = ms != interval_;
    interval_ = ms;
    // A new interval starts the count again, as it does on the form.
    if (changed || !ticker_->IsRunning()) {
        apply(true);
    }
}

void WxTimer::setEnabled(bool on) {
    if (on == enabled_) {
        return; // enabling a running timer does not restart its count
    }
    enabled_ = on;
    apply(true);
}

void WxTimer::apply(bool restart) {
    if (!enabled_ || interval_ <= 0) {
        ticker_->Stop();
        return;
    }
    if (restart || !ticker_->IsRunning()) {
        ticker_->Start(interval_, wxTIMER_CONTINUOUS);
    }
}

void WxTimer::tick() {
    if (busy_ || !enabled_ || !handler_) {
        return;
    }
    if (TickHold::active()) {
        if (!deferred_) {
            deferred_ = true;
            TickHold::defer(token_, [this] {
                deferred_ = false;
                tick();
            });
        }
        return;
    }
    busy_ = true;
    // The handler may destroy this timer; the token's weak pointer shows whether the object still
    // exists before busy_ is touched.
    const std::weak_ptr<const int> alive = token_;
    // Calling a copy keeps the running handler alive even if it replaces itself through onTick.
    const std::function<void()> handler = handler_;
    handler();
    if (!alive.expired()) {
        busy_ = false;
    }
}

} // namespace sorvane::wx
