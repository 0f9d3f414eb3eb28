#pragma once

#include "platform/wx/WxControl.h"

#include <wx/stattext.h>

#include <functional>

namespace sorvane::platform::wx {

// A caption on the window's own background; it takes clicks (wx routes the
// clicks of a window-less GTK label to it).
class WxLabel final : public WxControl<ILabel, wxStaticText> {
public:
    WxLabel(wxWindow& parent, const std::string& name, const Rect& r, const std::string& text,
            TextColour colour, std::shared_ptr<const WindowLife> life);

    std::string text() const override { return text_; }
    void setText(const std::string& text) override;
    void onClick(std::function<void()> handler) override { onClick_ = std::move(handler); }

private:
    std::string text_;
    std::function<void()> onClick_;
};

wxColour textColour(TextColour colour);

} // namespace sorvane::platform::wx
