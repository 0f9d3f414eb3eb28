#pragma once

#include <functional>

namespace sorvane::wx {

// The desktop ends a session by signalling its programs (SIGTERM, SIGHUP) or,
// where a session manager runs, by telling the toolkit (wx's end-of-session
// event); an interrupt from a terminal is the same wish. Each of them closes
// the program's windows the ordinary way, so that their close handlers run;
// an open message box is answered first as if its window had been closed.
// Call it once the application object exists.
void closeWindowsOnSessionEnd();

// When the display connection is lost (the X server went away, the session
// ended under the program), no window can be closed any more and the toolkit
// would end the process at once. closingSequence runs first instead, on the
// user-interface thread; it must touch no widget. The process then ends.
void runOnDisplayLost(std::function<void()> closingSequence);

} // namespace sorvane::wx
