// Creating and clearing the working folders under the program's folder. The
// folders themselves, their names and roles, are common/WorkingFolderTable.h.
#pragma once

#include <string>

namespace sorvane::app {

// Creates each working folder that does not exist yet, one level directly
// under appFolder, in the order of common::folders::kWorkingFolders. Existing folders and their content stay
// untouched. A folder that cannot be made (no permission, a plain file of the
// same name) stays missing and the next one is still tried. Never throws.
void CreateWorkingFolders(const std::string& appFolder);

// Removes temp1, temp2 and temp3 with everything in them, read-only files and
// folders included. A symbolic link is removed as a link: nothing outside the
// folders is ever touched. Whatever cannot be removed stays, and the next
// folder is still tried. Never throws.
// (the FolderRole::Scratch folders of the table)
void DeleteTempFolders(const std::string& appFolder);

} // namespace sorvane::app
