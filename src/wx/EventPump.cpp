#include "wx/EventPump.h"

#include <wx/app.h>

#include <glib.h>

namespace sorvane::wx {

namespace {

void processWxQueue() {
    if (wxTheApp) {
        wxTheApp->ProcessPendingEvents();
    }
}

} // namespace

bool dispatchReadyEvents() {
    const bool ran = g_main_context_iteration(nullptr, FALSE) != FALSE;
    processWxQueue();
    return ran;
}

void pumpPendingEvents() {
    constexpr int kMaxRounds = 64;
    processWxQueue();
    for (int i = 0; i < kMaxRounds && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    processWxQueue();
}

void waitForAnyEvent() {
    processWxQueue();
    g_main_context_iteration(nullptr, TRUE);
    processWxQueue();
}

} // namespace sorvane::wx
