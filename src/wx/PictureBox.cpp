/*
 * Holds one picture bundle and paints it at the window's top-left corner. setPicture stores the
 * bundle and asks for a repaint; the paint handler picks the bundle's bitmap for this window's
 * display scale.
 */
#include "wx/PictureBox.h"

#include <wx/dcclient.h>

namespace sorvane::wx {

PictureBox::PictureBox(wxWindow* parent, const wxPoint& position, const wxSize& size, const wxString& name) {
    // The paint handler draws everything there is; nothing is erased first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE, name);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { paint(); });
}

void PictureBox::setPicture(const wxBitmapBundle& picture) {
    picture_ = picture;
    Refresh();
}

void PictureBox::paint() {
    // The paint DC is created before the early return, since a paint handler must make one even
    // when it draws nothing.
    wxPaintDC dc(this);
    if (!picture_.IsOk()) {
        return;
    }
    const wxBitmap bitmap = picture_.GetBitmapFor(this);
    if (bitmap.IsOk()) {
        dc.DrawBitmap(bitmap, 0, 0, true);
    }
}

} // namespace sorvane::wx
