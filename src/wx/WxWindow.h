#pragma once

#include "platform/Window.h"
#include "wx/EventGate.h"

#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class wxCloseEvent;
class wxKeyEvent;
class wxPanel;
class wxWindowDestroyEvent;

namespace sorvane::wx {

class WxButton;
class WxProgressBar;
class WxStatusBar;

// A top-level window built from its description: a frame with a fixed
// border, or a dialog owned by the main window. Controls sit on a surface
// that fills the client area; their places are twips from its top left.
//
// Closing: a close request (title-bar box, close(), the end of the session)
// runs the close-request handler, then the window stops delivering events,
// reports isOpen() false, runs the destroy handler and is handed to the
// toolkit for deletion (which happens when the event loop next idles). A
// second close request while the first one's handler runs is ignored. When
// the window goes some other way (its owner is deleted), the destroy handler
// runs as it goes. Controls outlive their widgets: after the window is gone
// every call on them does nothing and their getters answer the last state.
class WxWindow final : public platform::IWindow {
public:
    // owner: the main window a dialog belongs to, or nullptr.
    WxWindow(const platform::WindowLook& look, wxWindow* owner);
    ~WxWindow() override;
    WxWindow(const WxWindow&) = delete;
    WxWindow& operator=(const WxWindow&) = delete;

    std::string title() const override { return title_; }
    void setTitle(const std::string& title) override;

    platform::ILabel& addLabel(const std::string& name, const platform::Rect& r, const std::string& text,
                               platform::TextColour colour) override;
    platform::IComboBox& addComboBox(const std::string& name, const platform::Rect& r) override;
    platform::IPicture& addPicture(const std::string& name, const platform::Rect& r,
                                   platform::Image picture) override;
    platform::IButton& addButton(const std::string& name, const platform::Rect& r, const std::string& caption,
                                 platform::ButtonRole role) override;
    platform::IControl& addSeparator(const std::string& name, const platform::Rect& r) override;
    platform::IBrowser& addBrowser(const std::string& name, const platform::Rect& r) override;
    platform::IStatusBar& addStatusBar(const std::string& name, int heightTwips) override;
    platform::IProgressBar& addProgressBar(const std::string& name, const platform::Rect& r) override;
    void setMenus(const std::vector<platform::Menu>& menus,
                  std::function<void(const std::string& itemName)> onItem) override;

    void show() override;
    void raise() override;
    void close() override;
    bool isOpen() const override;

    void onCloseRequest(std::function<void()> handler) override { onCloseRequest_ = std::move(handler); }
    void onDestroy(std::function<void()> handler) override { onDestroy_ = std::move(handler); }
    void onEscapeKey(std::function<bool()> handler) override { onEscapeKey_ = std::move(handler); }
    void onSurfaceMouseMove(std::function<void()> handler) override {
        onSurfaceMouseMove_ = std::move(handler);
    }

    wxTopLevelWindow* topLevel() const { return frame_.get(); }

private:
    template <class Control> Control& keep(std::unique_ptr<Control> control);
    void handleClose(wxCloseEvent& event);
    void handleDestroy(wxWindowDestroyEvent& event);
    void handleKey(wxKeyEvent& event);
    void handleMenu(int id);
    void announceDestroy();
    wxWindow& surface() const;

    std::shared_ptr<WindowLife> life_ = std::make_shared<WindowLife>();
    wxWeakRef<wxTopLevelWindow> frame_;
    wxWeakRef<wxPanel> surface_;
    bool isDialog_;
    bool centred_;
    bool shownOnce_ = false;
    bool closing_ = false;
    bool destroyRequested_ = false;
    bool destroyAnnounced_ = false;
    std::string title_;

    std::vector<std::unique_ptr<platform::IControl>> controls_;
    std::unique_ptr<WxStatusBar> statusBar_;
    std::vector<WxProgressBar*> progressBars_;
    WxButton* defaultButton_ = nullptr;
    std::map<int, std::string> menuItems_;

    std::function<void()> onCloseRequest_;
    std::function<void()> onDestroy_;
    std::function<void()> onSurfaceMouseMove_;
    std::function<bool()> onEscapeKey_;
    std::function<void(const std::string&)> onMenuItem_;
    EventGate gate_{nullptr};
};

} // namespace sorvane::wx
