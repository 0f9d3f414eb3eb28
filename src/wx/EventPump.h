// Running the toolkit's events from inside a handler. The main loop is
// GLib's: wx queues its own pending events and deferred deletions as GLib
// idle work, and timers, input and the web view's replies are GLib sources,
// so iterating the default main context runs all of them.
#pragma once

namespace sorvane::wx {

// Dispatches what is ready now without blocking; returns whether anything
// ran.
bool dispatchReadyEvents();
// Lets the events that are pending now run, then returns. Bounded, so a
// source that is always ready (a 1 ms timer) cannot keep it going forever.
void pumpPendingEvents();
// Blocks until at least one event has been dispatched, then returns. Costs
// no CPU while waiting.
void waitForAnyEvent();

} // namespace sorvane::wx
