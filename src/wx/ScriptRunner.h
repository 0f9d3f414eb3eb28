#pragma once

#include "platform/PageRead.h"
#include "wx/EventGate.h"

#include <wx/weakref.h>
#include <wx/webview.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace sorvane::wx {

// Runs a script in the web view and waits for its own answer.
//
// Each call is tagged with its own id and waits for exactly that id, so
// nested or interleaved calls never see each other's answers. The wait lets
// the engine's events, paint and resize run and sleeps about a millisecond
// between rounds, instead of spinning; timer ticks (TickHold) and the user's
// input (InputHold) are held back meanwhile and run right after it. An
// answer that comes after its caller gave up is dropped.
class ScriptRunner {
public:
    ScriptRunner(wxWebView& view, std::shared_ptr<const WindowLife> life);
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // The script's raw answer text, or why there is none: TimedOut, the
    // script did not run (ScriptError), the page navigated meanwhile
    // (PageChanged), the web process or the view is gone or the window
    // closed (EngineGone). Reading the answer is the core's work.
    platform::PageRead<std::string> run(const std::string& script);

    // The web process ended (crash, out of memory): every read fails with
    // EngineGone until a page loads again.
    void engineGone() { engineGone_ = true; }
    // The view committed a new document (a navigation, also a reload at the
    // same address): a read that began on the old one fails as PageChanged,
    // whatever the address says.
    void documentReplaced() { ++document_; }
    // A page finished loading: the engine answers again.
    void pageLoaded() {
        engineGone_ = false;
        stuck_.reset();
    }

    // How long a read waits. The tables read of a 3000 x 9 page took 53 ms
    // at best, 94 ms in the median and 2.6 s at worst on this machine with
    // both cores loaded (load average 8); 15 s is well above that, and short
    // enough that a page that never answers is given up while the user
    // still waits for it.
    static constexpr std::chrono::seconds kTimeout{15};

private:
    wxWeakRef<wxWebView> view_;
    std::shared_ptr<const WindowLife> life_;
    // Each waiting read's answer (or failure) once it has come.
    std::map<std::uintptr_t, std::optional<platform::PageRead<std::string>>> waiting_;
    std::uintptr_t nextId_ = 0;
    // The id of a read that timed out and whose answer has not come: the
    // engine runs scripts one after the other, so until it answers, a new
    // read would only wait out its own time-out too.
    std::optional<std::uintptr_t> stuck_;
    bool engineGone_ = false;
    // Counts the documents the view has shown: the token of the current one.
    std::uint64_t document_ = 0;
    EventGate gate_{nullptr};
};

} // namespace sorvane::wx
