#pragma once

#include "platform/Ui.h"

#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace sorvane::platform::wx {

// The user-interface services on wxWidgets (GTK). The first frame created is
// the main window: dialogs belong to it and message boxes are modal for it.
class WxUi final : public IUi {
public:
    std::unique_ptr<IWindow> createWindow(const WindowLook& look) override;
    std::unique_ptr<ITimer> createTimer(int intervalMs, bool enabled) override;
    MessageAnswer messageBox(const std::string& text, const std::string& caption,
                             MessageButtons buttons) override;
    void beep() override;
    GroupChoiceAnswer chooseGroups(const GroupChoiceRequest& request) override;
    void pumpEvents() override;
    void waitForEvents() override;

private:
    wxTopLevelWindow* mainWindow() const;

    wxWeakRef<wxTopLevelWindow> main_;
};

} // namespace sorvane::platform::wx
