// The embedded browser of the fake platform. Navigation only records the
// call (and runs the test's navigation hook); the page "loads" when the test
// says so with completeDocument(), which is when the logic's document
// handler runs, exactly as the test orders it.
#pragma once

#include "fake/FakeControls.h"
#include "fake/FakeDocument.h"
#include "platform/Browser.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sorvane::fake {

struct BrowserCall {
    std::string kind; // "navigate", "navigate2" or "refresh"
    std::string url;  // empty for "refresh"
    friend bool operator==(const BrowserCall&, const BrowserCall&) = default;
};

class FakeBrowser final : public FakeControlBase<platform::IBrowser> {
public:
    FakeBrowser(std::string name, EventLog& log, const platform::Rect& r)
        : FakeControlBase(std::move(name), log, r), log_(log) {}

    void navigate(const std::string& url) override { record("navigate", url); }
    void navigate2(const std::string& url) override { record("navigate2", url); }
    void refresh() override { record("refresh", ""); }
    std::string locationUrl() const override { return location_; }
    platform::IDocument* document() override { return document_.get(); }
    void setSilent(bool silent) override {
        silent_ = silent;
        logEvent("setSilent", silent ? "true" : "false");
    }
    bool silent() const override { return silent_; }

    void onDocumentComplete(std::function<void(bool, const std::string&)> h) override {
        onComplete_ = std::move(h);
    }
    void onDownloadBegin(std::function<void()> h) override { onDownloadBegin_ = std::move(h); }
    void onDownloadComplete(std::function<void()> h) override { onDownloadComplete_ = std::move(h); }

    // What the logic asked for, in order.
    const std::vector<BrowserCall>& calls() const { return calls_; }
    // The url of the last navigate or navigate2, empty if none.
    std::string lastNavigatedUrl() const;
    // Runs after each navigate, navigate2 or refresh is recorded, e.g. to
    // load a page or to post its completion for later.
    void onNavigate(std::function<void(const BrowserCall&)> hook) { navigateHook_ = std::move(hook); }

    void setLocationUrl(std::string url) { location_ = std::move(url); }
    // Replaces the document with a fresh, empty one and returns it.
    FakeDocument& loadDocument();
    // The current document; throws std::logic_error when there is none.
    FakeDocument& doc();
    // How a slow read of its documents passes time (see FakeDocument).
    void setReadClock(std::function<void(long long)> passTime) { readClock_ = std::move(passTime); }
    // Leaves the browser without a document (document() gives nullptr).
    void unloadDocument() { document_.reset(); }

    // The page's events. A completed top-level document also becomes the
    // browser's location; a frame's does not.
    void completeDocument(bool topLevel, const std::string& url);
    void fireDownloadBegin();
    void fireDownloadComplete();

private:
    void record(const char* kind, const std::string& url);

    EventLog& log_;
    std::vector<BrowserCall> calls_;
    std::string location_;
    std::unique_ptr<FakeDocument> document_;
    bool silent_ = false;
    std::function<void(bool, const std::string&)> onComplete_;
    std::function<void()> onDownloadBegin_;
    std::function<void()> onDownloadComplete_;
    std::function<void(const BrowserCall&)> navigateHook_;
    std::function<void(long long)> readClock_;
};

} // namespace sorvane::fake
