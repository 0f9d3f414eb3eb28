// Whole-file reading and writing. Every file the program writes goes to a
// temporary file in the same folder which is then renamed over the target,
// so the target holds either its old or its new content, never a mix.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sorvane::common {

// How far a commit goes. Synced waits until the content is on the disk, so
// even a power cut leaves the old or the new file; Unsynced only renames, which
// keeps a crash of the program from leaving a mix and costs no disk wait, for
// bulk outputs that the program can make again from its sources.
enum class Durability { Synced, Unsynced };

// Writes bytes to path atomically. Returns false (and leaves the target as it
// was) when the folder is missing or unwritable, the disk is full, etc.
bool writeFileAtomically(const std::string& path, std::string_view bytes,
                         Durability durability = Durability::Synced);

// The whole content of a regular file, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

// Streams a file to its target atomically, piece by piece, for outputs too
// large to build in memory first. Nothing reaches the target unless commit()
// succeeds; a writer destroyed without commit() removes its temporary file.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Returns false once any write has failed.
    bool write(std::string_view bytes);
    // Flushes, syncs (when asked) and renames over the target. Returns success.
    bool commit(Durability durability = Durability::Synced);

private:
    bool flush();
    std::string path_;
    std::string tempPath_;
    std::string buffer_;
    int fd_ = -1;
    bool failed_ = false;
};

} // namespace sorvane::common
