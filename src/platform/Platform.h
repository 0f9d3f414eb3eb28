// Everything the program's core needs from the system, handed in through the
// main window's constructor. main.cpp wires the real implementations; tests
// wire the fakes of tests/fake/.
#pragma once

#include "platform/Registry.h"
#include "platform/Shell.h"
#include "platform/Skin.h"
#include "platform/TextCodec.h"
#include "platform/Ui.h"
#include "platform/VersionRecord.h"
#include "platform/WorkbookWriter.h"

#include <string>

namespace sorvane::platform {

struct Platform {
    IUi& ui;
    IShell& shell;
    ITextCodec& codec;
    IVersionSource& version;
    IRegistry& registry;
    ISkin& skin;
    IWorkbookWriter& workbook;
    // Where the program writes its result folders, saved group list and
    // scratch folders: the executable's folder when the user can write
    // there, else a folder of the user's own. No trailing "/" but at the root.
    std::string appFolder;
    // The folder of the executable, which holds what ships with the program
    // (help file, skin).
    std::string programFolder;
    // False when no folder the program may keep its files in can be written
    // (neither the executable's nor any of the user's): the program says so
    // at start-up.
    bool appFolderWritable = true;
};

} // namespace sorvane::platform
