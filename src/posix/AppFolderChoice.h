// Where the program keeps what it writes: the result folders, the saved
// group list and the scratch folders.
//
// A portable folder (one the user can write to) keeps everything beside the
// executable. An installed program (under /usr, or in a folder the user
// cannot write) keeps it in a folder of the user's own, the first of these
// that can be written: the documents folder of the desktop's user-dirs
// settings plus "Sorvane", then ~/Sorvane. When neither can, the choice says
// so, and the program tells the user at start-up.
#pragma once

#include <string>
#include <vector>

namespace sorvane::posix {

struct UserFolderInputs {
    std::string home;          // $HOME, or the password database's home folder
    std::string xdgConfigHome; // $XDG_CONFIG_HOME when absolute, else empty
};

struct AppFolderChoice {
    std::string folder; // no trailing "/" but at the root
    bool portable = false;
    bool writable = true; // false: no candidate takes new files; folder is the first one
};

// Reads the inputs from the environment (and the password database where
// HOME is unset).
UserFolderInputs UserFolderInputsFromEnvironment();

// Whether a new file could be made in the folder: a folder, on a mount that
// is not read-only, whose permission bits give write and search access to
// the class (owner, group, others) the user falls in. The bits count for
// root too, so a program folder made read-only is read-only for everybody.
bool FolderTakesNewFiles(const std::string& folder);

// The per-user folder: <documents folder>/Sorvane when the user-dirs settings
// name a documents folder that exists, else <home>/Sorvane. Creates nothing.
std::string PerUserFolder(const UserFolderInputs& inputs);

// The per-user folders in the order they are tried: <documents>/Sorvane (when
// the settings name a documents folder that exists), then <home>/Sorvane.
// Never empty. Creates nothing.
std::vector<std::string> PerUserFolders(const UserFolderInputs& inputs);

// The executable's folder when it is portable, else the first per-user
// folder (<documents>/Sorvane, then <home>/Sorvane) that exists and takes new
// files or can be made (one level, never writable by others) in a folder
// that takes new files. An empty program folder (not found) or one under
// /usr counts as installed. When no candidate can be written, the first is
// returned with writable false.
AppFolderChoice ChooseAppFolder(const std::string& programFolder, const UserFolderInputs& inputs);

} // namespace sorvane::posix
