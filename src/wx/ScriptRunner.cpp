#include "wx/ScriptRunner.h"

#include "pagescript/PageAnswer.h"
#include "wx/EventPump.h"
#include "wx/InputHold.h"
#include "wx/TickHold.h"
#include "wx/WxText.h"

#include <wx/log.h>

#include <glib.h>

namespace sorvane::wx {

ScriptRunner::ScriptRunner(wxWebView& view, std::shared_ptr<const WindowLife> life)
    : view_(&view), life_(std::move(life)) {
    view.Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, gate_.wrap([this](wxWebViewEvent& event) {
        const auto id = reinterpret_cast<std::uintptr_t>(event.GetClientData());
        if (stuck_ == id) {
            stuck_.reset(); // the engine is answering again
        }
        const auto slot = waiting_.find(id);
        if (slot == waiting_.end()) {
            event.Skip(); // not ours, or given up on
            return;
        }
        // The engine reports a script it could not run (or whose error
        // escaped it) as an error; a gone web process also ends here.
        if (event.IsError()) {
            slot->second = platform::PageRead<std::string>(engineGone_ ? platform::ReadFailure::EngineGone
                                                                       : platform::ReadFailure::ScriptError);
        } else if (const wxString& text = event.GetString(); text.length() > pagescript::kMaxAnswerBytes) {
            // Each character is at least one byte of the answer: refused
            // before its bytes are copied out.
            slot->second = platform::PageRead<std::string>(platform::ReadFailure::TooLarge);
        } else {
            slot->second = platform::PageRead<std::string>(toUtf8(text));
        }
    }));
}

platform::PageRead<std::string> ScriptRunner::run(const std::string& script) {
    wxWebView* view = view_.get();
    if (!view || (life_ && !life_->open) || engineGone_) {
        return platform::ReadFailure::EngineGone;
    }
    if (stuck_) {
        return platform::ReadFailure::TimedOut;
    }
    // A failing script makes the toolkit log a warning, which would open a
    // modal box; the program keeps no log.
    wxLogNull noLogBox;
    // For the logic the read is one step: no timer tick and no user command
    // runs in the middle of it.
    const TickHold holdTicks;
    const InputHold holdInput;

    const std::string startUrl = toUtf8(view->GetCurrentURL());
    const std::uint64_t startDocument = document_;
    const std::uintptr_t id = ++nextId_;
    waiting_.emplace(id, std::nullopt);
    // The toolkit carries a script's tag as client data, a pointer; the tag
    // is only compared, never dereferenced.
    view->RunScriptAsync(toWx(script), reinterpret_cast<void*>(id)); // NOLINT(performance-no-int-to-ptr)

    const auto alive = gate_.watch();
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    for (;;) {
        if (alive.expired()) {
            return platform::ReadFailure::EngineGone;
        }
        const auto slot = waiting_.find(id);
        if (slot->second) {
            platform::PageRead<std::string> answer = std::move(*slot->second);
            waiting_.erase(slot);
            // An answer from a page that navigated meanwhile may belong to
            // either page; a reload keeps the address but not the document.
            if (!view_.get() || document_ != startDocument || toUtf8(view_->GetCurrentURL()) != startUrl) {
                return platform::ReadFailure::PageChanged;
            }
            return answer;
        }
        // A window that closes ends the wait: the logic is on its way out.
        if (!view_.get() || (life_ && !life_->open) || engineGone_) {
            waiting_.erase(slot);
            return platform::ReadFailure::EngineGone;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            waiting_.erase(slot);
            stuck_ = id;
            return platform::ReadFailure::TimedOut;
        }
        if (!dispatchReadyEvents()) {
            g_usleep(1000);
        }
    }
}

} // namespace sorvane::wx
