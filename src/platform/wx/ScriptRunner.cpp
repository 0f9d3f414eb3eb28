#include "platform/wx/ScriptRunner.h"

#include "platform/wx/EventPump.h"
#include "platform/wx/TickHold.h"
#include "platform/wx/WxText.h"

#include <wx/log.h>

#include <glib.h>

namespace sorvane::platform::wx {

ScriptRunner::ScriptRunner(wxWebView& view, std::shared_ptr<const WindowLife> life)
    : view_(&view), life_(std::move(life)) {
    view.Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, gate_.wrap([this](wxWebViewEvent& event) {
        const auto id = reinterpret_cast<std::uintptr_t>(event.GetClientData());
        const auto slot = waiting_.find(id);
        if (slot == waiting_.end()) {
            event.Skip(); // not ours, or given up on
            return;
        }
        // An error of the toolkit (the script did not even run) leaves the
        // slot answered but empty-handed.
        slot->second = event.IsError() ? std::string() : toUtf8(event.GetString());
    }));
}

std::optional<std::string> ScriptRunner::run(const std::string& script) {
    wxWebView* view = view_.get();
    if (!view || (life_ && !life_->open)) {
        return std::nullopt;
    }
    // A failing script makes the toolkit log a warning, which would open a
    // modal box; the program keeps no log.
    wxLogNull noLogBox;
    // For the logic the read is one step: no timer ticks in the middle of it.
    const TickHold hold;

    const std::uintptr_t id = ++nextId_;
    waiting_.emplace(id, std::nullopt);
    // The reply names the script by this opaque, pointer-sized number.
    view->RunScriptAsync(toWx(script), reinterpret_cast<void*>(id)); // NOLINT(performance-no-int-to-ptr)

    const auto alive = gate_.watch();
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    for (;;) {
        if (alive.expired()) {
            return std::nullopt;
        }
        const auto slot = waiting_.find(id);
        if (slot->second) {
            std::optional<std::string> answer = std::move(slot->second);
            waiting_.erase(slot);
            return answer;
        }
        // A window that closes ends the wait: the logic is on its way out.
        if (!view_.get() || (life_ && !life_->open) || std::chrono::steady_clock::now() >= deadline) {
            waiting_.erase(slot);
            return std::nullopt;
        }
        if (!dispatchReadyEvents()) {
            g_usleep(1000);
        }
    }
}

} // namespace sorvane::platform::wx
