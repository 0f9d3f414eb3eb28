/*
 * Describes the menu bar as plain data: a file menu for opening, merging, converting and exporting
 * the extraction results and for quitting, and a help menu, with each entry pairing a key with its
 * caption.
 */
#include "app/Form1Layout.h"

namespace sorvane::app::layout {

std::vector<platform::Menu> menus() {
    using platform::MenuItem;
    // One item with an empty key and caption and its third field set stands for a divider; it is
    // copied wherever a group of entries ends, in both menus.
    const MenuItem separator{"", "", true};
    return {
        {"wenjian",
         "文件(F)",
         {
             {"openemail", "成员邮箱提取结果(txt格式)"},
             {"openQQ", "成员号码提取结果(txt格式)"},
             {"openQQnickname", "群名片(昵称)+号码提取结果(txt格式)"},
             separator,
             {"openQQnicknameExcel", "群名片(昵称)+邮箱提取结果(Excel格式)"},
             {"openQQhaoExcel_Click", "群名片(昵称)+号码提取结果(Excel格式)"},
             separator,
             {"MnuHebing", "合并成员邮箱提取结果(txt格式)"},
             {"Mnu_HebingEmail", "打开合并的成员邮箱提取结果"},
             separator,
             {"Mnu_Convert", "把邮箱提取结果转换为不分行格式(txt格式)"},
             {"Mnu_OpenBuhuanhang", "打开不换行格式邮箱提取结果"},
             separator,
             {"Mnu_ExportXlsx", "导出Excel工作簿(.xlsx)"},
             separator,
             {"end", "退出"},
         }},
        {"help",
         "帮助(H)",
         {
             {"content", "内容"},
             separator,
             {"MenuContact", "联系我们"},
             {"MenuSubscribe", "邮件订阅"},
             {"MenuSoft", "更多软件"},
             separator,
             {"mnuwebsite", "官方网站"},
             {"About", "关于"},
         }},
    };
}

} // namespace sorvane::app::layout
