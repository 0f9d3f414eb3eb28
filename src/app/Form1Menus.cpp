/*
 * Builds the main window's menus as a table and serves it two ways: MenuLook gives the window the
 * names and captions to draw, and RunMenuItem finds a chosen name and calls that row's action. The
 * actions hold fileMenu and helpMenu by reference, so those objects must outlive the table. batch
 * and quit are moved into their rows.
 */
#include "app/Form1Menus.h"

#include "about/HelpMenu.h"
#include "app/FileMenuCommands.h"
#include "common/ProgramSettings.h"

#include <utility>

namespace sorvane::app {

std::vector<MenuColumn> Form1Menus(FileMenuCommands& fileMenu, about::HelpMenu& helpMenu,
                                   std::function<void()> batch, std::function<void()> quit) {
    using Files = FileMenuCommands;
    using Pages = common::MakerAddresses;
    // Turns a FileMenuCommands member pointer into an action that calls that member on fileMenu
    // when the item is chosen.
    auto file = [&fileMenu](void (Files::*command)()) {
        return [&fileMenu, command] { (fileMenu.*command)(); };
    };
    // Each page row stores a pointer to a MakerAddresses string member and hands it to
    // openMakerPage when the item is chosen.
    auto page = [&helpMenu](std::string Pages::*address) {
        return [&helpMenu, address] { helpMenu.openMakerPage(address); };
    };
    // A separator has an empty name and no action. RunMenuItem refuses an empty name before
    // searching, so this null action is never called.
    const MenuRow separator{"", "", nullptr};
    return {
        {"wenjian",
         "文件(F)",
         {
             {"openemail", "成员邮箱提取结果(txt格式)", file(&Files::openemail)},
             {"openQQ", "成员号码提取结果(txt格式)", file(&Files::openQQ)},
             {"openQQnickname", "群名片(昵称)+号码提取结果(txt格式)", file(&Files::openQQnickname)},
             separator,
             {"openQQnicknameExcel", "群名片(昵称)+邮箱提取结果(Excel格式)",
              file(&Files::openQQnicknameExcel)},
             {"openQQhaoExcel_Click", "群名片(昵称)+号码提取结果(Excel格式)",
              file(&Files::openQQhaoExcel_Click)},
             separator,
             {"MnuHebing", "合并成员邮箱提取结果(txt格式)", file(&Files::MnuHebing)},
             {"Mnu_HebingEmail", "打开合并的成员邮箱提取结果", file(&Files::Mnu_HebingEmail)},
             separator,
             {"Mnu_Convert", "把邮箱提取结果转换为不分行格式(txt格式)", file(&Files::Mnu_Convert)},
             {"Mnu_OpenBuhuanhang", "打开不换行格式邮箱提取结果", file(&Files::Mnu_OpenBuhuanhang)},
             separator,
             {"Mnu_ExportXlsx", "导出Excel工作簿(.xlsx)", file(&Files::Mnu_ExportXlsx)},
             {"MnuBatch", "批量提取…", std::move(batch)},
             separator,
             {"end", "退出", std::move(quit)},
         }},
        {"help",
         "帮助(H)",
         {
             {"content", "内容", [&helpMenu] { helpMenu.content(); }},
             separator,
             {"MenuContact", "联系我们", page(&Pages::contactPage)},
             {"MenuSubscribe", "邮件订阅", page(&Pages::subscribePage)},
             {"MenuSoft", "更多软件", page(&Pages::softwarePage)},
             separator,
             {"mnuwebsite", "官方网站", page(&Pages::website)},
             {"About", "关于", [&helpMenu] { helpMenu.about(); }},
         }},
    };
}

std::vector<platform::Menu> MenuLook(const std::vector<MenuColumn>& table) {
    std::vector<platform::Menu> look;
    for (const MenuColumn& column : table) {
        platform::Menu menu{column.name, column.caption, {}};
        for (const MenuRow& row : column.rows) {
            // The third field marks a separator and is set exactly when the row's name is empty.
            menu.items.push_back({row.name, row.caption, row.name.empty()});
        }
        look.push_back(std::move(menu));
    }
    return look;
}

bool RunMenuItem(const std::vector<MenuColumn>& table, const std::string& name) {
    if (name.empty()) {
        return false; // separators carry no action
    }
    for (const MenuColumn& column : table) {
        for (const MenuRow& row : column.rows) {
            // Columns and rows are searched in order, and the first row with this name runs. In
            // the table Form1Menus builds, every non-separator name is distinct.
            if (row.name == name) {
                row.run();
                return true;
            }
        }
    }
    return false;
}

} // namespace sorvane::app
