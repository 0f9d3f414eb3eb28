#pragma once

#include <functional>
#include <memory>

namespace sorvane::wx {

// A document read waits for the page's answer by letting events run, yet for
// the logic it must be one step, as a read of the document is on other
// platforms: no timer tick may run in the middle of it (a page watcher's read
// must not start an extraction pass inside itself, and a pass's table
// snapshot must not let the progress timer move). While a hold is in place,
// timers put their ticks aside; when the last hold ends, the ticks put aside
// run from the event loop.
class TickHold {
public:
    TickHold();
    ~TickHold();
    TickHold(const TickHold&) = delete;
    TickHold& operator=(const TickHold&) = delete;

    static bool active();
    // Runs deliver once no hold is in place any more, unless alive has
    // expired by then.
    static void defer(std::weak_ptr<const int> alive, std::function<void()> deliver);
};

} // namespace sorvane::wx
