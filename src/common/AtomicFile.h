// Whole-file reading and writing. Every file the program writes goes to a
// temporary file in the same folder which is then renamed over the target,
// so the target holds either its old or its new content, never a mix.
//
// The replacement keeps what the user gave the target: its permission bits
// (a new file gets 0666 less the umask), its owner where the program may set
// it, and a symbolic link the user could have made stays a link while the
// file it finally names is replaced in that file's own folder (which links
// are followed: FileSystemLinks.h; through any other nothing is written or
// read). A target the user has made read-only is not replaced at all. Every
// descriptor is opened close-on-exec, so a program started meanwhile (a
// folder opened from the menu) inherits none.
#pragma once

#include "common/FileSystemLinks.h"
#include "platform/FileNature.h"

#include <optional>
#include <string>
#include <string_view>

namespace sorvane::common {

// How far a commit goes. Synced waits until the content and the rename are
// on the disk, so even a power cut leaves the old or the new file; Unsynced
// only renames, which keeps a crash of the program from leaving a mix and
// costs no disk wait, for bulk outputs that the program can make again from
// its sources.
enum class Durability { Synced, Unsynced };

// The process's file-creation mask, read once (without changing it, see
// platform/FileNature.h) and remembered. The entry point calls it before any
// thread starts; later calls return the remembered value.
platform::FileMode processUmask();

// Writes bytes to path atomically. Returns false (and leaves the target as it
// was) when the folder is missing or unwritable, the target is read-only or
// not a regular file, the disk is full, etc.
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         Durability durability = Durability::Synced);

// Puts the finished file from in the place of to, keeping to's nature as
// writeFileAtomically does (permission bits and owner of an existing target,
// links followed, a read-only target refused). from must be a regular file
// in to's folder or on the same disk as to's final target; where the final
// target lies on another file system the content is copied there
// atomically and from removed. On failure to is as it was and from stays.
bool replaceKeepingNature(const std::string& from, const std::string& to);

// The whole content of a regular file, or nothing when it cannot be read.
// Never waits on a FIFO or a device.
std::optional<std::string> readWholeFile(const std::string& path);

// Streams a file to its target atomically, piece by piece, for outputs too
// large to build in memory first. Nothing reaches the target unless commit()
// succeeds; a writer destroyed without commit() removes its temporary file.
// A target that may not be replaced (read-only, a folder, a device) gives a
// writer that is not open.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::string& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Returns false once any write has failed.
    bool write(std::string_view bytes);
    // Flushes, syncs (when asked), renames over the target and, when synced,
    // syncs the folder so that the rename itself survives. Returns success.
    bool commit(Durability durability = Durability::Synced);

private:
    bool flush();
    std::string target_; // the final target, links followed
    std::string tempPath_;
    std::string buffer_;
    int fd_ = -1;
    bool failed_ = false;
};

} // namespace sorvane::common
