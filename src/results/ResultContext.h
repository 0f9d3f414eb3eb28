// What every result writer needs to know about where and how it writes.
#pragma once

#include "platform/TextCodec.h"

#include <string>

namespace sorvane::results {

struct ResultContext {
    // The program's folder; no trailing "/" except at the root.
    std::string appFolder;
    // The charset of the result files.
    const platform::ITextCodec& codec;
    // Placed after "@" in every mailbox address (the mail domain of the program's settings).
    std::string mailDomain;
};

} // namespace sorvane::results
