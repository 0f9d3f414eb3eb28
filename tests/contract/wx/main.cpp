// Starts the toolkit as the program does, then runs the suites. Without a
// display every suite skips and says so.
#include "contract/wx/WxWorld.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The plain input method on every desktop, so that a key put in the queue
    // reaches the entry as a typed character and nothing waits on a daemon.
    setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1);
    wxApp::SetInstance(new wxApp());
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    const bool started = wxEntryStart(wxArgc, wxArgv);
    sorvane::contract::WxWorld::setReady(started && wxTheApp->CallOnInit());
    const int result = RUN_ALL_TESTS();
    if (started) {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
    return result;
}
