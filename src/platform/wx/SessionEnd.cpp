/*
 * Installs GLib handlers for SIGTERM, SIGHUP and SIGINT that run in the main loop and close
 * top-level windows through their ordinary close path, owners before owned windows. Once no window
 * is left, a further signal ends the main loop.
 */
#include "platform/wx/SessionEnd.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include <glib-unix.h>

#include <csignal>
#include <vector>

namespace sorvane::platform::wx {

namespace {

gboolean closeAllWindows(gpointer) {
    // Owners first: the main window closes what belongs to it.
    std::vector<wxTopLevelWindow*> owners;
    std::vector<wxTopLevelWindow*> owned;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* top = wxDynamicCast(window, wxTopLevelWindow);
        if (top && !top->IsBeingDeleted()) {
            (top->GetParent() ? owned : owners).push_back(top);
        }
    }
    for (wxTopLevelWindow* top : owners) {
        top->Close(true);
    }
    for (wxTopLevelWindow* top : owned) {
        // Closing an owner may already have destroyed this window, so it is looked up again in the
        // live list first.
        bool stillThere = false;
        for (wxWindow* window : wxTopLevelWindows) {
            stillThere = stillThere || window == top;
        }
        if (stillThere && !top->IsBeingDeleted()) {
            top->Close(true);
        }
    }
    if (owners.empty() && owned.empty() && wxTheApp) {
        wxTheApp->ExitMainLoop();
    }
    // Keeping the source means a later signal runs this again.
    return G_SOURCE_CONTINUE;
}

} // namespace

void closeWindowsOnSessionEnd() {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        g_unix_signal_add(signal, closeAllWindows, nullptr);
    }
}

} // namespace sorvane::platform::wx
