#include "wx/InputHold.h"

#include <gtk/gtk.h>

#include <vector>

namespace sorvane::wx {

namespace {

int depth = 0;
std::vector<GdkEvent*> held;

bool isInput(const GdkEvent* event) {
    switch (event->type) {
    case GDK_MOTION_NOTIFY:
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
    case GDK_ENTER_NOTIFY:
    case GDK_LEAVE_NOTIFY:
    case GDK_SCROLL:
    case GDK_TOUCH_BEGIN:
    case GDK_TOUCH_UPDATE:
    case GDK_TOUCH_END:
    case GDK_TOUCH_CANCEL:
        return true;
    default:
        return false;
    }
}

// GTK's own handling, which is in place whenever no hold is.
void passOn(GdkEvent* event, gpointer) {
    gtk_main_do_event(event);
}

void holdInput(GdkEvent* event, gpointer) {
    if (isInput(event)) {
        held.push_back(gdk_event_copy(event));
        return;
    }
    gtk_main_do_event(event);
}

// Runs from the main loop after the hold, so the input runs as if it had
// arrived then, outside the code that did the read.
gboolean deliverHeld(gpointer) {
    if (depth > 0) {
        return G_SOURCE_REMOVE; // a new hold began; its end delivers
    }
    std::vector<GdkEvent*> due;
    due.swap(held);
    for (std::size_t i = 0; i < due.size(); ++i) {
        if (depth > 0) {
            // An earlier event started a read: the rest waits for its end.
            held.insert(held.begin(), due.begin() + static_cast<std::ptrdiff_t>(i), due.end());
            return G_SOURCE_REMOVE;
        }
        gtk_main_do_event(due[i]);
        gdk_event_free(due[i]);
    }
    return G_SOURCE_REMOVE;
}

} // namespace

InputHold::InputHold() {
    if (depth++ == 0) {
        gdk_event_handler_set(holdInput, nullptr, nullptr);
    }
}

InputHold::~InputHold() {
    if (--depth == 0) {
        gdk_event_handler_set(passOn, nullptr, nullptr);
        if (!held.empty()) {
            // Before the display's next events, so the order holds.
            g_idle_add_full(G_PRIORITY_HIGH, deliverHeld, nullptr, nullptr);
        }
    }
}

bool InputHold::active() {
    return depth > 0;
}

} // namespace sorvane::wx
