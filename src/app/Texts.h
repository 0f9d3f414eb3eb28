// The main window's own texts: status prefixes and messages.
#pragma once

#include "common/ProgramTexts.h"

namespace sorvane::app::texts {

using program::kAppTitle;
using program::kQuestionTitle;

// Status-bar prefixes; the progress value and " %" follow.
inline constexpr const char* kReady = "准备提取 ";
inline constexpr const char* kStarting = "开始提取 ";
inline constexpr const char* kScrolling = "正在提取 ";
inline constexpr const char* kFinishing = "提取进度 ";
inline constexpr const char* kPercent = " %";

// A line break inside a message is a lone CR.
inline constexpr const char* kLoginMessage =
    "你还没有登录！请选择下面任意一种方法登录：\r"
    "1.使用QQ手机版扫描二维码登录。\r"
    "2.点击软件界面下部“帐号密码登录”，填写QQ号码和密码登录。\r"
    "3.如已登录QQ软件，点击本软件界面你的QQ头像登录。";
inline constexpr const char* kGroupMessage =
    "请填写QQ群号码！你可点击“选择QQ群”界面上你要提取的QQ群的名称，系统会自动输入相应群号码和群名称。"
    "点击返回按钮可随时回到“选择QQ群”界面。";
inline constexpr const char* kGroupListNotFound = "没有找到文件";

inline constexpr const char* kNoticeHead = "提取完毕！提取结果以群名称和群号码命名，分别保存到了：\r“";
inline constexpr const char* kNoticeTail =
    "”及“QQ群成员”、“QQ群成员群名片（昵称）”目录下。请点击“文件”菜单的相应子菜单查看！";
// Added to the notice when result files could not be written.
inline constexpr const char* kNoticeUnwritten = "\r以下文件未能写入：";

} // namespace sorvane::app::texts
