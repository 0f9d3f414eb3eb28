/*
 * Provides the UI services on wxWidgets. The first non-dialog window created becomes the main
 * window, held through a weak reference. Dialogs are created with it as owner. Message boxes and
 * group choices take it as parent only while it exists, is not being deleted and is shown. Timers
 * and event pumping are handed to WxTimer and the event pump functions.
 */
#include "wx/WxUi.h"

#include "wx/EventPump.h"
#include "wx/MessageText.h"
#include "wx/WxGroupChoiceDialog.h"
#include "wx/WxText.h"
#include "wx/WxTimer.h"
#include "wx/WxWindow.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace sorvane::wx {

std::unique_ptr<platform::IWindow> WxUi::createWindow(const platform::WindowLook& look) {
    auto window = std::make_unique<WxWindow>(look, look.dialog ? mainWindow() : nullptr);
    // A later frame does not replace a living main window, but a frame created after the main
    // window is gone or being deleted becomes the new main window.
    if (!look.dialog && !mainWindow()) {
        main_ = window->topLevel();
    }
    return window;
}

std::unique_ptr<platform::ITimer> WxUi::createTimer(int intervalMs, bool enabled) {
    return std::make_unique<WxTimer>(intervalMs, enabled);
}

wxTopLevelWindow* WxUi::mainWindow() const {
    wxTopLevelWindow* window = main_.get();
    return (window && !window->IsBeingDeleted()) ? window : nullptr;
}

platform::MessageAnswer WxUi::messageBox(const std::string& text, const std::string& caption,
                                         platform::MessageButtons buttons) {
    wxTopLevelWindow* parent = mainWindow();
    // A hidden main window is not used as parent.
    if (parent && !parent->IsShown()) {
        parent = nullptr;
    }
    const long style =
        (buttons == platform::MessageButtons::YesNo ? wxYES_NO : wxOK) | wxICON_NONE | wxCENTRE;
    wxMessageDialog box(parent, toWx(messageLineBreaks(text)), toWx(caption), style);
    // The program speaks Chinese whatever the desktop's language is.
    if (buttons == platform::MessageButtons::YesNo) {
        box.SetYesNoLabels(toWx("是(&Y)"), toWx("否(&N)"));
    } else {
        box.SetOKLabel(toWx("确定"));
    }
    const int answer = box.ShowModal();
    if (buttons == platform::MessageButtons::YesNo) {
        // Any answer other than Yes, such as closing the box, counts as No.
        return answer == wxID_YES ? platform::MessageAnswer::Yes : platform::MessageAnswer::No;
    }
    return platform::MessageAnswer::Ok;
}

platform::GroupChoiceAnswer WxUi::chooseGroups(const platform::GroupChoiceRequest& request) {
    wxTopLevelWindow* parent = mainWindow();
    if (parent && !parent->IsShown()) {
        parent = nullptr;
    }
    return ShowGroupChoiceDialog(parent, request);
}

void WxUi::beep() {
    wxBell();
}

void WxUi::pumpEvents() {
    pumpPendingEvents();
}

void WxUi::waitForEvents() {
    waitForAnyEvent();
}

} // namespace sorvane::wx
