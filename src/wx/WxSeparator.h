#pragma once

#include "wx/WxControl.h"

#include <wx/statline.h>

namespace sorvane::wx {

// A sunken line across its place: horizontal when wider than high.
class WxSeparator final : public WxControl<platform::IControl, wxStaticLine> {
public:
    WxSeparator(wxWindow& parent, const std::string& name, const platform::Rect& r,
                std::shared_ptr<const WindowLife> life);
};

} // namespace sorvane::wx
