#pragma once

#include "platform/wx/EventGate.h"

#include <wx/weakref.h>
#include <wx/webview.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace sorvane::platform::wx {

// Runs a script in the web view and waits for its own answer.
//
// Each call is tagged with its own id and waits for exactly that id, so
// nested or interleaved calls (a timer tick that reads the page while another
// read waits) never see each other's answers. The wait lets events run and
// sleeps about a millisecond between rounds, instead of spinning; timer
// ticks are held back meanwhile (TickHold), input and page events are not.
// An answer that comes after its caller gave up is dropped.
class ScriptRunner {
public:
    ScriptRunner(wxWebView& view, std::shared_ptr<const WindowLife> life);
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // The script's completion value as text; nothing when the script failed,
    // the view went away, the window closed or no answer came in time.
    std::optional<std::string> run(const std::string& script);

    // Long enough for a page still busy laying out 50,000 rows; the window
    // stays usable meanwhile, and closing it ends the wait.
    static constexpr std::chrono::seconds kTimeout{120};

private:
    wxWeakRef<wxWebView> view_;
    std::shared_ptr<const WindowLife> life_;
    std::map<std::uintptr_t, std::optional<std::string>> waiting_;
    std::uintptr_t nextId_ = 0;
    EventGate gate_{nullptr};
};

} // namespace sorvane::platform::wx
