#pragma once

#include "platform/Ui.h"

#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace sorvane::wx {

// The user-interface services on wxWidgets (GTK). The first frame created is
// the main window: dialogs belong to it and message boxes are modal for it.
class WxUi final : public platform::IUi {
public:
    std::unique_ptr<platform::IWindow> createWindow(const platform::WindowLook& look) override;
    std::unique_ptr<platform::ITimer> createTimer(int intervalMs, bool enabled) override;
    platform::MessageAnswer messageBox(const std::string& text, const std::string& caption,
                                       platform::MessageButtons buttons) override;
    void beep() override;
    platform::GroupChoiceAnswer chooseGroups(const platform::GroupChoiceRequest& request) override;
    void pumpEvents() override;
    void waitForEvents() override;

private:
    wxTopLevelWindow* mainWindow() const;

    wxWeakRef<wxTopLevelWindow> main_;
};

} // namespace sorvane::wx
