/*
 * Implements the fake browser's recording and events: each navigation request is stored and logged
 * before the test's hook runs, documents are made on demand with the browser's read clock, and
 * completion events update the location and call the logic's handler.
 */
#include "fake/FakeBrowser.h"

#include <stdexcept>

namespace sorvane::fake {

void FakeBrowser::record(const char* kind, const std::string& url) {
    calls_.push_back({kind, url});
    logEvent(kind, url);
    if (navigateHook_) {
        // Calls a copy so the hook may replace itself through onNavigate while it runs.
        auto hook = navigateHook_;
        hook(calls_.back());
    }
}

std::string FakeBrowser::lastNavigatedUrl() const {
    for (auto call = calls_.rbegin(); call != calls_.rend(); ++call) {
        // Refresh calls carry an empty url, so they are skipped to reach the last real navigation.
        if (call->kind != "refresh")
            return call->url;
    }
    return {};
}

FakeDocument& FakeBrowser::loadDocument() {
    document_ = std::make_unique<FakeDocument>(log_);
    document_->setReadClock(readClock_);
    return *document_;
}

FakeDocument& FakeBrowser::doc() {
    if (!document_)
        throw std::logic_error(name() + ": no document loaded");
    return *document_;
}

void FakeBrowser::completeDocument(bool topLevel, const std::string& url) {
    if (topLevel)
        location_ = url;
    logEvent("documentComplete", (topLevel ? "top " : "frame ") + url);
    if (onComplete_) {
        auto handler = onComplete_;
        handler(topLevel, url);
    }
}

void FakeBrowser::fireDownloadBegin() {
    logEvent("downloadBegin");
    run(onDownloadBegin_);
}

void FakeBrowser::fireDownloadComplete() {
    logEvent("downloadComplete");
    run(onDownloadComplete_);
}

} // namespace sorvane::fake
