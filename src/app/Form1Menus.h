// The main window's menus as one table: each item's name, caption and action
// in one row, so a caption cannot name an item that does nothing and a
// handler cannot wait for a name no item has.
#pragma once

#include "platform/Window.h"

#include <functional>
#include <string>
#include <vector>

namespace sorvane::about {
class HelpMenu;
}

namespace sorvane::app {

class FileMenuCommands;

struct MenuRow {
    std::string name;    // the item's given name, e.g. "openemail"; empty for a separator
    std::string caption; // the text shown
    std::function<void()> run;
};

struct MenuColumn {
    std::string name;    // "wenjian" (file), "help"
    std::string caption; // "文件(F)", "帮助(H)"
    std::vector<MenuRow> rows;
};

// The File and Help menus, their items calling into fileMenu and helpMenu;
// "MnuBatch" (批量提取…) calls batch, "end" (退出) calls quit. The references
// must outlive the table.
std::vector<MenuColumn> Form1Menus(FileMenuCommands& fileMenu, about::HelpMenu& helpMenu,
                                   std::function<void()> batch, std::function<void()> quit);

// What the window shows of the table: names and captions.
std::vector<platform::Menu> MenuLook(const std::vector<MenuColumn>& table);

// Runs the item of this name; returns false, doing nothing, for a name the
// table does not hold.
bool RunMenuItem(const std::vector<MenuColumn>& table, const std::string& name);

} // namespace sorvane::app
