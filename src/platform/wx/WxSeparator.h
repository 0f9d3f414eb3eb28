#pragma once

#include "platform/wx/WxControl.h"

#include <wx/statline.h>

namespace sorvane::platform::wx {

// A sunken line across its place: horizontal when wider than high.
class WxSeparator final : public WxControl<IControl, wxStaticLine> {
public:
    WxSeparator(wxWindow& parent, const std::string& name, const Rect& r,
                std::shared_ptr<const WindowLife> life);
};

} // namespace sorvane::platform::wx
