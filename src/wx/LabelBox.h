#pragma once

#include <wx/stattext.h>
#include <wx/window.h>

namespace sorvane::wx {

// A caption with a window of its own. A GTK label has none: its pointer
// image would be set on whatever window holds it (the whole surface), so
// each label gets a transparent window that holds only it. The text wraps at
// the label's width, between characters where a line has no blanks (Chinese
// text), and starts at the top left.
class LabelBox final : public wxWindow {
public:
    LabelBox(wxWindow* parent, const wxPoint& position, const wxSize& size, const wxString& name);

    wxStaticText& text() const { return *text_; }
    // Shows the text as it is ("&" is no mnemonic here).
    void setText(const wxString& text);

    bool SetCursor(const wxCursor& cursor) override;
    bool SetForegroundColour(const wxColour& colour) override;
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

private:
    wxStaticText* text_;
};

} // namespace sorvane::wx
