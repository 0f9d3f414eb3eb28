#pragma once

#include "wx/ScriptRunner.h"
#include "wx/WxControl.h"
#include "wx/WxDocument.h"

#include <wx/webview.h>

#include <functional>
#include <memory>

namespace sorvane::wx {

// The embedded browser on the web engine of the toolkit's web view.
//
// Events: a full page load reports download begin (navigation starts),
// download complete and document complete (the top-level page has loaded);
// a failed load reports download complete. Frames inside the page report
// nothing of their own. A change of only the address's "#" part reports the
// download begin alone.
class WxBrowser final : public WxControl<platform::IBrowser, wxWebView> {
public:
    WxBrowser(wxWindow& parent, const std::string& name, const platform::Rect& r,
              const std::shared_ptr<const WindowLife>& life);

    void navigate(const std::string& url) override;
    void navigate2(const std::string& url) override;
    void refresh() override;
    std::string locationUrl() const override;
    platform::IDocument* document() override;
    void setSilent(bool silent) override { *silent_ = silent; }
    bool silent() const override { return *silent_; }

    void onDocumentComplete(std::function<void(bool, const std::string&)> h) override {
        onDocumentComplete_ = std::move(h);
    }
    void onDownloadBegin(std::function<void()> h) override { onDownloadBegin_ = std::move(h); }
    void onDownloadComplete(std::function<void()> h) override { onDownloadComplete_ = std::move(h); }

private:
    static wxWebView* createView(wxWindow& parent, const std::string& name, const platform::Rect& r);

    std::shared_ptr<const WindowLife> life_;
    std::shared_ptr<bool> silent_ = std::make_shared<bool>(false);
    ScriptRunner runner_;
    WxDocument document_;
    std::function<void(bool, const std::string&)> onDocumentComplete_;
    std::function<void()> onDownloadBegin_;
    std::function<void()> onDownloadComplete_;
};

} // namespace sorvane::wx
