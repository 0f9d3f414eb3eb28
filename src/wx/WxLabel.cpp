/*
 * Builds the clickable label on a LabelBox, which has an inner text window besides the box itself.
 * The wrapper keeps the text and applies tooltip and clicks to both windows. textColour maps the
 * interface's colours to toolkit colours.
 */
#include "wx/WxLabel.h"

#include <wx/settings.h>

namespace sorvane::wx {

wxColour textColour(platform::TextColour colour) {
    switch (colour) {
    case platform::TextColour::Black:
        return *wxBLACK;
    case platform::TextColour::Red:
        return *wxRED;
    case platform::TextColour::Link:
        // Link uses the system highlight colour.
        return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    case platform::TextColour::Default:
        break;
    }
    // Default yields wxNullColour; the constructor skips Default and never applies it.
    return wxNullColour;
}

WxLabel::WxLabel(wxWindow& parent, const std::string& name, const platform::Rect& r, const std::string& text,
                 platform::TextColour colour, std::shared_ptr<const WindowLife> life)
    : WxControl(new LabelBox(&parent, toPixelPoint(parent, r.left, r.top),
                             toPixelSize(parent, r.width, r.height), toWx(name)),
                r, std::move(life)) {
    LabelBox* box = widget();
    if (colour != platform::TextColour::Default) {
        box->SetForegroundColour(textColour(colour));
    }
    setText(text);
    // One wrapped handler serves both windows. Skip leaves the toolkit's own mouse handling in
    // place.
    const auto click = gate_.wrap([this](wxMouseEvent& event) {
        event.Skip();
        callHandler(onClick_);
    });
    // The toolkit hands the label's clicks to the label itself, not to the
    // window around it; take them from both.
    box->Bind(wxEVT_LEFT_UP, click);
    box->text().Bind(wxEVT_LEFT_UP, click);
}

void WxLabel::setText(const std::string& text) {
    text_ = text;
    if (LabelBox* box = widget()) {
        box->setText(toWx(text));
    }
}

void WxLabel::setToolTip(const std::string& text) {
    // The base stores the tooltip and sets it on the box; the inner text window gets the same
    // tooltip, or loses it when text is empty.
    WxControl::setToolTip(text);
    if (LabelBox* box = widget()) {
        if (text.empty()) {
            box->text().UnsetToolTip();
        } else {
            box->text().SetToolTip(toWx(text));
        }
    }
}

} // namespace sorvane::wx
