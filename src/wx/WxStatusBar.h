#pragma once

#include "platform/Controls.h"
#include "wx/EventGate.h"

#include <wx/statusbr.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

namespace sorvane::wx {

// The status bar along the bottom of the window: panel 0 has a fixed width,
// panel 1 takes the rest. Its place is reported in the same client
// coordinates as the controls on the window's surface.
class WxStatusBar final : public platform::IStatusBar {
public:
    static constexpr int kFirstPanelTwips = 1545;

    // surface: the window's client surface, whose origin is (0, 0) of the
    // controls' coordinates.
    WxStatusBar(wxWindow& topLevel, wxWindow& surface, const std::string& name, int heightTwips);

    platform::Rect rect() const override;
    int panelWidth(int panel) const override;
    std::string panelText(int panel) const override;
    void setPanelText(int panel, const std::string& text) override;

    wxStatusBar* widget() const { return bar_.get(); }
    // The bar's place on the surface, in pixels.
    wxRect pixelRect() const;

private:
    wxWeakRef<wxStatusBar> bar_;
    wxWeakRef<wxWindow> surface_;
    int heightTwips_;
    std::vector<std::string> texts_ = {std::string(), std::string()};
    mutable platform::Rect lastRect_;
};

} // namespace sorvane::wx
