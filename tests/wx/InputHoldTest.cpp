// The input hold on a real GTK window; needs a display (skipped without one).
#include "wx/InputHold.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace sorvane::wx {
namespace {

class InputHoldTest : public testing::Test {
protected:
    void SetUp() override {
        if (!gtk_init_check(nullptr, nullptr)) {
            GTEST_SKIP() << "no display";
        }
        window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_widget_show(window_);
        runPending();
        g_signal_connect(
            window_, "key-press-event", G_CALLBACK(+[](GtkWidget*, GdkEventKey* key, gpointer seen) {
                static_cast<std::vector<std::string>*>(seen)->push_back("key " + std::to_string(key->keyval));
                return TRUE;
            }),
            &seen_);
        g_signal_connect(window_, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer seen) {
                             static_cast<std::vector<std::string>*>(seen)->push_back("close");
                             return TRUE;
                         }),
                         &seen_);
    }
    void TearDown() override {
        if (window_) {
            gtk_widget_destroy(window_);
        }
    }

    // Puts an event of the display in the queue, as the X server would.
    void arrive(GdkEventType type, guint keyval = 0) {
        GdkEvent* event = gdk_event_new(type);
        GdkWindow* target = gtk_widget_get_window(window_);
        if (type == GDK_KEY_PRESS) {
            event->key.window = GDK_WINDOW(g_object_ref(target));
            event->key.keyval = keyval;
            gdk_event_set_device(
                event, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
        } else {
            event->any.window = GDK_WINDOW(g_object_ref(target));
        }
        gdk_event_put(event);
        gdk_event_free(event);
    }
    static void runPending() {
        for (int i = 0; i < 100 && g_main_context_iteration(nullptr, FALSE); ++i) {
        }
    }

    GtkWidget* window_ = nullptr;
    std::vector<std::string> seen_;
};

TEST_F(InputHoldTest, KeysWaitForTheEndOfTheHoldAndKeepTheirOrder) {
    {
        const InputHold hold;
        EXPECT_TRUE(InputHold::active());
        arrive(GDK_KEY_PRESS, GDK_KEY_a);
        arrive(GDK_DELETE);
        arrive(GDK_KEY_PRESS, GDK_KEY_b);
        runPending();
        // The close button is no command: it goes on, the keys wait.
        EXPECT_EQ(seen_, std::vector<std::string>{"close"});
        {
            const InputHold nested;
            arrive(GDK_KEY_PRESS, GDK_KEY_c);
        }
        runPending(); // an inner hold's end delivers nothing
        EXPECT_EQ(seen_, std::vector<std::string>{"close"});
    }
    EXPECT_FALSE(InputHold::active());
    runPending();
    const std::vector<std::string> expected = {"close", "key " + std::to_string(GDK_KEY_a),
                                               "key " + std::to_string(GDK_KEY_b),
                                               "key " + std::to_string(GDK_KEY_c)};
    EXPECT_EQ(seen_, expected);

    arrive(GDK_KEY_PRESS, GDK_KEY_d); // without a hold: at once
    runPending();
    EXPECT_EQ(seen_.back(), "key " + std::to_string(GDK_KEY_d));
}

} // namespace
} // namespace sorvane::wx
