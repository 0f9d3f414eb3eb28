/*
 * Creates a static line at the rect's pixel place. It is horizontal when the rect is at least as
 * wide as it is high, so a square is horizontal, and vertical otherwise.
 */
#include "wx/WxSeparator.h"

namespace sorvane::wx {

WxSeparator::WxSeparator(wxWindow& parent, const std::string& name, const platform::Rect& r,
                         std::shared_ptr<const WindowLife> life)
    : WxControl(new wxStaticLine(&parent, wxID_ANY, toPixelPoint(parent, r.left, r.top),
                                 toPixelSize(parent, r.width, r.height),
                                 r.width >= r.height ? wxLI_HORIZONTAL : wxLI_VERTICAL, toWx(name)),
                r, std::move(life)) {}

} // namespace sorvane::wx
