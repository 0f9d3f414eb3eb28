/*
 * A timer's schedule on the fake UI's clock: enabling or a changed interval restarts the count
 * from now.
 */
#include "fake/FakeTimer.h"

#include "fake/FakeUi.h"

namespace sorvane::fake {

FakeTimer::FakeTimer(FakeUi& ui, int number, int intervalMs, bool enabled)
    : ui_(&ui), number_(number), name_("timer" + std::to_string(number)), interval_(intervalMs) {
    ui_->log().add(name_, "create", std::to_string(intervalMs) + (enabled ? " on" : " off"));
    if (enabled) {
        enabled_ = true;
        restart();
    }
}

FakeTimer::~FakeTimer() {
    // FakeUi's destructor nulls ui_, so a timer outliving the UI skips unregistering.
    if (ui_ != nullptr)
        ui_->forgetTimer(number_);
}

void FakeTimer::restart() {
    // The bumped generation tells a running fireTimer not to overwrite this new due time.
    ++generation_;
    due_ = (ui_ != nullptr ? ui_->now() : 0) + interval_;
}

void FakeTimer::setInterval(int ms) {
    const bool changed = ms != interval_;
    interval_ = ms;
    if (ui_ != nullptr) {
        ui_->log().add(name_, "setInterval", std::to_string(ms));
    }
    if (enabled_ && changed) {
        restart();
    }
}

void FakeTimer::setEnabled(bool on) {
    if (ui_ != nullptr)
        ui_->log().add(name_, "setEnabled", on ? "on" : "off");
    // Enabling an enabled timer is logged but does not restart its count.
    if (on == enabled_)
        return;
    enabled_ = on;
    if (on)
        restart();
    else
        ++generation_;
}

long long FakeTimer::dueAt() const {
    if (!enabled_ || busy_ || interval_ <= 0)
        return -1;
    return due_;
}

} // namespace sorvane::fake
