/*
 * Builds a wxGauge with range 0 to 100 on the window's surface and keeps its value within the
 * control's limits. Placing it converts the twip rect to pixels on the surface. If that lies over
 * the status bar's pixel rect, the gauge is reparented into the bar at coordinates relative to the
 * bar; otherwise it goes back to the surface. Either way the GTK trough is stretched to the
 * place's height through a CSS provider kept on the widget.
 */
#include "wx/WxProgressBar.h"

#include "wx/WxStatusBar.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace sorvane::wx {

namespace {

// GTK draws a progress bar as a thin trough along the bottom of its place;
// the program's bar fills its place, as a progress bar does elsewhere.
void fillHeight(wxGauge& gauge, int height) {
    auto* widget = static_cast<GtkWidget*>(gauge.GetHandle());
    if (!widget || height <= 0) {
        return;
    }
    // The provider is stored on the widget under this key, so later calls reload the same provider
    // instead of adding another.
    static GQuark key = g_quark_from_static_string("sorvane-fill-css");
    auto* provider = static_cast<GtkCssProvider*>(g_object_get_qdata(G_OBJECT(widget), key));
    if (!provider) {
        provider = gtk_css_provider_new();
        // The widget's data owns the provider and unrefs it when the widget goes.
        g_object_set_qdata_full(G_OBJECT(widget), key, provider, g_object_unref);
        gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    // Two pixels less than the place, never below 1: a 20-pixel place gives 18px, and a 2-pixel
    // place gives 1px.
    const int inner = std::max(1, height - 2);
    const std::string css =
        "progressbar trough, progressbar progress { min-height: " + std::to_string(inner) +
        "px; }\nprogressbar trough { margin: 0; }";
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
}

} // namespace

WxProgressBar::WxProgressBar(wxWindow& surface, const std::string& name, const platform::Rect& r,
                             std::shared_ptr<const WindowLife> life)
    : WxControl(new wxGauge(&surface, wxID_ANY, 100, toPixelPoint(surface, r.left, r.top),
                            toPixelSize(surface, r.width, r.height), wxGA_HORIZONTAL | wxGA_SMOOTH,
                            wxDefaultValidator, toWx(name)),
                r, std::move(life)),
      surface_(&surface) {}

void WxProgressBar::setValue(float v) {
    value_ = std::clamp(v, minimum(), maximum());
    if (wxGauge* gauge = widget()) {
        // The gauge takes whole numbers: 42.5 rounds to 43.
        gauge->SetValue(static_cast<int>(std::lround(value_)));
    }
}

void WxProgressBar::setStatusBar(const WxStatusBar* bar) {
    statusBar_ = bar;
    if (wxGauge* gauge = widget()) {
        // Places the gauge again so that it moves into or out of the status bar at once.
        place(*gauge, rect());
    }
}

void WxProgressBar::place(wxGauge& w, const platform::Rect& r) {
    wxWindow* surface = surface_.get();
    // Once the surface is gone there is nowhere to place the gauge.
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
            // Coordinates become relative to the bar: a gauge at (10, 300) over a bar at (0, 290)
            // goes to (10, 10).
            w.SetSize(wxRect(onSurface.GetPosition() - barRect.GetPosition(), onSurface.GetSize()));
            fillHeight(w, onSurface.height);
            w.Raise();
            return;
        }
    }
    if (w.GetParent() != surface) {
        w.Reparent(surface);
    }
    w.SetSize(onSurface);
    fillHeight(w, onSurface.height);
}

} // namespace sorvane::wx
