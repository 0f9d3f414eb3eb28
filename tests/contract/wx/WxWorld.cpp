/*
 * Acts as the user for the contract suites on a real GTK display through the wx adapter. Keys and
 * the close box are put in the GDK queue. Pastes and list choices are signalled through GTK, and
 * clicks, menu choices and pointer moves are built as wx events and processed by the widget. After
 * an action, settle pumps what it queued, and runUntil spins the adapter's own wait until a
 * condition holds or a real-time ceiling passes. The static ready_ flag gates the heartbeat and
 * the teardown pumping. The main window is made on first use and dropped first in the destructor,
 * so idle processing can delete it.
 */
#include "contract/wx/WxWorld.h"

#include "contract/wx/PageHtml.h"

#include "wx/EventPump.h"
#include "wx/MenuCaption.h"
#include "wx/WxButton.h"
#include "wx/WxComboBox.h"
#include "wx/WxLabel.h"
#include "wx/WxPicture.h"
#include "wx/WxText.h"
#include "wx/WxWindow.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>

namespace sorvane::contract {

// False until main reports a started toolkit; until then no heartbeat is added and the destructor
// pumps nothing.
bool WxWorld::ready_ = false;

namespace {

// How long an action waits for the toolkit to finish what it started.
constexpr long long kSettle = 2000;

// The steady clock keeps runUntil's ceilings from jumping when the system time is set.
long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The text entry is the GtkBin child of the combo box's GTK widget. The adapter returns a null
// widget once it has been destroyed, and that case throws.
GtkWidget* entryOf(platform::IComboBox& box) {
    wxComboBox* widget = static_cast<wx::WxComboBox&>(box).widget();
    if (!widget) {
        throw std::logic_error("the combo box's widget is gone");
    }
    return gtk_bin_get_child(GTK_BIN(widget->GetHandle()));
}

wxTopLevelWindow& topLevelOf(platform::IWindow& window) {
    wxTopLevelWindow* frame = static_cast<wx::WxWindow&>(window).topLevel();
    if (!frame) {
        throw std::logic_error("the window is gone");
    }
    return *frame;
}

// A key press and its release, put in the display's queue as the X server
// would, for the window that holds the focus widget.
void putKey(GtkWidget* inWindow, guint keyval, GdkModifierType state) {
    // The key goes to the GDK window of the widget's toplevel, where GTK hands it to the focus
    // widget. The keycode and group come from the first keymap entry for the keyval. If the keymap
    // has none, both stay zero and the keyval alone carries the key.
    GdkWindow* target = gtk_widget_get_window(gtk_widget_get_toplevel(inWindow));
    GdkDisplay* display = gdk_display_get_default();
    guint16 keycode = 0;
    guint8 group = 0;
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &count) &&
        count > 0) {
        keycode = static_cast<guint16>(keys[0].keycode);
        group = static_cast<guint8>(keys[0].group);
    }
    g_free(keys);
    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        // The event gets its own reference to the window, and freeing the event drops it.
        // gdk_event_put queues a copy, so freeing the local event right away is fine.
        event->key.window = GDK_WINDOW(g_object_ref(target));
        event->key.time = GDK_CURRENT_TIME;
        event->key.state = state;
        event->key.keyval = keyval;
        event->key.hardware_keycode = keycode;
        event->key.group = group;
        gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
        gdk_event_put(event);
        gdk_event_free(event);
    }
}

// Pumps three rounds, so events queued while the earlier round was handled get their turn too.
void settle() {
    for (int i = 0; i < 3; ++i) {
        wx::pumpPendingEvents();
    }
}

template <class Event> void deliver(wxWindow& target, Event& event) {
    // Handlers that ask for the event object see the widget itself, as with a real click or move.
    event.SetEventObject(&target);
    target.ProcessWindowEvent(event);
    settle();
}

} // namespace

// The id of the 10 ms timeout is kept so the destructor can remove it; zero means none was added.
WxWorld::WxWorld() {
    if (ready_) {
        // Wakes the adapter's wait now and then, so that a wait with a
        // ceiling notices its time is up even when nothing else happens.
        heartbeat_ = g_timeout_add(
            10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    }
}

WxWorld::~WxWorld() {
    // The window goes first, so its deletion is pending when the idle processing below runs.
    main_.reset();
    if (!pageFile_.empty()) {
        std::error_code ignored;
        // The error code keeps a missing or locked file from throwing out of the destructor.
        std::filesystem::remove(pageFile_, ignored);
    }
    if (heartbeat_ != 0) {
        g_source_remove(heartbeat_);
    }
    if (ready_ && wxTheApp) {
        // Windows are deleted when the event loop idles.
        settle();
        wxTheApp->ProcessIdle();
    }
}

platform::WindowLook WxWorld::mainLook() {
    platform::WindowLook look;
    look.title = "Sorvane";
    look.outerWidth = 15105;
    look.outerHeight = 8685;
    return look;
}

platform::IWindow& WxWorld::mainWindow() {
    if (!main_) {
        main_ = openWindow(mainLook());
    }
    return *main_;
}

// Waits up to kSettle ms for the frame to be on screen. The window is returned even if that wait
// runs out.
std::unique_ptr<platform::IWindow> WxWorld::openWindow(const platform::WindowLook& look) {
    auto window = ui_.createWindow(look);
    window->show();
    runUntil([&] { return topLevelOf(*window).IsShownOnScreen(); }, kSettle);
    settle();
    return window;
}

// done() is checked before each wait, so a condition that already holds returns true without
// waiting. With maxMs 0 and done() false, the result is false at once. The heartbeat keeps each
// wait short enough for the ceiling to be seen.
bool WxWorld::runUntil(const std::function<bool()>& done, long long maxMs) {
    const long long start = nowMs();
    while (!done()) {
        if (nowMs() - start >= maxMs) {
            return false;
        }
        ui_.waitForEvents();
    }
    return true;
}

void WxWorld::letTimePass(long long ms) {
    // The condition never holds, so this always runs events for the full ms of real time.
    runUntil([] { return false; }, ms);
}

namespace {

// The user clicks into the box behind its text: the fake's box has no
// cursor and takes what is typed or pasted at the end. Focusing the entry
// again would select all of its text (GTK does on every focus grab), so
// only a box without the focus gets it.
void putCursorAtTheEnd(platform::IComboBox& box) {
    GtkWidget* entry = entryOf(box);
    if (!gtk_widget_has_focus(entry)) {
        static_cast<wx::WxComboBox&>(box).widget()->SetFocus();
        settle();
    }
    // A position of -1 puts the cursor after the last character.
    gtk_editable_set_position(GTK_EDITABLE(entry), -1);
}

} // namespace

// Control code points map to their keys: 13 to Return, 8 to BackSpace, 3 and 22 to Ctrl+C and
// Ctrl+V, 9 to Tab and 127 to Delete. Any other code point goes through gdk_unicode_to_keyval, so
// 'a' becomes GDK_KEY_a.
void WxWorld::typeChar(platform::IComboBox& box, char32_t c) {
    GtkWidget* entry = entryOf(box);
    putCursorAtTheEnd(box);
    constexpr char32_t kEnter = 13;
    constexpr char32_t kBackspace = 8;
    constexpr char32_t kCtrlC = 3;
    constexpr char32_t kCtrlV = 22;
    constexpr char32_t kTab = 9;
    constexpr char32_t kDelete = 127;
    switch (c) {
    case kEnter:
        putKey(entry, GDK_KEY_Return, GdkModifierType(0));
        break;
    case kBackspace:
        putKey(entry, GDK_KEY_BackSpace, GdkModifierType(0));
        break;
    case kCtrlC:
        putKey(entry, GDK_KEY_c, GDK_CONTROL_MASK);
        break;
    case kCtrlV:
        putKey(entry, GDK_KEY_v, GDK_CONTROL_MASK);
        break;
    case kTab:
        putKey(entry, GDK_KEY_Tab, GdkModifierType(0));
        break;
    case kDelete:
        putKey(entry, GDK_KEY_Delete, GdkModifierType(0));
        break;
    default:
        putKey(entry, gdk_unicode_to_keyval(static_cast<guint32>(c)), GdkModifierType(0));
        break;
    }
    settle();
}

void WxWorld::typeText(platform::IComboBox& box, const std::string& utf8) {
    // Steps one UTF-8 character at a time, so "é1" makes two typeChar calls. Iteration ends at the
    // first NUL byte.
    for (const char* p = utf8.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
        typeChar(box, static_cast<char32_t>(g_utf8_get_char(p)));
    }
}

void WxWorld::setClipboard(const std::string& utf8) {
    // The length is passed explicitly; settle then lets GTK take ownership of the clipboard before
    // a paste asks for it.
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), utf8.c_str(),
                           static_cast<gint>(utf8.size()));
    settle();
}

void WxWorld::waitForTextChange(platform::IComboBox& box, const std::string& before) {
    // A paste that leaves the text as it was (an empty clipboard, say) waits the full kSettle
    // before returning.
    runUntil([&] { return box.text() != before; }, kSettle);
    settle();
}

void WxWorld::pressCtrlV(platform::IComboBox& box) {
    const std::string before = box.text();
    // 22 is the code typeChar turns into Ctrl+V. GTK fills the entry later, after it has fetched
    // the clipboard.
    typeChar(box, 22);
    waitForTextChange(box, before);
}

void WxWorld::pasteByMenu(platform::IComboBox& box) {
    const std::string before = box.text();
    putCursorAtTheEnd(box);
    // What the entry's context menu item "Paste" does.
    g_signal_emit_by_name(entryOf(box), "paste-clipboard");
    waitForTextChange(box, before);
}

void WxWorld::chooseListItem(platform::IComboBox& box, int index) {
    wxComboBox* widget = static_cast<wx::WxComboBox&>(box).widget();
    // What a pick from the drop-down list does to the box.
    gtk_combo_box_set_active(GTK_COMBO_BOX(widget->GetHandle()), index);
    settle();
}

void WxWorld::pressEscape(platform::IWindow& window) {
    wxTopLevelWindow& frame = topLevelOf(window);
    putKey(GTK_WIDGET(frame.GetHandle()), GDK_KEY_Escape, GdkModifierType(0));
    settle();
}

void WxWorld::clickCloseBox(platform::IWindow& window) {
    // A delete event is what the window manager sends for the close box. A window that refuses to
    // close stays open, and the wait ends after kSettle.
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    event->any.window =
        GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(topLevelOf(window).GetHandle()))));
    gdk_event_put(event);
    gdk_event_free(event);
    runUntil([&] { return !window.isOpen(); }, kSettle);
}

void WxWorld::chooseMenuItem(platform::IWindow& window, const platform::Menu& menu,
                             const platform::MenuItem& item) {
    // Throws out_of_range in three cases: the window is not a wxFrame, it has no menu bar, or no
    // item matches. The menu's caption is matched with its access-key marker, as the adapter
    // builds it.
    auto* frame = wxDynamicCast(&topLevelOf(window), wxFrame);
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    const int id =
        bar ? bar->FindMenuItem(wx::toWx(wx::menuTitleWithAccessKey(menu.caption)), wx::toWx(item.caption))
            : wxNOT_FOUND;
    if (id == wxNOT_FOUND) {
        throw std::out_of_range("no menu item " + menu.caption + " / " + item.caption);
    }
    wxCommandEvent event(wxEVT_MENU, id);
    deliver(*frame, event);
}

void WxWorld::moveMouseOverSurface(platform::IWindow& window) {
    // The surface is found by its window name, and the move lands at (1,1) inside it.
    wxWindow* surface = topLevelOf(window).FindWindow(wxS("surface"));
    if (!surface) {
        throw std::logic_error("the window has no surface");
    }
    wxMouseEvent event(wxEVT_MOTION);
    event.SetPosition(wxPoint(1, 1));
    deliver(*surface, event);
}

void WxWorld::clickLabel(platform::ILabel& label) {
    // Only the release is sent, so handlers that act on the button going up see the click.
    wxMouseEvent event(wxEVT_LEFT_UP);
    event.SetPosition(wxPoint(1, 1));
    deliver(*static_cast<wx::WxLabel&>(label).widget(), event);
}

void WxWorld::clickButton(platform::IButton& button) {
    wxButton* widget = static_cast<wx::WxButton&>(button).widget();
    // Carries the button's own id, as a real click's command event does.
    wxCommandEvent event(wxEVT_BUTTON, widget->GetId());
    deliver(*widget, event);
}

void WxWorld::clickPicture(platform::IPicture& picture) {
    wxMouseEvent event(wxEVT_LEFT_UP);
    event.SetPosition(wxPoint(1, 1));
    deliver(*static_cast<wx::WxPicture&>(picture).widget(), event);
}

void WxWorld::movePointerOnto(platform::IPicture& picture) {
    wxMouseEvent event(wxEVT_ENTER_WINDOW);
    deliver(*static_cast<wx::WxPicture&>(picture).widget(), event);
}

platform::IDocument* WxWorld::loadPage(const Page& page) {
    static int pages = 0;
    // The process id and a counter shared by every world in the process make each page's file name
    // new, e.g. sorvane-contract-4711-3.html.
    pageFile_ = std::filesystem::temp_directory_path() /
                ("sorvane-contract-" + std::to_string(getpid()) + "-" + std::to_string(++pages) + ".html");
    std::ofstream(pageFile_, std::ios::binary) << pageHtml(page);
    auto& browser = mainWindow().addBrowser("WebBrowser1", {0, 600, 14985, 7000});
    bool loaded = false;
    const std::string url = "file://" + pageFile_.string();
    // The view may first report its empty start page.
    browser.onDocumentComplete(
        [&](bool topLevel, const std::string& done) { loaded = loaded || (topLevel && done == url); });
    browser.navigate(url);
    // A web process starting on a loaded machine takes its time.
    if (!runUntil([&] { return loaded; }, 60'000)) {
        return nullptr;
    }
    // Drops the handler, which refers to this call's local flag.
    browser.onDocumentComplete(nullptr);
    return browser.document();
}

} // namespace sorvane::contract
