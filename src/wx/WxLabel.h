/*
 * Declares the label wrapper: text() answers from the stored text_, so it works after the widget
 * is gone. setToolTip is overridden to reach the inner text window, and textColour turns a
 * TextColour into a toolkit colour.
 */
#pragma once

#include "wx/LabelBox.h"
#include "wx/WxControl.h"

#include <functional>

namespace sorvane::wx {

// A caption on the window's surface that takes clicks.
class WxLabel final : public WxControl<platform::ILabel, LabelBox> {
public:
    WxLabel(wxWindow& parent, const std::string& name, const platform::Rect& r, const std::string& text,
            platform::TextColour colour, std::shared_ptr<const WindowLife> life);

    std::string text() const override { return text_; }
    void setText(const std::string& text) override;
    void setToolTip(const std::string& text) override;
    void onClick(std::function<void()> handler) override { onClick_ = std::move(handler); }

private:
    std::string text_;
    std::function<void()> onClick_;
};

wxColour textColour(platform::TextColour colour);

} // namespace sorvane::wx
