// The one-line form of the address files: all addresses of a file on one
// line, separated by ";".
#pragma once

#include "platform/TextCodec.h"
#include "platform/Ui.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane::results {

struct OneLineOutcome {
    std::size_t unreadable = 0;          // sources that could not be read (no one-line file written)
    std::vector<std::string> notWritten; // one-line files that could not be written
};

// For each name (a file of sourceFolder), writes its one-line form to the
// file of the same name in targetFolder, letting events run after each file.
// The one-line form is the file's text with every CR LF pair replaced by ";"
// (a lone CR or LF stays), followed by one CR LF. A source that cannot be
// read to its end leaves its one-line file as it was.
OneLineOutcome ConvertToOneLine(const std::string& sourceFolder, const std::string& targetFolder,
                                const std::vector<std::string>& names, const platform::ITextCodec& codec,
                                platform::IUi& ui);

} // namespace sorvane::results
