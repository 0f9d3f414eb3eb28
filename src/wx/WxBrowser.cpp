/*
 * Builds the embedded browser on the toolkit's web view and turns the view's navigation events
 * into the interface's download-begin, download-complete and document-complete handlers. The
 * constructor prepares the web data folder, creates the view, then sets up cookie storage, quiet
 * dialogs and page policies on the native engine view. It also tells the ScriptRunner when a
 * document is replaced, a page has loaded or the engine is gone. WxDocument reads go through that
 * same runner. Navigation, reload and document access do nothing while life_ reports the window
 * closed.
 */
#include "wx/WxBrowser.h"

#include "wx/PagePolicies.h"
#include "wx/QuietDialogs.h"
#include "wx/WebDataStore.h"

#include <webkit2/webkit2.h>

namespace sorvane::wx {

wxWebView* WxBrowser::createView(wxWindow& parent, const std::string& name, const platform::Rect& r) {
    // Runs before wxWebView::New because the engine writes local storage into that folder as soon
    // as a page uses it. Its result is ignored, so the view is created even if the folder could
    // not be made.
    prepareWebDataFolder();
    return wxWebView::New(&parent, wxID_ANY, wxWebViewDefaultURLStr, toPixelPoint(parent, r.left, r.top),
                          toPixelSize(parent, r.width, r.height), wxWebViewBackendDefault, 0, toWx(name));
}

WxBrowser::WxBrowser(wxWindow& parent, const std::string& name, const platform::Rect& r,
                     const std::shared_ptr<const WindowLife>& life)
    : WxControl(createView(parent, name, r), r, life), life_(life), runner_(*widget(), life),
      document_(runner_) {
    wxWebView* view = widget();
    auto* native = static_cast<WebKitWebView*>(view->GetNativeBackend());
    persistCookies(native);
    installQuietDialogs(native, silent_);
    const auto alive = gate_.watch();
    // The callback captures a watch of the gate, so runner_ is reached only while that watch has
    // not expired.
    installPagePolicies(native, [this, alive] {
        if (!alive.expired()) {
            runner_.engineGone();
        }
    });

    view->Bind(wxEVT_WEBVIEW_NAVIGATING, gate_.wrap([this](wxWebViewEvent& event) {
        event.Skip();
        callHandler(onDownloadBegin_);
    }));
    // Committed: the view now shows a new document (a change of the "#"
    // part alone fires no such event).
    view->Bind(wxEVT_WEBVIEW_NAVIGATED, gate_.wrap([this](wxWebViewEvent& event) {
        event.Skip();
        runner_.documentReplaced();
    }));
    view->Bind(wxEVT_WEBVIEW_LOADED, gate_.wrap([this](wxWebViewEvent& event) {
        event.Skip();
        runner_.pageLoaded(); // a new web process, if the last one had gone
        std::string url = toUtf8(event.GetURL());
        // When the load event carries no URL, the view's current address is reported instead.
        if (url.empty()) {
            url = locationUrl();
        }
        const auto alive = gate_.watch();
        callHandler(onDownloadComplete_);
        // Running the download-complete handler may expire the watch, and then the document
        // handler is skipped. The handler is copied before the call so that reassigning
        // onDocumentComplete_ inside it cannot destroy the function that is running.
        if (!alive.expired() && onDocumentComplete_) {
            const auto handler = onDocumentComplete_;
            handler(true, url);
        }
    }));
    view->Bind(wxEVT_WEBVIEW_ERROR, gate_.wrap([this](wxWebViewEvent& event) {
        event.Skip();
        callHandler(onDownloadComplete_);
    }));
}

void WxBrowser::navigate(const std::string& url) {
    if (wxWebView* view = widget(); view && life_->open) {
        view->LoadURL(toWx(url));
    }
}

void WxBrowser::navigate2(const std::string& url) {
    navigate(url);
}

void WxBrowser::refresh() {
    if (wxWebView* view = widget(); view && life_->open) {
        view->Reload();
    }
}

std::string WxBrowser::locationUrl() const {
    if (const wxWebView* view = widget()) {
        return toUtf8(view->GetCurrentURL());
    }
    return std::string();
}

platform::IDocument* WxBrowser::document() {
    const wxWebView* view = widget();
    // Returns nullptr with no widget, a closed window, or no page yet (an empty current URL).
    // Otherwise it returns the one WxDocument member.
    if (!view || !life_->open || view->GetCurrentURL().empty()) {
        return nullptr;
    }
    return &document_;
}

} // namespace sorvane::wx
