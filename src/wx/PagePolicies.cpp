#include "wx/PagePolicies.h"

#include <webkit2/webkit2.h>

namespace sorvane::wx {

namespace {

gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                        gpointer) {
    switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
        webkit_policy_decision_ignore(decision);
        return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
        // What the view cannot show it would otherwise offer to save.
        if (!webkit_response_policy_decision_is_mime_type_supported(
                WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        return FALSE;
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
        return FALSE;
    }
    return FALSE;
}

GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) {
    return nullptr; // no second window
}

void onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
    webkit_download_cancel(download);
}

bool leavesTheProgram(WebKitContextMenuAction action) {
    switch (action) {
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK:
        return true;
    default:
        return false;
    }
}

gboolean onContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*, gpointer) {
    GList* doomed = nullptr;
    for (GList* item = webkit_context_menu_get_items(menu); item; item = item->next) {
        auto* entry = WEBKIT_CONTEXT_MENU_ITEM(item->data);
        if (leavesTheProgram(webkit_context_menu_item_get_stock_action(entry))) {
            doomed = g_list_prepend(doomed, entry);
        }
    }
    for (GList* item = doomed; item; item = item->next) {
        webkit_context_menu_remove(menu, WEBKIT_CONTEXT_MENU_ITEM(item->data));
    }
    g_list_free(doomed);
    return FALSE; // show what is left
}

gboolean onPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
    webkit_permission_request_deny(request);
    return TRUE;
}

void onWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
}

// WebKitGTK 2.50 aborts the whole program when a new page is made for a
// window.open (or a document.open with three arguments, which is the same
// call) from a click: an empty window-features value in its new-page path.
// The "create" handler above refuses every new page, and the toolkit's own
// handler, which would hand the engine the same view again, is removed
// first. As a second line, in every frame (a frame made by a script gets
// this too, before the script can reach it) and before the page's own
// scripts, both calls become ones that open nothing, and the page cannot put
// the old ones back. document.open with fewer arguments still rewrites the
// document, as pages expect.
constexpr const char* kNoWindowOpen = R"JS((function () {
  var pin = function (owner, name, value) {
    try {
      Object.defineProperty(owner, name, {value: value, writable: false, configurable: false});
    } catch (e) {
      try { owner[name] = value; } catch (e2) { /* nothing more to do */ }
    }
  };
  pin(window, 'open', function () { return null; });
  var documentOpen = Document.prototype.open;
  pin(Document.prototype, 'open', function () {
    if (arguments.length >= 3) {
      return null;
    }
    return documentOpen.apply(this, arguments);
  });
})();)JS";

// Removes every handler of view's "create" signal connected so far: the web
// view of the toolkit connects one when it makes the view.
void disconnectOtherCreateHandlers(WebKitWebView* view) {
    const guint create = g_signal_lookup("create", WEBKIT_TYPE_WEB_VIEW);
    g_signal_handlers_disconnect_matched(view, G_SIGNAL_MATCH_ID, create, 0, nullptr, nullptr, nullptr);
}

void releaseCallback(gpointer data, GClosure*) {
    delete static_cast<std::function<void()>*>(data);
}

} // namespace

void installPagePolicies(WebKitWebView* view, std::function<void()> onEngineGone) {
    if (!view) {
        return;
    }
    g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), nullptr);
    disconnectOtherCreateHandlers(view);
    g_signal_connect(view, "create", G_CALLBACK(onCreate), nullptr);
    g_signal_connect(view, "context-menu", G_CALLBACK(onContextMenu), nullptr);
    g_signal_connect(view, "permission-request", G_CALLBACK(onPermissionRequest), nullptr);
    g_signal_connect_data(view, "web-process-terminated", G_CALLBACK(onWebProcessTerminated),
                          new std::function<void()>(std::move(onEngineGone)), releaseCallback,
                          GConnectFlags(0));
    g_signal_connect(webkit_web_view_get_context(view), "download-started", G_CALLBACK(onDownloadStarted),
                     nullptr);

    WebKitUserScript* noWindowOpen =
        webkit_user_script_new(kNoWindowOpen, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), noWindowOpen);
    webkit_user_script_unref(noWindowOpen);

    WebKitSettings* settings = webkit_web_view_get_settings(view);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
}

} // namespace sorvane::wx
