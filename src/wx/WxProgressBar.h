#pragma once

#include "wx/WxControl.h"

#include <wx/gauge.h>

namespace sorvane::wx {

class WxStatusBar;

// A progress bar from 0 to 100. Where its place lies over the status bar it
// becomes a child of the bar, so that it is drawn on top of it (siblings
// that overlap have no dependable drawing order in GTK).
class WxProgressBar final : public WxControl<platform::IProgressBar, wxGauge> {
public:
    WxProgressBar(wxWindow& surface, const std::string& name, const platform::Rect& r,
                  std::shared_ptr<const WindowLife> life);

    float value() const override { return value_; }
    void setValue(float v) override;

    // The window's status bar, once it has one.
    void setStatusBar(const WxStatusBar* bar);

protected:
    void place(wxGauge& w, const platform::Rect& r) override;

private:
    wxWeakRef<wxWindow> surface_;
    const WxStatusBar* statusBar_ = nullptr;
    float value_ = 0.0f;
};

} // namespace sorvane::wx
