#include "wx/SessionEnd.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include <X11/Xlib.h>
#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <csignal>
#include <utility>
#include <vector>

namespace sorvane::wx {

namespace {

// A message box runs a loop of its own until it is answered, and the
// process cannot end while that loop runs: each open box is answered as if
// its window had been closed (OK, or No on a question), so that the code
// that asked goes on, and then ends with its windows.
void answerOpenMessageBoxes() {
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        GtkWidget* widget = GTK_WIDGET(item->data);
        if (GTK_IS_MESSAGE_DIALOG(widget) && gtk_widget_get_visible(widget)) {
            gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_DELETE_EVENT);
        }
    }
    g_list_free(windows);
}

gboolean closeAllWindows(gpointer) {
    answerOpenMessageBoxes();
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
    return G_SOURCE_CONTINUE;
}

// Set once at start-up, read only when the display is gone.
std::function<void()>& closingOnDisplayLoss() {
    static std::function<void()> closing;
    return closing;
}

[[noreturn]] void endWithoutDisplay() {
    // Once only: the closing sequence must not run again if something in it
    // reached the display after all.
    static bool ran = false;
    if (!ran) {
        ran = true;
        if (auto& closing = closingOnDisplayLoss()) {
            closing();
        }
    }
    // Nothing of the toolkit can be shut down cleanly without its display.
    _exit(1);
}

// Xlib calls this when the connection breaks and ends the process after it;
// it replaces the toolkit's handler, which ends the process at once.
int onDisplayIoError(Display*) {
    endWithoutDisplay();
}

void onDisplayClosed(GdkDisplay*, gboolean isError, gpointer) {
    if (isError) {
        endWithoutDisplay();
    }
}

} // namespace

void closeWindowsOnSessionEnd() {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        g_unix_signal_add(signal, closeAllWindows, nullptr);
    }
    if (wxTheApp) {
        // Delivered where wx has a session manager to listen to.
        wxTheApp->Bind(wxEVT_END_SESSION, [](wxCloseEvent& event) {
            closeAllWindows(nullptr);
            event.Skip(); // the toolkit's own handling (its answer to the manager) still runs
        });
    }
}

void runOnDisplayLost(std::function<void()> closingSequence) {
    closingOnDisplayLoss() = std::move(closingSequence);
    if (GdkDisplay* display = gdk_display_get_default()) {
        g_signal_connect(display, "closed", G_CALLBACK(onDisplayClosed), nullptr);
        if (GDK_IS_X11_DISPLAY(display)) {
            XSetIOErrorHandler(onDisplayIoError);
        }
    }
}

} // namespace sorvane::wx
