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

#include <string>

namespace sorvane::platform {

struct Platform {
    IUi& ui;
    IShell& shell;
    ITextCodec& codec;
    IVersionSource& version;
    IRegistry& registry;
    ISkin& skin;
    std::string appFolder; // the folder of the executable, no trailing "/" but at the root
};

} // namespace sorvane::platform
