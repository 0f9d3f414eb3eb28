#include "common/EventPacer.h"

#include <utility>

namespace sorvane::common {

EventPacer::EventPacer(std::function<void()> pump, std::chrono::milliseconds interval)
    : pump_(std::move(pump)), interval_(interval), last_(std::chrono::steady_clock::now()) {}

void EventPacer::step() {
    // Reading the clock is cheap but not free; look at it every 256 steps.
    if ((++counter_ & 0xFF) != 0) {
        return;
    }
    auto now = std::chrono::steady_clock::now();
    if (now - last_ >= interval_) {
        pumpNow();
    }
}

void EventPacer::pumpNow() {
    pump_();
    last_ = std::chrono::steady_clock::now();
}

} // namespace sorvane::common
