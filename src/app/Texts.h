// The main window's own texts: status prefixes and messages.
#pragma once

#include "common/ProgramTexts.h"
#include "extract/PassOutcome.h"
#include "platform/PageRead.h"

#include <string>

namespace sorvane::app::texts {

using common::kAppTitle;
using common::kQuestionTitle;

// Status-bar prefixes; the progress value and " %" follow.
inline constexpr const char* kReady = "准备提取 ";
inline constexpr const char* kStarting = "开始提取 ";
inline constexpr const char* kScrolling = "正在提取 ";
inline constexpr const char* kFinishing = "提取进度 ";
inline constexpr const char* kPercent = " %";

// A line break inside a message is a lone CR.
inline constexpr const char* kLoginMessage = "你还没有登录！请选择下面任意一种方法登录：\r"
                                             "1.使用QQ手机版扫描二维码登录。\r"
                                             "2.点击软件界面下部“帐号密码登录”，填写QQ号码和密码登录。\r"
                                             "3.如已登录QQ软件，点击本软件界面你的QQ头像登录。";
inline constexpr const char* kGroupMessage =
    "请填写QQ群号码！你可点击“选择QQ群”界面上你要提取的QQ群的名称，系统会自动输入相应群号码和群名称。"
    "点击返回按钮可随时回到“选择QQ群”界面。";
inline constexpr const char* kGroupListNotFound = "没有找到文件";
// Shown at start-up when no folder the program may keep its files in can be
// written; the folder it would use follows the first line.
inline constexpr const char* kAppFolderNotWritable = "无法在下面的文件夹中保存文件：\r";
inline constexpr const char* kAppFolderNotWritableTail =
    "\r提取结果和群列表都将无法保存。请检查文档文件夹和主文件夹的写入权限，然后重新启动程序。";
// Shown once at start-up when Wodequn.txt is there but cannot be read; the
// file is then never replaced in this run.
inline constexpr const char* kGroupListUnreadable =
    "无法读取保存的群列表文件 Wodequn.txt。\r"
    "为免覆盖其中的记录，程序不会改写这个文件，本次运行的群列表也不会保存。";
// Shown instead of the window when the program cannot tell where its own
// folder is: every file it keeps lies there.
inline constexpr const char* kNoProgramFolder = "无法确定本程序所在的文件夹，程序将退出。";

inline constexpr const char* kNoticeHead = "提取完毕！提取结果以群名称和群号码命名，分别保存到了：\r“";
inline constexpr const char* kNoticeTail =
    "”及“QQ群成员”、“QQ群成员群名片（昵称）”目录下。请点击“文件”菜单的相应子菜单查看！";
// Added to the notice when result files could not be written.
inline constexpr const char* kNoticeUnwritten = "\r以下文件未能写入：";

// Added to the notice: how many members were read, and what the page
// states where that is known and differs.
inline std::string MembersReadLine(const extract::MemberTally& tally) {
    std::string line = "\r共读取到 " + std::to_string(tally.rowsRead) + " 位成员";
    if (tally.differs()) {
        line += "（网页显示本群有 " + std::to_string(*tally.statedCount) + " 位成员）";
    }
    return line + "。";
}

// Asked before a short list replaces the group's earlier results.
inline std::string ShortListQuestion(long long stated, long long read) {
    return "网页显示本群有 " + std::to_string(stated) + " 位成员，只读取到 " + std::to_string(read) +
           " 位。仍然保存吗？保存会替换该群以前的提取结果。";
}

// Status-bar prefixes of a pass that ended without writing anything; the
// window is ready for the next group, so the bar's 0 and " %" follow as
// ever. Short: the panel left of the progress bar holds about five
// characters and the number.
inline constexpr const char* kStopped = "已停止提取 ";
inline constexpr const char* kNotSaved = "未保存结果 ";

// A pass that could not read the member list; the reason follows.
inline constexpr const char* kUnreadHead =
    "无法读取群成员列表，没有写入任何文件，以前的提取结果保持不变。\r原因：";
inline constexpr const char* kPageLeft = "等待加载成员时，网页离开了所选QQ群的成员页面。";
inline constexpr const char* kReadingBroke = "整理读到的成员时出错。";
// Named in the notice's list of unwritten files when a writer broke off.
inline constexpr const char* kWriterBroke = "（写入时出错，本群的部分结果文件可能未写入）";

// A page that shows the group but not one member row while the group has
// members (or says nothing of their number).
inline constexpr const char* kNoMembersShown =
    "网页上没有显示这个群的任何成员，没有写入任何文件，以前的提取结果保持不变。\r"
    "可能的原因：QQ群社区只向群主和管理员显示群成员列表，你可能不是这个群的群主或管理员。";

// The start command on the community's newer member-management page.
inline constexpr const char* kNewerPageMessage =
    "这是QQ群社区新版的群成员管理页面，本程序还不能读取这种页面。\r"
    "请在本程序打开的页面上通过“我的群”打开要提取的群，再点击“提取”。";

// Status-bar prefixes of an armed run whose guards have not passed for a
// while: what it is waiting for (a login and a group page, a group chosen,
// the chosen group's own page). Short, as the panel holds about five
// characters and the number.
inline constexpr const char* kWaitingForMemberPage = "等待登录 ";
inline constexpr const char* kWaitingForGroupNumber = "等待选群 ";
inline constexpr const char* kWaitingForGroupPage = "等待群页面 ";

// The batch extraction (批量提取…).
inline constexpr const char* kBatchPrompt = "请选择要批量提取的QQ群：";
inline constexpr const char* kBatchStatus = "批量提取 ";
inline constexpr const char* kBatchStopping = "（正在停止）";
inline constexpr const char* kBatchGroupNotShown = "网页没有显示这个群的成员页面。";
inline constexpr const char* kBatchNoMembersShown =
    "网页上没有显示这个群的任何成员，可能只有群主和管理员能看到成员列表。";
inline constexpr const char* kBatchSummaryKept = "\r汇总已保存到结果文件夹：";
inline constexpr const char* kBatchSummaryNotKept = "\r汇总文件未能写入：";

// Why a read of the page gave no answer, in the user's words.
inline const char* ReadFailureReason(platform::ReadFailure failure) {
    switch (failure) {
    case platform::ReadFailure::TimedOut:
        return "网页长时间没有响应。";
    case platform::ReadFailure::ScriptError:
        return "网页上的脚本出错，无法读取内容。";
    case platform::ReadFailure::PageChanged:
        return "读取时网页发生了变化。";
    case platform::ReadFailure::EngineGone:
        return "浏览器的网页进程已退出。";
    case platform::ReadFailure::Malformed:
        return "网页返回的内容无法识别。";
    case platform::ReadFailure::Unreadable:
        return "网页上有成员的行或单元格无法读取，读到的名单会不完整。";
    case platform::ReadFailure::TooLarge:
        return "网页返回的内容过大，超出了程序能读取的范围。";
    }
    return "未知原因。";
}

} // namespace sorvane::app::texts
