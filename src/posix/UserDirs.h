// The user's documents folder as the desktop's user-dirs settings name it
// ($XDG_CONFIG_HOME/user-dirs.dirs, a file of shell-style assignments such as
// XDG_DOCUMENTS_DIR="$HOME/文档").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sorvane::posix {

// The folder that the line XDG_DOCUMENTS_DIR names in the settings text. The
// value is read as the desktop reads it: in double quotes, either an absolute
// path or "$HOME" followed by "/..." (or alone), with backslash escapes.
// Nothing when the line is missing or its value has another form; the last
// valid line wins, as when the file is sourced.
std::optional<std::string> DocumentsFolderFromUserDirs(std::string_view settingsText,
                                                       const std::string& home);

} // namespace sorvane::posix
