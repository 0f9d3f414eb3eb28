/*
 * Builds a top-level frame or dialog with a panel surface filling its client area, creates the
 * controls on that surface and owns them. It routes close, destroy, key, menu and mouse events
 * from the toolkit to the logic's handlers through gate_. Every control gets the shared
 * WindowLife, whose open flag this window clears when it closes or is destroyed. Closing runs the
 * close-request handler, clears open, asks the toolkit to destroy the frame and announces
 * destruction; a destroy that comes another way also announces, and each window announces at most
 * once. Progress bars are tracked so they can be placed against the status bar whenever there is
 * one.
 */
#include "wx/WxWindow.h"

#include "wx/MenuCaption.h"
#include "wx/Pictures.h"
#include "wx/Twips.h"
#include "wx/WxBrowser.h"
#include "wx/WxButton.h"
#include "wx/WxComboBox.h"
#include "wx/WxLabel.h"
#include "wx/WxPicture.h"
#include "wx/WxProgressBar.h"
#include "wx/WxSeparator.h"
#include "wx/WxStatusBar.h"
#include "wx/WxText.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace sorvane::wx {

namespace {

// The form's own font size: the layout's captions are measured for it.
constexpr int kFontPoints = 9;

// Dialogs never get minimise or maximise boxes and are always kept out of the taskbar, whatever
// the look asks; a fixed border drops only the resize border.
long frameStyle(const platform::WindowLook& look) {
    long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxCLIP_CHILDREN;
    if (look.minimiseButton && !look.dialog) {
        style |= wxMINIMIZE_BOX;
    }
    if (look.maximiseButton && !look.dialog) {
        style |= wxMAXIMIZE_BOX;
    }
    if (!look.fixedBorder) {
        style |= wxRESIZE_BORDER;
    }
    if (!look.showInTaskbar || look.dialog) {
        style |= wxFRAME_NO_TASKBAR;
    }
    return style;
}

// Only a dialog gets the owner as parent; a frame always starts without one.
wxTopLevelWindow* createTopLevel(const platform::WindowLook& look, wxWindow* owner) {
    if (look.dialog) {
        return new wxDialog(owner, wxID_ANY, toWx(look.title), wxDefaultPosition, wxDefaultSize,
                            frameStyle(look));
    }
    return new wxFrame(nullptr, wxID_ANY, toWx(look.title), wxDefaultPosition, wxDefaultSize,
                       frameStyle(look));
}

// True when focus is on a button, combo box or text field; Enter is then left to that control
// rather than pressing the default button.
bool takesEnterItself(const wxWindow* focus) {
    return focus && (wxDynamicCast(focus, wxButton) || wxDynamicCast(focus, wxComboBox) ||
                     wxDynamicCast(focus, wxTextCtrl));
}

} // namespace

WxWindow::WxWindow(const platform::WindowLook& look, wxWindow* owner)
    : isDialog_(look.dialog), centred_(look.centred), title_(look.title) {
    wxTopLevelWindow* frame = createTopLevel(look, owner);
    frame_ = frame;
    // The font is set on the frame before the surface and controls are made, so children created
    // later can inherit the 9-point size.
    wxFont font = frame->GetFont();
    font.SetPointSize(kFontPoints);
    frame->SetFont(font);
    // SetSize sets the whole window, border and caption included, from the look's twips.
    frame->SetSize(toPixelSize(*frame, look.outerWidth, look.outerHeight));
    if (look.icon != platform::Image::None) {
        frame->SetIcons(windowIcons(look.icon));
    }

    // The surface starts at the frame's client size as it is after the resize above.
    auto* surface = new wxPanel(frame, wxID_ANY, wxDefaultPosition, frame->GetClientSize(),
                                wxTAB_TRAVERSAL | wxCLIP_CHILDREN, wxS("surface"));
    surface_ = surface;
    if (isDialog_) {
        // A frame fills the client area with its only child by itself; a
        // dialog needs telling.
        frame->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            if (wxPanel* panel = surface_.get(); panel && frame_.get()) {
                panel->SetSize(frame_->GetClientSize());
            }
        });
    }

    frame->Bind(wxEVT_CLOSE_WINDOW, gate_.wrap([this](wxCloseEvent& event) { handleClose(event); }));
    frame->Bind(wxEVT_DESTROY, gate_.wrap([this](wxWindowDestroyEvent& event) { handleDestroy(event); }));
    frame->Bind(wxEVT_CHAR_HOOK, gate_.wrap([this](wxKeyEvent& event) { handleKey(event); }));
    frame->Bind(wxEVT_MENU, gate_.wrap([this](wxCommandEvent& event) { handleMenu(event.GetId()); }));
    surface->Bind(wxEVT_MOTION, gate_.wrap([this](wxMouseEvent& event) {
        event.Skip();
        // Movement after the window has closed is not reported.
        if (life_->open) {
            callHandler(onSurfaceMouseMove_);
        }
    }));
}

WxWindow::~WxWindow() {
    life_->open = false;
    wxTopLevelWindow* frame = frame_.get();
    // Destroy is asked for at most once, and not when the toolkit is already deleting the frame.
    if (frame && !destroyRequested_ && !frame->IsBeingDeleted()) {
        destroyRequested_ = true;
        frame->Destroy();
    }
}

wxWindow& WxWindow::surface() const {
    // The surface lives as long as the frame; controls are only added while
    // the logic builds an open window.
    return *surface_.get();
}

template <class Control> Control& WxWindow::keep(std::unique_ptr<Control> control) {
    Control& result = *control;
    // Elements of the vector are unique_ptrs, so the returned reference stays valid as long as the
    // window lives.
    controls_.push_back(std::move(control));
    return result;
}

void WxWindow::setTitle(const std::string& title) {
    title_ = title;
    if (wxTopLevelWindow* frame = frame_.get()) {
        frame->SetTitle(toWx(title));
    }
}

platform::ILabel& WxWindow::addLabel(const std::string& name, const platform::Rect& r,
                                     const std::string& text, platform::TextColour colour) {
    return keep(std::make_unique<WxLabel>(surface(), name, r, text, colour, life_));
}

platform::IComboBox& WxWindow::addComboBox(const std::string& name, const platform::Rect& r) {
    return keep(std::make_unique<WxComboBox>(surface(), name, r, life_));
}

platform::IPicture& WxWindow::addPicture(const std::string& name, const platform::Rect& r,
                                         platform::Image picture) {
    return keep(std::make_unique<WxPicture>(surface(), name, r, picture, life_));
}

platform::IButton& WxWindow::addButton(const std::string& name, const platform::Rect& r,
                                       const std::string& caption, platform::ButtonRole role) {
    WxButton& button = keep(std::make_unique<WxButton>(surface(), name, r, caption, life_));
    // Only this role makes a button the target of Enter and Escape; if several buttons have it,
    // the last one added wins.
    if (role == platform::ButtonRole::DefaultAndCancel) {
        defaultButton_ = &button;
        button.widget()->SetDefault();
        button.widget()->SetFocus();
    }
    return button;
}

platform::IControl& WxWindow::addSeparator(const std::string& name, const platform::Rect& r) {
    return keep(std::make_unique<WxSeparator>(surface(), name, r, life_));
}

platform::IBrowser& WxWindow::addBrowser(const std::string& name, const platform::Rect& r) {
    return keep(std::make_unique<WxBrowser>(surface(), name, r, life_));
}

platform::IStatusBar& WxWindow::addStatusBar(const std::string& name, int heightTwips) {
    statusBar_ = std::make_unique<WxStatusBar>(*frame_.get(), surface(), name, heightTwips);
    // Progress bars added before the status bar are placed against it now.
    for (WxProgressBar* bar : progressBars_) {
        bar->setStatusBar(statusBar_.get());
    }
    return *statusBar_;
}

platform::IProgressBar& WxWindow::addProgressBar(const std::string& name, const platform::Rect& r) {
    WxProgressBar& bar = keep(std::make_unique<WxProgressBar>(surface(), name, r, life_));
    progressBars_.push_back(&bar);
    // A progress bar added after the status bar is placed against it at once.
    if (statusBar_) {
        bar.setStatusBar(statusBar_.get());
    }
    return bar;
}

void WxWindow::setMenus(const std::vector<platform::Menu>& menus,
                        std::function<void(const std::string&)> onItem) {
    // Menus apply only to frames; on a dialog the call does nothing and keeps the old handler.
    auto* frame = wxDynamicCast(frame_.get(), wxFrame);
    if (!frame) {
        return;
    }
    onMenuItem_ = std::move(onItem);
    menuItems_.clear();
    auto* bar = new wxMenuBar();
    // Ids start above wxID_HIGHEST. Each call clears the map and numbers from there again, so ids
    // from an old menu bar no longer find a name.
    int nextId = wxID_HIGHEST + 1;
    for (const platform::Menu& menu : menus) {
        auto* items = new wxMenu();
        for (const platform::MenuItem& item : menu.items) {
            // An item with an empty name is shown as a separator and gets no id.
            if (item.separator || item.name.empty()) {
                items->AppendSeparator();
                continue;
            }
            const int id = nextId++;
            menuItems_[id] = item.name;
            items->Append(id, toWx(item.caption));
        }
        bar->Append(items, toWx(menuTitleWithAccessKey(menu.caption)));
    }
    // The old bar is deleted only after the frame has taken the new one.
    wxMenuBar* old = frame->GetMenuBar();
    frame->SetMenuBar(bar);
    delete old;
}

void WxWindow::show() {
    wxTopLevelWindow* frame = frame_.get();
    if (!frame || !life_->open) {
        return;
    }
    // Centring happens only on the first show, so a window shown again keeps the place it had.
    if (!shownOnce_ && centred_) {
        // A dialog with an owner is centred over it; anything else uses Centre(wxBOTH).
        if (isDialog_ && frame->GetParent()) {
            frame->CentreOnParent();
        } else {
            frame->Centre(wxBOTH);
        }
    }
    shownOnce_ = true;
    frame->Show();
}

void WxWindow::raise() {
    wxTopLevelWindow* frame = frame_.get();
    if (!frame || !life_->open) {
        return;
    }
    // A minimised window is restored first, so raising it brings it into view.
    if (frame->IsIconized()) {
        frame->Iconize(false);
    }
    frame->Raise();
}

void WxWindow::close() {
    wxTopLevelWindow* frame = frame_.get();
    // Ignored while a close is in progress or after the window has closed. Close(true) forces the
    // close event, which handleClose takes.
    if (frame && !closing_ && life_->open) {
        frame->Close(true);
    }
}

bool WxWindow::isOpen() const {
    return life_->open && frame_.get() != nullptr;
}

void WxWindow::handleClose(wxCloseEvent&) {
    // Closing is never refused; a request that comes while the first one's
    // handler is still running (it lets events run) joins the first.
    if (closing_ || !life_->open) {
        return;
    }
    closing_ = true;
    // The handler may delete this object; the watch tells whether it still exists before any
    // member is touched.
    const auto alive = gate_.watch();
    callHandler(onCloseRequest_);
    if (alive.expired()) {
        return; // the logic let go of the window; its destructor deletes it
    }
    // Open is cleared before Destroy, so controls and later events already treat the window as
    // gone.
    life_->open = false;
    if (wxTopLevelWindow* frame = frame_.get(); frame && !destroyRequested_) {
        destroyRequested_ = true;
        frame->Destroy();
    }
    announceDestroy();
}

void WxWindow::handleDestroy(wxWindowDestroyEvent& event) {
    event.Skip();
    // Only the frame's own destroy event ends the window; others are passed on.
    if (event.GetEventObject() != frame_.get()) {
        return;
    }
    life_->open = false;
    // Marking the request keeps the destructor from calling Destroy on a frame that is already
    // going.
    destroyRequested_ = true;
    announceDestroy();
}

void WxWindow::announceDestroy() {
    // Both the close path and the destroy path reach this, but the handler runs once.
    if (destroyAnnounced_) {
        return;
    }
    destroyAnnounced_ = true;
    callHandler(onDestroy_); // may destroy this object: nothing after it
}

void WxWindow::handleKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (!life_->open) {
        event.Skip();
        return;
    }
    if (key == WXK_ESCAPE) {
        if (onEscapeKey_) {
            const auto handler = onEscapeKey_; // the handler may replace itself
            // A true result means the handler dealt with Escape; otherwise Escape falls through to
            // the default button.
            if (handler()) {
                return;
            }
        }
        if (defaultButton_) {
            defaultButton_->click();
        } else if (!isDialog_) {
            event.Skip();
        }
        // A dialog without a cancel button ignores Escape.
        return;
    }
    // Enter presses the default button unless the focused control takes Enter itself.
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && defaultButton_ &&
        !takesEnterItself(wxWindow::FindFocus())) {
        defaultButton_->click();
        return;
    }
    event.Skip();
}

void WxWindow::handleMenu(int id) {
    const auto found = menuItems_.find(id);
    // Ids that setMenus did not hand out, clicks after closing and a missing handler are ignored.
    if (found == menuItems_.end() || !life_->open || !onMenuItem_) {
        return;
    }
    // The name and handler are copied because the handler may call setMenus, which clears the map
    // and replaces onMenuItem_.
    const std::string name = found->second;
    const auto handler = onMenuItem_;
    handler(name);
}

} // namespace sorvane::wx
