// frmAbout: the program's name, version, description and web address, and
// the system-information button. Not modal: the main window stays usable.
#pragma once

#include "common/ProgramSettings.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/Ui.h"
#include "platform/Window.h"

#include <memory>

namespace sorvane::about {

inline constexpr const char* kDescription = "简介：本软件是全自动智能提取QQ群成员QQ号码和QQ邮箱的工具，可节省"
                                            "大量手工重复劳动。是网络推广营销和群发的好助手。";
inline constexpr const char* kDisclaimer = "版权声明：本软件的著作权归开发者所有。未经许可，任何单位或个人不"
                                           "得复制、修改、传播或出售本软件及其任何部分，"
                                           "违者将依法追究法律责任。";

class AboutBox {
public:
    // settings: the version and the site address the box shows.
    AboutBox(platform::IUi& ui, platform::IShell& shell, platform::IRegistry& registry,
             common::ProgramSettings settings);
    AboutBox(const AboutBox&) = delete;
    AboutBox& operator=(const AboutBox&) = delete;

    // Loads and shows the box; when it is already open, brings it forward
    // instead. A box closed earlier is loaded afresh.
    void show();
    // Closes the box if it is open. Not for the box's own handlers: it lets
    // the window go.
    void close();
    bool isOpen() const;

    // The open box's window, or nullptr when it is not open.
    platform::IWindow* window() const;

private:
    void load();

    platform::IUi& ui_;
    platform::IShell& shell_;
    platform::IRegistry& registry_;
    common::ProgramSettings settings_;
    // Kept after cmdOK closes the box: the window is still running the
    // handler that closed it, so it goes with the next show or close().
    std::unique_ptr<platform::IWindow> window_;
};

} // namespace sorvane::about
