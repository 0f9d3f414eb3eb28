/*
 * Shows an Image in a static bitmap sized to the logic's rectangle, building the bitmap again
 * whenever the image changes or the control is placed. Left-button releases and the pointer
 * entering go through the gate to their handlers.
 */
#include "platform/wx/WxPicture.h"

#include "platform/wx/Pictures.h"

namespace sorvane::platform::wx {

WxPicture::WxPicture(wxWindow& parent, const std::string& name, const Rect& r, Image picture,
                     std::shared_ptr<const WindowLife> life)
    : WxControl(new wxStaticBitmap(&parent, wxID_ANY, wxBitmapBundle(),
                                   toPixelPoint(parent, r.left, r.top),
                                   toPixelSize(parent, r.width, r.height), 0, toWx(name)),
                r, std::move(life)),
      image_(picture)
{
    showImage();
    wxStaticBitmap* bitmap = widget();
    bitmap->Bind(wxEVT_LEFT_UP, gate_.wrap([this](wxMouseEvent& event) {
        event.Skip();
        callHandler(onClick_);
    }));
    bitmap->Bind(wxEVT_ENTER_WINDOW, gate_.wrap([this](wxMouseEvent& event) {
        event.Skip();
        callHandler(onMouseEnter_);
    }));
}

void WxPicture::setImage(Image picture)
{
    // An unchanged image skips building the bitmap again.
    if (picture == image_) {
        return;
    }
    image_ = picture;
    showImage();
}

void WxPicture::place(wxStaticBitmap& w, const Rect& r)
{
    WxControl::place(w, r);
    // The new place may have a new size, so the bitmap is built again for it.
    showImage();
}

void WxPicture::showImage()
{
    if (wxStaticBitmap* bitmap = widget()) {
        const Rect r = rect();
        // The bitmap is asked for at the rectangle's size in twips converted to device-independent
        // pixels.
        bitmap->SetBitmap(pictureBundle(image_, wxSize(twipsToDip(r.width), twipsToDip(r.height))));
        // Setting a bitmap lets the control take the bitmap's size; the place
        // is the logic's.
        bitmap->SetSize(toPixelRect(*bitmap, r));
    }
}

} // namespace sorvane::platform::wx
