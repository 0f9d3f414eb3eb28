#pragma once

#include "platform/wx/WxControl.h"

#include "platform/wx/PictureBox.h"

#include <functional>

namespace sorvane::platform::wx {

// A picture that acts as a button: it takes clicks and notices the pointer
// coming in.
class WxPicture final : public WxControl<IPicture, PictureBox> {
public:
    WxPicture(wxWindow& parent, const std::string& name, const Rect& r, Image picture,
              std::shared_ptr<const WindowLife> life);

    Image image() const override { return image_; }
    void setImage(Image picture) override;
    void onClick(std::function<void()> handler) override { onClick_ = std::move(handler); }
    void onMouseEnter(std::function<void()> handler) override { onMouseEnter_ = std::move(handler); }

protected:
    void place(PictureBox& w, const Rect& r) override;

private:
    void showImage();

    Image image_;
    std::function<void()> onClick_;
    std::function<void()> onMouseEnter_;
};

} // namespace sorvane::platform::wx
