// The part every control shares: place in twips, visibility, tooltip and
// pointer, kept by the wrapper so that reading them never depends on the
// widget still being there. After the widget is gone every call is a no-op.
#pragma once

#include "platform/Controls.h"
#include "wx/Cursors.h"
#include "wx/EventGate.h"
#include "wx/Twips.h"
#include "wx/WxText.h"

#include <wx/tooltip.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <memory>
#include <string>
#include <utility>

namespace sorvane::wx {

template <class Interface, class Widget> class WxControl : public Interface {
public:
    WxControl(Widget* widget, const platform::Rect& r, std::shared_ptr<const WindowLife> life)
        : gate_(std::move(life)), widget_(widget), rect_(r) {}

    platform::Rect rect() const override { return rect_; }

    void setRect(const platform::Rect& r) override {
        rect_ = r;
        if (Widget* w = widget()) {
            place(*w, r);
        }
    }

    bool visible() const override { return visible_; }

    void setVisible(bool shown) override {
        visible_ = shown;
        if (Widget* w = widget()) {
            w->Show(shown);
        }
    }

    std::string toolTip() const override { return toolTip_; }

    void setToolTip(const std::string& text) override {
        toolTip_ = text;
        if (Widget* w = widget()) {
            if (text.empty()) {
                w->UnsetToolTip();
            } else {
                w->SetToolTip(toWx(text));
            }
        }
    }

    platform::Cursor cursor() const override { return cursor_; }

    void setCursor(platform::Cursor c) override {
        cursor_ = c;
        if (Widget* w = widget()) {
            w->SetCursor(toWxCursor(c));
        }
    }

    Widget* widget() const { return widget_.get(); }

protected:
    // Moves the widget to the place; a control whose parent is not the
    // window's surface translates here.
    virtual void place(Widget& w, const platform::Rect& r) { w.SetSize(toPixelRect(w, r)); }

    EventGate gate_;

private:
    wxWeakRef<Widget> widget_;
    platform::Rect rect_;
    bool visible_ = true;
    std::string toolTip_;
    platform::Cursor cursor_ = platform::Cursor::Default;
};

} // namespace sorvane::wx
