#include "wx/WxStatusBar.h"

#include "wx/Twips.h"
#include "wx/WxText.h"

#include <wx/frame.h>

namespace sorvane::wx {

WxStatusBar::WxStatusBar(wxWindow& topLevel, wxWindow& surface, const std::string& name, int heightTwips)
    : surface_(&surface), heightTwips_(heightTwips) {
    auto* frame = wxDynamicCast(&topLevel, wxFrame);
    wxWindow* parent = frame ? static_cast<wxWindow*>(frame) : &surface;
    // No size grip: the window cannot be resized.
    auto* bar = new wxStatusBar(parent, wxID_ANY,
                                wxSTB_SHOW_TIPS | wxSTB_ELLIPSIZE_END | wxFULL_REPAINT_ON_RESIZE, toWx(name));
    bar_ = bar;
    const int widths[] = {toPixelSize(*bar, kFirstPanelTwips, 0).x, -1};
    bar->SetFieldsCount(2, widths);
    const int height = toPixelSize(*bar, 0, heightTwips).y;
    bar->SetMinHeight(height);
    bar->SetSize(wxSize(-1, height));
    if (frame) {
        frame->SetStatusBar(bar);
        // The frame would show menu help texts in panel 0 and so overwrite
        // the program's own status text.
        frame->SetStatusBarPane(-1);
        frame->SendSizeEvent();
    } else {
        const wxSize client = surface.GetClientSize();
        bar->SetSize(0, client.y - height, client.x, height);
    }
    lastRect_ = rect();
}

wxRect WxStatusBar::pixelRect() const {
    const wxStatusBar* bar = bar_.get();
    const wxWindow* surface = surface_.get();
    if (!bar || !surface) {
        return wxRect();
    }
    if (bar->GetParent() == surface) {
        return bar->GetRect();
    }
    // A frame keeps its status bar just below its client area, where the
    // surface ends; it moves the bar there only when it lays itself out, so
    // ask the frame rather than the bar.
    const wxSize client = bar->GetParent()->GetClientSize();
    return wxRect(0, client.y, client.x, bar->GetSize().y);
}

platform::Rect WxStatusBar::rect() const {
    const wxStatusBar* bar = bar_.get();
    if (!bar) {
        return lastRect_;
    }
    const wxRect r = pixelRect();
    platform::Rect result{pixelsToTwips(*bar, r.x), pixelsToTwips(*bar, r.y), pixelsToTwips(*bar, r.width),
                          heightTwips_};
    lastRect_ = result;
    return result;
}

int WxStatusBar::panelWidth(int panel) const {
    if (panel == 0) {
        return kFirstPanelTwips;
    }
    if (panel == 1) {
        const int rest = rect().width - kFirstPanelTwips;
        return rest > 0 ? rest : 0;
    }
    return 0;
}

std::string WxStatusBar::panelText(int panel) const {
    if (panel < 0 || panel >= static_cast<int>(texts_.size())) {
        return std::string();
    }
    return texts_[static_cast<std::size_t>(panel)];
}

void WxStatusBar::setPanelText(int panel, const std::string& text) {
    if (panel < 0 || panel >= static_cast<int>(texts_.size())) {
        return;
    }
    texts_[static_cast<std::size_t>(panel)] = text;
    if (wxStatusBar* bar = bar_.get()) {
        bar->SetStatusText(toWx(text), panel);
    }
}

} // namespace sorvane::wx
