#include "common/AtomicFile.h"

#include "common/Text.h"
#include "platform/OpenFiles.h"
#include "platform/PathOperations.h"

#include <string>

namespace sorvane::common {
namespace {

using platform::FileMode;

constexpr std::size_t kFlushThreshold = 1 << 20;
// Where the system cannot tell the mask, the one nearly every system starts with.
constexpr FileMode kUsualUmask = 022;
// A new file's bits before the mask, as any program's new file.
constexpr FileMode kNewFilePermissions = 0666;

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// What the replacement must keep of an existing target.
struct TargetNature {
    bool exists = false;
    FileMode permissions = 0;
    platform::AccountId owner = 0;
    platform::AccountId group = 0;
};

// Whether the user has made the file read-only: no write permission for
// anyone (the read-only flag as a file manager sets it, honoured even for
// root, who may write anything), or none for this user.
bool isReadOnly(const std::string& path, const platform::FileNature& nature) {
    return (nature.permissions & platform::kAnyoneMayWrite) == 0 || !platform::mayWriteAsUser(path);
}

// Nothing when the target may not be replaced: it is read-only, or not a
// regular file (a folder, a FIFO, a device), or cannot be looked at.
std::optional<TargetNature> natureOf(const std::string& target) {
    const platform::Examined examined = platform::examinePath(target, platform::LastLink::Follow);
    if (examined.outcome == platform::Examined::Outcome::Missing) {
        return TargetNature{};
    }
    if (!examined.found()) {
        return std::nullopt;
    }
    const platform::FileNature& nature = examined.nature;
    if (nature.kind != platform::FileKind::Regular || isReadOnly(target, nature)) {
        return std::nullopt;
    }
    return TargetNature{true, nature.permissions & platform::kPermissionBits, nature.owner, nature.group};
}

// The temporary file sits beside its final target (a rename across file
// systems would not be atomic) and never ends in ".txt", so folder listings
// of result files do not pick it up half-written. It gets the target's
// owner and permission bits before any byte is written.
int openTemporaryBeside(const std::string& target, const TargetNature& nature, std::string& tempPath) {
    auto slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // Keep the temporary name short enough even for a target of maximal
    // length: the file-name limit is 255 bytes.
    std::string stem = name;
    truncateUtf8(stem, 40);
    tempPath = folder + "." + stem + ".partXXXXXX";
    int fd = platform::createUniqueFile(tempPath);
    if (fd < 0) {
        return -1;
    }
    if (nature.exists) {
        const platform::Examined own = platform::examineOpenFile(fd);
        if (own.found() && (own.nature.owner != nature.owner || own.nature.group != nature.group)) {
            // Only root may give a file away; for everyone else the new file
            // is theirs, as an ordinary save would leave it.
            (void)platform::setOwner(fd, nature.owner, nature.group);
        }
    }
    FileMode mode = nature.exists ? nature.permissions : (kNewFilePermissions & ~processUmask());
    if (!platform::setPermissions(fd, mode)) {
        platform::closeDescriptor(fd);
        platform::removeFile(tempPath);
        return -1;
    }
    return fd;
}

} // namespace

FileMode processUmask() {
    static const FileMode mask = platform::readProcessUmask().value_or(kUsualUmask);
    return mask;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, Durability durability) {
    AtomicFileWriter writer(path);
    if (!writer.isOpen()) {
        return false;
    }
    return writer.write(bytes) && writer.commit(durability);
}

bool replaceKeepingNature(const std::string& from, const std::string& to) {
    std::optional<std::string> target = finalTarget(to);
    if (!target) {
        return false;
    }
    std::optional<TargetNature> nature = natureOf(*target);
    if (!nature) {
        return false;
    }
    if (nature->exists) {
        const platform::Examined own = platform::examinePath(from, platform::LastLink::Follow);
        if (own.found() && (own.nature.owner != nature->owner || own.nature.group != nature->group)) {
            (void)platform::setOwnerOf(from, nature->owner, nature->group);
        }
        if (!platform::setPermissionsOf(from, nature->permissions)) {
            return false;
        }
    }
    switch (platform::renameReplacing(from, *target)) {
    case platform::ReplacingRename::Renamed:
        return true;
    case platform::ReplacingRename::Failed:
        return false;
    case platform::ReplacingRename::OtherFileSystem:
        break;
    }
    std::optional<std::string> content = readWholeFile(from);
    if (!content || !writeFileAtomically(*target, *content, Durability::Unsynced)) {
        return false;
    }
    platform::removeFile(from);
    return true;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    // A FIFO is refused just below, without waiting for a writer.
    int fd = openForReadingByTheLinkRule(path);
    if (fd < 0) {
        return std::nullopt;
    }
    const platform::Examined examined = platform::examineOpenFile(fd);
    if (!examined.found() || examined.nature.kind != platform::FileKind::Regular) {
        platform::closeDescriptor(fd);
        return std::nullopt;
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(examined.nature.size));
    char block[1 << 16];
    for (;;) {
        std::ptrdiff_t n = platform::readSome(fd, block, sizeof block);
        if (n < 0) {
            platform::closeDescriptor(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        content.append(block, static_cast<std::size_t>(n));
    }
    platform::closeDescriptor(fd);
    return content;
}

AtomicFileWriter::AtomicFileWriter(const std::string& path) {
    std::optional<std::string> target = finalTarget(path);
    if (!target) {
        return;
    }
    target_ = std::move(*target);
    std::optional<TargetNature> nature = natureOf(target_);
    if (!nature) {
        return;
    }
    fd_ = openTemporaryBeside(target_, *nature, tempPath_);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) {
        platform::closeDescriptor(fd_);
        platform::removeFile(tempPath_);
    }
}

bool AtomicFileWriter::write(std::string_view bytes) {
    if (fd_ < 0 || failed_) {
        return false;
    }
    if (bytes.size() >= kFlushThreshold) {
        // Large pieces go straight to the file instead of through the buffer.
        if (!flush() || !platform::writeAll(fd_, bytes)) {
            failed_ = true;
        }
        return !failed_;
    }
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushThreshold) {
        return flush();
    }
    return true;
}

bool AtomicFileWriter::flush() {
    if (!platform::writeAll(fd_, buffer_)) {
        failed_ = true;
    }
    buffer_.clear();
    return !failed_;
}

bool AtomicFileWriter::commit(Durability durability) {
    if (fd_ < 0) {
        return false;
    }
    const bool synced = durability == Durability::Synced;
    bool ok = !failed_ && flush() && (!synced || platform::syncFile(fd_));
    ok = platform::closeDescriptor(fd_) && ok;
    fd_ = -1;
    if (!ok || platform::renameReplacing(tempPath_, target_) != platform::ReplacingRename::Renamed) {
        platform::removeFile(tempPath_);
        return false;
    }
    // The new content is in place; when the caller asked for the disk, the
    // folder entry that names it must reach the disk too.
    return !synced || platform::syncFolder(folderOf(target_));
}

} // namespace sorvane::common
