// The make-up of the main window as data: places in twips (left, top,
// width, height), texts and tooltips. The menus are app/Form1Menus.cpp.
#pragma once

#include "platform/Geometry.h"
#include "platform/Window.h"

#include <vector>

namespace sorvane::app::layout {

inline constexpr int kOuterWidth = 15105;
inline constexpr int kOuterHeight = 8685;

inline constexpr platform::Rect kImage5{3480, 120, 465, 570};
inline constexpr platform::Rect kLabel3{4320, 240, 735, 375};
inline constexpr platform::Rect kCombo2{5040, 240, 1695, 300};
inline constexpr platform::Rect kLabel4{7440, 240, 135, 135};
inline constexpr platform::Rect kLabel1{7560, 240, 975, 375};
inline constexpr platform::Rect kCombo1{8280, 240, 1695, 300};
inline constexpr platform::Rect kCommand1{10920, 240, 615, 255};
inline constexpr platform::Rect kWebBrowser1{0, 720, 15135, 7575};
inline constexpr int kStatusBarHeight = 375;
inline constexpr platform::Rect kProgressBar1{1560, 8280, 13575, 375};
inline constexpr platform::Rect kCombo3{13080, 0, 1215, 300};

inline constexpr const char* kImage5Tip = "返回选择QQ群";
inline constexpr const char* kLabel3Text = "群名称：";
inline constexpr const char* kCombo2Tip =
    "这里不需手工填写。登录账号后，点击软件界面“选择QQ群”上任意一个QQ群，这里会自动填写群名称。";
inline constexpr const char* kLabel4Text = "*";
inline constexpr const char* kLabel1Text = "群号码：";
inline constexpr const char* kCombo1Tip =
    "这里不需手工填写。登录账号后，点击软件界面“选择QQ群”上任意一个QQ群，这里会自动填写。";
inline constexpr const char* kCombo3Tip =
    "点击下方群社区窗口“我的群”下拉菜单并点击一个群名称，这里会自动填写";

// Timers: interval in ms and whether it runs when the window is created.
struct TimerSetting {
    int interval;
    bool enabled;
};
inline constexpr TimerSetting kTimer1{2001, false};
inline constexpr TimerSetting kTimer2{1, false};
inline constexpr TimerSetting kTimer3{100, true};
inline constexpr TimerSetting kTimer4{1, false};
inline constexpr TimerSetting kTimer5{1, false};

} // namespace sorvane::app::layout
