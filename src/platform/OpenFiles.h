// Files and folders held open by number (a descriptor), so that what is
// checked is what is then read, written or removed, whatever happens to the
// path meanwhile. Every descriptor is close-on-exec: a program started
// meanwhile inherits none. Defined by the system adapter; calls interrupted
// by a signal are retried there.
#pragma once

#include "platform/FileNature.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace sorvane::platform {

// Opens path for reading without following a link in its last part, and
// without waiting on a FIFO: the open is non-blocking, which readingStream
// clears again. -1 on failure.
int openForReadingWithoutFollowing(const std::string& path);

// A buffered stream for blocking reads over descriptor, which it takes over
// (and closes when no stream can be made). Null on failure.
std::FILE* readingStream(int descriptor);

// Reads up to size bytes: how many were read, 0 at the end, -1 on failure.
std::ptrdiff_t readSome(int descriptor, char* buffer, std::size_t size);

// Creates a new file for writing, readable and writable by its owner only,
// named by pathTemplate with its last six characters ("XXXXXX") replaced by
// a name no file has yet; pathTemplate then holds the name. -1 when no file
// could be made.
int createUniqueFile(std::string& pathTemplate);

// Writes all of bytes; false on the first failure (a full disk).
bool writeAll(int descriptor, std::string_view bytes);

// Gives the open file to owner and group; only the superuser may give a
// file away.
bool setOwner(int descriptor, AccountId owner, AccountId group);
bool setPermissions(int descriptor, FileMode permissions);

// Waits until the file's content is on the disk.
bool syncFile(int descriptor);

// Closes any descriptor of this header; false when the system reports a
// failure (a write that could not be finished).
bool closeDescriptor(int descriptor);

// Holds a folder open without following a link in its last part: -1 when it
// cannot be opened or is a link.
int holdFolderWithoutFollowing(const std::string& path);

// The names in a held folder ("." and ".." left out). A listing broken off
// part-way keeps what it found so far.
std::vector<std::string> namesInHeldFolder(int folder);

// The nature of name in a held folder.
Examined examineInHeldFolder(int folder, const std::string& name, LastLink lastLink);

// Removes the file (or link) name from a held folder.
bool removeFileInHeldFolder(int folder, const std::string& name);

} // namespace sorvane::platform
