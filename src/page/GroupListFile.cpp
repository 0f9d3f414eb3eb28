#include "page/GroupListFile.h"

#include "common/AtomicFile.h"
#include "common/FileSystemChecks.h"
#include "common/Lines.h"
#include "common/Paths.h"

#include <array>
#include <chrono>
#include <string_view>
#include <utility>

namespace sorvane::page {
namespace {

// Lets events run at most every interval, however many lines pass: a
// hundred thousand lines should not cost a hundred thousand pumps.
class PacedPump {
public:
    explicit PacedPump(std::function<void()> pump) : pump_(std::move(pump)) {}
    void step() {
        if (!pump_) {
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - last_ < kInterval) {
            return;
        }
        pump_();
        last_ = std::chrono::steady_clock::now();
    }

private:
    static constexpr std::chrono::milliseconds kInterval{20};
    std::function<void()> pump_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Splitting an empty text gives no fields at all here (not one empty
// field), which is why an empty line adds nothing while "||" adds three
// empty entries.
void appendFields(std::string_view line, GroupListEntries& entries) {
    if (line.empty()) {
        return;
    }
    const std::array<std::vector<std::string>*, 3> lists{&entries.names, &entries.numbers, &entries.counts};
    std::size_t start = 0;
    for (std::vector<std::string>* list : lists) {
        const std::size_t bar = line.find('|', start);
        if (bar == std::string_view::npos) {
            list->emplace_back(line.substr(start));
            return;
        }
        list->emplace_back(line.substr(start, bar - start));
        start = bar + 1;
    }
}

// Only a regular file (or a link to one) is a saved list. Anything else of
// that name, a folder or a FIFO, counts as no list and is left in place;
// opening a FIFO would wait for a writer that never comes.
bool isPresent(const std::string& path) {
    return common::isRegularFile(path);
}

// A field goes into its line without the characters that would split the
// line ("|") or end it (CR, LF), the same way the name box loses "|" when a
// name is cleaned; so every saved line reads back as one entry of each list.
void appendField(std::string& text, std::string_view field) {
    for (char c : field) {
        if (c != '|' && c != '\r' && c != '\n') {
            text += c;
        }
    }
}

const std::string& entryAt(const std::vector<std::string>& list, std::size_t i) {
    static const std::string empty;
    return i < list.size() ? list[i] : empty;
}

} // namespace

GroupListLocation GroupListPath(const std::string& appFolder) {
    return {common::testedJoin(appFolder, kGroupListFileName), !appFolder.empty() && appFolder.back() == '/'};
}

GroupListLoad LoadGroupList(const std::string& appFolder, const platform::ITextCodec& codec,
                            std::function<void()> pumpEvents) {
    GroupListLoad result;
    try {
        const GroupListLocation where = GroupListPath(appFolder);
        if (!isPresent(where.path)) {
            result.status = where.atRoot ? GroupListStatus::MissingAtRoot : GroupListStatus::Missing;
            return result;
        }
        // Until the last line is in, the file counts as not read.
        result.status = GroupListStatus::Unreadable;
        common::RawFileLines reader(where.path);
        PacedPump pump(std::move(pumpEvents));
        std::string raw;
        while (reader.next(raw)) {
            appendFields(codec.decode(raw), result.entries);
            pump.step();
        }
        if (reader.isOpen() && reader.ok()) {
            result.status = GroupListStatus::Read;
        }
    } catch (...) {
        // Whatever was read before the failure is kept; the status says
        // that it is not the whole file.
    }
    return result;
}

bool SaveGroupList(const std::string& appFolder, const platform::ITextCodec& codec,
                   const GroupListEntries& entries) {
    try {
        std::string text;
        for (std::size_t i = 0; i < entries.numbers.size(); ++i) {
            appendField(text, entryAt(entries.names, i));
            text += '|';
            appendField(text, entries.numbers[i]);
            text += '|';
            appendField(text, entryAt(entries.counts, i));
            text += "\r\n";
        }
        return common::writeFileAtomically(
            common::plainJoin(appFolder, std::string("/") + kGroupListFileName), codec.encode(text));
    } catch (...) {
        return false;
    }
}

} // namespace sorvane::page
