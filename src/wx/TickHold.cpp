/*
 * Holds timer ticks aside while any TickHold object lives, counting nested holds in depth. Ticks
 * queue in one process-wide list and run from a high-priority idle callback once depth is back at
 * zero. A tick whose owner's weak pointer has expired by then is skipped.
 */
#include "wx/TickHold.h"

#include <glib.h>

#include <utility>
#include <vector>

namespace sorvane::wx {

namespace {

struct Deferred {
    std::weak_ptr<const int> alive;
    std::function<void()> deliver;
};

int depth = 0;
bool flushScheduled = false;
std::vector<Deferred> deferred;

gboolean flush(gpointer) {
    flushScheduled = false;
    if (depth > 0) {
        return G_SOURCE_REMOVE; // the hold that ends next schedules again
    }
    std::vector<Deferred> due;
    // The list is swapped out first so that a tick which defers again or opens a hold adds to a
    // fresh list, not the one being walked.
    due.swap(deferred);
    for (Deferred& tick : due) {
        if (!tick.alive.expired()) {
            tick.deliver();
        }
    }
    return G_SOURCE_REMOVE;
}

void scheduleFlush() {
    if (!flushScheduled && !deferred.empty()) {
        flushScheduled = true;
        g_idle_add_full(G_PRIORITY_HIGH, flush, nullptr, nullptr);
    }
}

} // namespace

TickHold::TickHold() {
    ++depth;
}

TickHold::~TickHold() {
    if (--depth == 0) {
        scheduleFlush();
    }
}

bool TickHold::active() {
    return depth > 0;
}

void TickHold::defer(std::weak_ptr<const int> alive, std::function<void()> deliver) {
    deferred.push_back(Deferred{std::move(alive), std::move(deliver)});
    if (depth == 0) {
        scheduleFlush();
    }
}

} // namespace sorvane::wx
