#pragma once

#include "wx/WxControl.h"

#include "wx/PictureBox.h"

#include <functional>

namespace sorvane::wx {

// A picture that acts as a button: it takes clicks and notices the pointer
// coming in.
class WxPicture final : public WxControl<platform::IPicture, PictureBox> {
public:
    WxPicture(wxWindow& parent, const std::string& name, const platform::Rect& r, platform::Image picture,
              std::shared_ptr<const WindowLife> life);

    platform::Image image() const override { return image_; }
    void setImage(platform::Image picture) override;
    void onClick(std::function<void()> handler) override { onClick_ = std::move(handler); }
    void onMouseEnter(std::function<void()> handler) override { onMouseEnter_ = std::move(handler); }

protected:
    void place(PictureBox& w, const platform::Rect& r) override;

private:
    void showImage();

    platform::Image image_;
    std::function<void()> onClick_;
    std::function<void()> onMouseEnter_;
};

} // namespace sorvane::wx
