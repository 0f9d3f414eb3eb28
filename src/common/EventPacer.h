#pragma once

#include <chrono>
#include <functional>

namespace sorvane::common {

// Lets pending events run from inside a long loop, by time rather than by
// iteration: at most every interval, so the window stays responsive without
// a million-line loop paying for a million pumps. The pump is given as a
// function (usually the UI's pumpEvents) so this stays below the platform
// layer.
class EventPacer {
public:
    explicit EventPacer(std::function<void()> pump,
                        std::chrono::milliseconds interval = std::chrono::milliseconds(20));
    // Call once per iteration; pumps when the interval has passed.
    void step();
    // Pumps now.
    void pumpNow();

private:
    std::function<void()> pump_;
    std::chrono::milliseconds interval_;
    std::chrono::steady_clock::time_point last_;
    unsigned counter_ = 0;
};

} // namespace sorvane::common
