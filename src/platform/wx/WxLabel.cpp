/*
 * Creates a wxStaticText at the logic's rectangle converted to pixels and keeps its own copy of
 * the text for text(). Left-button releases go through the gate to the click handler. textColour
 * maps the program's colour names to wx colours.
 */
#include "platform/wx/WxLabel.h"

#include <wx/settings.h>

namespace sorvane::platform::wx {

wxColour textColour(TextColour colour)
{
    switch (colour) {
    case TextColour::Black:
        return *wxBLACK;
    case TextColour::Red:
        return *wxRED;
    case TextColour::Link:
        // The link colour follows the desktop's highlight colour.
        return wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    case TextColour::Default:
        break;
    }
    // Default yields wxNullColour; the constructor then leaves the toolkit's colour alone.
    return wxNullColour;
}

WxLabel::WxLabel(wxWindow& parent, const std::string& name, const Rect& r, const std::string& text,
                 TextColour colour, std::shared_ptr<const WindowLife> life)
    : WxControl(new wxStaticText(&parent, wxID_ANY, toWx(text), toPixelPoint(parent, r.left, r.top),
                                 toPixelSize(parent, r.width, r.height),
                                 wxST_NO_AUTORESIZE | wxTRANSPARENT_WINDOW, toWx(name)),
                r, std::move(life)),
      text_(text)
{
    wxStaticText* label = widget();
    if (colour != TextColour::Default) {
        label->SetForegroundColour(textColour(colour));
    }
    label->Bind(wxEVT_LEFT_UP, gate_.wrap([this](wxMouseEvent& event) {
        // Skip lets the toolkit finish its own handling of the release as well.
        event.Skip();
        callHandler(onClick_);
    }));
}

void WxLabel::setText(const std::string& text)
{
    // The copy is kept even when the widget is gone, so text() still answers.
    text_ = text;
    if (wxStaticText* label = widget()) {
        // A label shows "&" as it is; the toolkit would take it for a mnemonic.
        label->SetLabelText(toWx(text));
    }
}

} // namespace sorvane::platform::wx
