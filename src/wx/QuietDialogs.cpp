#include "wx/QuietDialogs.h"

#include <webkit2/webkit2.h>

namespace sorvane::wx {

namespace {

using SilentFlag = std::shared_ptr<const bool>;

gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data) {
    const SilentFlag& silent = *static_cast<SilentFlag*>(data);
    if (!*silent) {
        return FALSE; // the web view shows its own dialog
    }
    switch (webkit_script_dialog_get_dialog_type(dialog)) {
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
        webkit_script_dialog_confirm_set_confirmed(dialog, FALSE);
        break;
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
        // The program navigates on its own (back to the group page); a page
        // must not be able to hold it.
        webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
        break;
    case WEBKIT_SCRIPT_DIALOG_ALERT:
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
        break;
    }
    return TRUE;
}

gboolean onPrint(WebKitWebView*, WebKitPrintOperation*, gpointer data) {
    const SilentFlag& silent = *static_cast<SilentFlag*>(data);
    return *silent ? TRUE : FALSE;
}

void releaseFlag(gpointer data, GClosure*) {
    delete static_cast<SilentFlag*>(data);
}

} // namespace

void installQuietDialogs(WebKitWebView* view, std::shared_ptr<const bool> silent) {
    if (!view) {
        return;
    }
    g_signal_connect_data(view, "script-dialog", G_CALLBACK(onScriptDialog), new SilentFlag(silent),
                          releaseFlag, GConnectFlags(0));
    g_signal_connect_data(view, "print", G_CALLBACK(onPrint), new SilentFlag(std::move(silent)), releaseFlag,
                          GConnectFlags(0));
}

} // namespace sorvane::wx
