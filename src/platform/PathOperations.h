// Renaming, removing and making what a path names, and listing folders.
// Defined by the system adapter. These are the system's operations as they
// are; the rules for using them (what may be replaced, what is followed, the
// fallback where a rename cannot refuse to replace) are in common/.
#pragma once

#include "platform/FileNature.h"

#include <optional>
#include <string>
#include <vector>

namespace sorvane::platform {

enum class ReplacingRename { Renamed, OtherFileSystem, Failed };

// Renames from to to, replacing what is at to. OtherFileSystem: to lies on
// another file system, where no rename can take it.
ReplacingRename renameReplacing(const std::string& from, const std::string& to);

enum class ExclusiveRename { Renamed, NameTaken, Unsupported, Failed };

// Renames from to to in one step that fails when the name to is taken (by
// anything, a dangling link too). Unsupported: this file system cannot
// rename that way.
ExclusiveRename renameExclusively(const std::string& from, const std::string& to);

// Removes a file or a link (never what it names).
bool removeFile(const std::string& path);

// Removes a file, a link or an empty folder.
bool removeEntry(const std::string& path);

// Makes the one folder path names with these permission bits, less the
// process's file-creation mask. False when it was not made, also when
// something of that name is already there.
bool makeFolder(const std::string& path, FileMode permissions);

// The owner and permission bits of what path names, links followed.
bool setOwnerOf(const std::string& path, AccountId owner, AccountId group);
bool setPermissionsOf(const std::string& path, FileMode permissions);

// Makes the entries of folder (a rename into it) durable on the disk. True
// also where the file system has no way to sync a folder.
bool syncFolder(const std::string& folder);

// The names directly in folder ("." and ".." left out), a link to a folder
// followed. Nothing when it cannot be listed; a listing broken off part-way
// keeps what it found so far.
std::optional<std::vector<std::string>> namesInFolder(const std::string& folder);

} // namespace sorvane::platform
