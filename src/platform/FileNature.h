// What a path is, as the file system reports it: its kind, permission bits
// and owner, the text of a link, and the process's file-creation mask.
// Declared here and defined by the system adapter (src/posix on Linux); the
// rules that use these facts (which links are followed, which targets may be
// replaced, what a new file's mode is) stay in the core's file-system module
// in common/.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sorvane::platform {

// Permission bits in the usual octal notation (0644 is rw-r--r--).
using FileMode = std::uint32_t;
// A user or group number.
using AccountId = std::uint32_t;

inline constexpr FileMode kModeBits = 07777; // permissions with set-id and sticky bits
inline constexpr FileMode kPermissionBits = 0777;
inline constexpr FileMode kOwnerMayDoAll = 0700;
inline constexpr FileMode kAnyoneMayWrite = 0222;
inline constexpr FileMode kGroupMayWrite = 0020;
inline constexpr FileMode kOthersMayWrite = 0002;
// The account that may do anything, and so also give files away.
inline constexpr AccountId kSuperuserId = 0;

enum class FileKind { Regular, Folder, Link, Other };

struct FileNature {
    FileKind kind = FileKind::Other;
    FileMode permissions = 0; // the mode bits (kModeBits), no file type
    AccountId owner = 0;
    AccountId group = 0;
    std::uint64_t size = 0; // bytes, for a regular file
};

// Whether a symbolic link in the last part of a path is looked through.
enum class LastLink { Follow, DoNotFollow };

// What examining a path found. Missing means nothing of that name is there
// (a link whose target is missing, when followed); Failed means the system
// gave no answer (no permission to look, an I/O error), which is not the
// same as nothing there.
struct Examined {
    enum class Outcome { Found, Missing, Failed };
    Outcome outcome = Outcome::Failed;
    FileNature nature; // meaningful when found
    bool found() const { return outcome == Outcome::Found; }
};

Examined examinePath(const std::string& path, LastLink lastLink);

// The nature of a file opened with OpenFiles.h.
Examined examineOpenFile(int descriptor);

// Whether this process may write to path under the user it acts as (the
// check the system makes when the file is opened for writing).
bool mayWriteAsUser(const std::string& path);

// The text a symbolic link holds, as it is (relative or absolute). Nothing
// when path is no link, or the link cannot be read.
std::optional<std::string> readLinkText(const std::string& path);

// The process's file-creation mask, read without changing it (setting it to
// read it back would race with any other thread creating a file). Nothing
// where the system cannot say.
std::optional<FileMode> readProcessUmask();

} // namespace sorvane::platform
