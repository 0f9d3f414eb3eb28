#pragma once

#include <wx/bmpbndl.h>
#include <wx/window.h>

namespace sorvane::wx {

// A window that shows a picture and nothing else. Unlike a static bitmap (a
// window-less GTK image) it has a window of its own, so the pointer's coming
// and going, clicks and its own pointer image all work. It paints only the
// picture: where the picture is transparent the surface shows through.
class PictureBox final : public wxWindow {
public:
    PictureBox(wxWindow* parent, const wxPoint& position, const wxSize& size, const wxString& name);

    void setPicture(const wxBitmapBundle& picture);

    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

private:
    void paint();

    wxBitmapBundle picture_;
};

} // namespace sorvane::wx
