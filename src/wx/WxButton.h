#pragma once

#include "wx/WxControl.h"

#include <wx/button.h>

#include <functional>

namespace sorvane::wx {

class WxButton final : public WxControl<platform::IButton, wxButton> {
public:
    WxButton(wxWindow& parent, const std::string& name, const platform::Rect& r, const std::string& caption,
             std::shared_ptr<const WindowLife> life);

    std::string caption() const override { return caption_; }
    void onClick(std::function<void()> handler) override { onClick_ = std::move(handler); }
    // Runs the click handler as a click would (Enter or Escape on its window).
    void click();

private:
    std::string caption_;
    std::function<void()> onClick_;
};

} // namespace sorvane::wx
