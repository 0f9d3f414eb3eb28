#include "results/OneLineFormat.h"

#include "common/AtomicFile.h"
#include "common/Paths.h"
#include "common/Text.h"
#include "results/DecodedFileLineBlocks.h"

namespace sorvane::results {

namespace {

enum class ConversionResult { Written, Unreadable, NotWritten };

// Streams one file through in pieces: a piece always ends at a line end and
// never between the CR and LF of a pair, so joining piece by piece gives the
// same text as joining the whole, without holding the whole in memory.
ConversionResult convertFile(const std::string& sourcePath, const std::string& targetPath,
                             const platform::ITextCodec& codec) {
    DecodedFileLineBlocks source(sourcePath, codec);
    if (!source.isOpen()) {
        return ConversionResult::Unreadable;
    }
    common::AtomicFileWriter target(targetPath);
    std::string piece;
    bool written = target.isOpen();
    while (source.next(piece)) {
        if (written) {
            written = target.write(codec.encode(common::replaceAll(piece, "\r\n", ";")));
        }
    }
    if (!source.ok()) {
        return ConversionResult::Unreadable; // the target keeps what it held
    }
    if (!written || !target.write(codec.encode("\r\n")) || !target.commit(common::Durability::Unsynced)) {
        return ConversionResult::NotWritten;
    }
    return ConversionResult::Written;
}

} // namespace

OneLineOutcome ConvertToOneLine(const std::string& sourceFolder, const std::string& targetFolder,
                                const std::vector<std::string>& names, const platform::ITextCodec& codec,
                                platform::IUi& ui) {
    OneLineOutcome outcome;
    for (const std::string& name : names) {
        std::string target = common::pathIn(targetFolder, name);
        switch (convertFile(common::pathIn(sourceFolder, name), target, codec)) {
        case ConversionResult::Written:
            break;
        case ConversionResult::Unreadable:
            ++outcome.unreadable;
            break;
        case ConversionResult::NotWritten:
            outcome.notWritten.push_back(std::move(target));
            break;
        }
        ui.pumpEvents();
    }
    return outcome;
}

} // namespace sorvane::results
