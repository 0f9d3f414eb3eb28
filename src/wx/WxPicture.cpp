/*
 * Wraps a PictureBox as a clickable picture. The constructor builds the widget at the rect's pixel
 * place, shows the image and binds a left-button release and a pointer-enter event. Both events go
 * through gate_ to the stored handlers. The bitmap is rebuilt from image_ at the control's size
 * whenever the image changes or the control is placed again.
 */
#include "wx/WxPicture.h"

#include "wx/Pictures.h"

namespace sorvane::wx {

WxPicture::WxPicture(wxWindow& parent, const std::string& name, const platform::Rect& r,
                     platform::Image picture, std::shared_ptr<const WindowLife> life)
    : WxControl(new PictureBox(&parent, toPixelPoint(parent, r.left, r.top),
                               toPixelSize(parent, r.width, r.height), toWx(name)),
                r, std::move(life)),
      image_(picture) {
    showImage();
    PictureBox* box = widget();
    box->Bind(wxEVT_LEFT_UP, gate_.wrap([this](wxMouseEvent& event) {
        event.Skip();
        // A press that moved off the picture before its release is no click.
        if (PictureBox* pressed = widget();
            pressed && pressed->GetClientRect().Contains(event.GetPosition())) {
            callHandler(onClick_);
        }
    }));
    box->Bind(wxEVT_ENTER_WINDOW, gate_.wrap([this](wxMouseEvent& event) {
        event.Skip();
        callHandler(onMouseEnter_);
    }));
}

void WxPicture::setImage(platform::Image picture) {
    // Setting the same image again skips rebuilding the bitmap.
    if (picture == image_) {
        return;
    }
    image_ = picture;
    showImage();
}

void WxPicture::place(PictureBox& w, const platform::Rect& r) {
    WxControl::place(w, r);
    showImage();
}

void WxPicture::showImage() {
    if (PictureBox* box = widget()) {
        const platform::Rect r = rect();
        // The bundle is sized to the control's place converted from twips to DIPs, so a new place
        // needs a new bundle.
        box->setPicture(pictureBundle(image_, wxSize(twipsToDip(r.width), twipsToDip(r.height))));
    }
}

} // namespace sorvane::wx
