/*
 * Wraps a wxGauge with a range of 100, placed by surface coordinates. While a status bar is
 * attached and the gauge's rectangle overlaps it, the gauge is moved into the status bar as its
 * child; otherwise it stays a child of the surface.
 */
#include "platform/wx/WxProgressBar.h"

#include "platform/wx/WxStatusBar.h"

#include <algorithm>
#include <cmath>

namespace sorvane::platform::wx {

WxProgressBar::WxProgressBar(wxWindow& surface, const std::string& name, const Rect& r,
                             std::shared_ptr<const WindowLife> life)
    : WxControl(new wxGauge(&surface, wxID_ANY, 100, toPixelPoint(surface, r.left, r.top),
                            toPixelSize(surface, r.width, r.height), wxGA_HORIZONTAL | wxGA_SMOOTH,
                            wxDefaultValidator, toWx(name)),
                r, std::move(life)),
      surface_(&surface)
{
}

void WxProgressBar::setValue(float v)
{
    // The value is clamped to the bar's range, then rounded for the gauge; 42.6 shows as 43.
    value_ = std::clamp(v, minimum(), maximum());
    if (wxGauge* gauge = widget()) {
        gauge->SetValue(static_cast<int>(std::lround(value_)));
    }
}

void WxProgressBar::setStatusBar(const WxStatusBar* bar)
{
    statusBar_ = bar;
    if (wxGauge* gauge = widget()) {
        // Placing again at once makes attaching or detaching a bar take effect.
        place(*gauge, rect());
    }
}

void WxProgressBar::place(wxGauge& w, const Rect& r)
{
    wxWindow* surface = surface_.get();
    // Once the surface is gone there is nothing to place against.
    if (!surface) {
        return;
    }
    const wxRect onSurface = toPixelRect(*surface, r);
    wxStatusBar* bar = statusBar_ ? statusBar_->widget() : nullptr;
    if (bar) {
        const wxRect barRect = statusBar_->pixelRect();
        if (barRect.Intersects(onSurface)) {
            if (w.GetParent() != bar) {
                w.Reparent(bar);
            }
            // The position is rebased onto the bar: a gauge at (10,300) over a bar at (0,290) goes
            // to (10,10).
            w.SetSize(wxRect(onSurface.GetPosition() - barRect.GetPosition(), onSurface.GetSize()));
            // Raise keeps the gauge above the bar's other children.
            w.Raise();
            return;
        }
    }
    if (w.GetParent() != surface) {
        w.Reparent(surface);
    }
    w.SetSize(onSurface);
}

} // namespace sorvane::platform::wx
