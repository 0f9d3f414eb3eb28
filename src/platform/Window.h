// Windows and their make-up. A window is described by data (twips, texts,
// menus) and built by the toolkit adapter; handlers come back as callbacks.
#pragma once

#include "platform/Browser.h"
#include "platform/Controls.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sorvane::platform {

struct MenuItem {
    std::string name;    // e.g. "openemail"; empty for a separator
    std::string caption; // the text shown, with "&" before the access key
    bool separator = false;
};

struct Menu {
    std::string name;
    std::string caption; // e.g. "文件(F)"
    std::vector<MenuItem> items;
};

struct WindowLook {
    std::string title;
    int outerWidth = 0; // twips, the whole window including its frame
    int outerHeight = 0;
    bool fixedBorder = true; // the user cannot resize it
    bool maximiseButton = false;
    bool minimiseButton = true;
    bool showInTaskbar = true;
    bool centred = true;
    bool dialog = false; // a dialog box owned by the main window
    Image icon = Image::AppIcon;
};

enum class ButtonRole { Normal, DefaultAndCancel };

class IWindow {
public:
    virtual ~IWindow() = default;

    virtual std::string title() const = 0;
    virtual void setTitle(const std::string& title) = 0;

    virtual ILabel& addLabel(const std::string& name, const Rect& r, const std::string& text,
                             TextColour colour = TextColour::Default) = 0;
    virtual IComboBox& addComboBox(const std::string& name, const Rect& r) = 0;
    virtual IPicture& addPicture(const std::string& name, const Rect& r, Image picture) = 0;
    virtual IButton& addButton(const std::string& name, const Rect& r, const std::string& caption,
                               ButtonRole role = ButtonRole::Normal) = 0;
    // A sunken separator line across the given place.
    virtual IControl& addSeparator(const std::string& name, const Rect& r) = 0;
    virtual IBrowser& addBrowser(const std::string& name, const Rect& r) = 0;
    virtual IStatusBar& addStatusBar(const std::string& name, int heightTwips) = 0;
    virtual IProgressBar& addProgressBar(const std::string& name, const Rect& r) = 0;
    virtual void setMenus(const std::vector<Menu>& menus,
                          std::function<void(const std::string& itemName)> onItem) = 0;

    virtual void show() = 0;
    // Brings an open window to the front.
    virtual void raise() = 0;
    // Asks the window to close: the close-request handler runs, then the
    // window is destroyed and the destroy handler runs.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual void onCloseRequest(std::function<void()> handler) = 0;
    virtual void onDestroy(std::function<void()> handler) = 0;
    // Escape pressed while the window is active; the handler returns whether
    // it used the key (otherwise the key goes on as usual).
    virtual void onEscapeKey(std::function<bool()> handler) = 0;
    // The pointer moves over the window's own surface, not over a control.
    virtual void onSurfaceMouseMove(std::function<void()> handler) = 0;
};

} // namespace sorvane::platform
