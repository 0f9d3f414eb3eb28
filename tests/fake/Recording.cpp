/*
 * Records message boxes, event pumps and shell requests for tests that have no windows. Yes/No
 * answers come from a queue, and each pump or open may run a hook set by the test.
 */
#include "fake/Recording.h"

namespace sorvane::fake {

platform::MessageAnswer RecordingUi::messageBox(const std::string& text, const std::string& caption,
                                                platform::MessageButtons buttons) {
    if (recordMessages) {
        messages.push_back({text, caption, buttons});
    }
    // An OK box never takes from the queue, so queued answers line up with the Yes/No boxes alone.
    if (buttons == platform::MessageButtons::Ok) {
        return platform::MessageAnswer::Ok;
    }
    if (answers.empty()) {
        return unqueuedAnswer;
    }
    platform::MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingUi::pumpEvents() {
    ++pumps;
    if (onPump) {
        onPump();
    }
}

bool RecordingShell::open(const std::string& target, platform::ShowCommand show) {
    opened.push_back(target);
    openShows.push_back(show);
    if (onOpen) {
        onOpen(target);
    }
    return true;
}

bool RecordingShell::start(const std::vector<std::string>&, platform::ShowCommand) {
    ++starts;
    return true;
}

} // namespace sorvane::fake
