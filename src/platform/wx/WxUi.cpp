/*
 * Creates windows and timers and shows modal boxes for the logic. The first non-dialog window
 * created while no main window is alive becomes the main window, held by a weak reference so a
 * deleted one reads as none. Dialogs are created as children of it, and message boxes and the
 * group choice take it as parent only while it is shown.
 */
#include "platform/wx/WxUi.h"

#include "platform/wx/EventPump.h"
#include "platform/wx/MessageText.h"
#include "platform/wx/WxGroupChoiceDialog.h"
#include "platform/wx/WxText.h"
#include "platform/wx/WxTimer.h"
#include "platform/wx/WxWindow.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace sorvane::platform::wx {

std::unique_ptr<IWindow> WxUi::createWindow(const WindowLook& look) {
    // A dialog made while no main window is alive gets no parent.
    auto window = std::make_unique<WxWindow>(look, look.dialog ? mainWindow() : nullptr);
    if (!look.dialog && !mainWindow()) {
        main_ = window->topLevel();
    }
    return window;
}

std::unique_ptr<ITimer> WxUi::createTimer(int intervalMs, bool enabled) {
    return std::make_unique<WxTimer>(intervalMs, enabled);
}

wxTopLevelWindow* WxUi::mainWindow() const {
    wxTopLevelWindow* window = main_.get();
    return (window && !window->IsBeingDeleted()) ? window : nullptr;
}

MessageAnswer WxUi::messageBox(const std::string& text, const std::string& caption, MessageButtons buttons) {
    wxTopLevelWindow* parent = mainWindow();
    // A hidden main window is not used as parent; the box then stands alone.
    if (parent && !parent->IsShown()) {
        parent = nullptr;
    }
    const long style = (buttons == MessageButtons::YesNo ? wxYES_NO : wxOK) | wxICON_NONE | wxCENTRE;
    wxMessageDialog box(parent, toWx(messageLineBreaks(text)), toWx(caption), style);
    // The program speaks Chinese whatever the desktop's language is.
    if (buttons == MessageButtons::YesNo) {
        box.SetYesNoLabels(toWx("是(&Y)"), toWx("否(&N)"));
    } else {
        box.SetOKLabel(toWx("确定"));
    }
    const int answer = box.ShowModal();
    if (buttons == MessageButtons::YesNo) {
        // Any answer but Yes, including closing the box, reads as No.
        return answer == wxID_YES ? MessageAnswer::Yes : MessageAnswer::No;
    }
    return MessageAnswer::Ok;
}

GroupChoiceAnswer WxUi::chooseGroups(const GroupChoiceRequest& request) {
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

} // namespace sorvane::platform::wx
