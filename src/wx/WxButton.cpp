/*
 * Wraps a toolkit push button. Both a real press and click() run the onClick handler through
 * callHandler. click() does so only while the gate reports its window open.
 */
#include "wx/WxButton.h"

namespace sorvane::wx {

WxButton::WxButton(wxWindow& parent, const std::string& name, const platform::Rect& r,
                   const std::string& caption, std::shared_ptr<const WindowLife> life)
    : WxControl(new wxButton(&parent, wxID_ANY, toWx(caption), toPixelPoint(parent, r.left, r.top),
                             toPixelSize(parent, r.width, r.height), 0, wxDefaultValidator, toWx(name)),
                r, std::move(life)),
      caption_(caption) {
    widget()->Bind(wxEVT_BUTTON, gate_.wrap([this](wxCommandEvent&) { callHandler(onClick_); }));
}

void WxButton::click() {
    if (gate_.windowOpen()) {
        callHandler(onClick_);
    }
}

} // namespace sorvane::wx
