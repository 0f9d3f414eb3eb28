#pragma once

namespace sorvane::platform::wx {

// The desktop ends a session by signalling its programs (SIGTERM, SIGHUP);
// an interrupt from a terminal is the same wish. Each of them closes the
// program's windows the ordinary way, so that their close handlers run.
void closeWindowsOnSessionEnd();

} // namespace sorvane::platform::wx
