// What a batch extraction did, group by group, in the words of its summary
// box and of the summary file kept in the results folder.
#pragma once

#include "platform/GroupChoiceDialog.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace sorvane::app {

enum class BatchOutcome {
    Written, // the group's files were written
    Short,   // fewer members read than the page states: nothing written
    NotRead, // the member list could not be read (reason): nothing written
    Stopped, // the user stopped the batch before this group: not begun
};

struct BatchGroupResult {
    platform::GroupChoiceEntry group;
    BatchOutcome outcome = BatchOutcome::Stopped;
    std::optional<long long> membersRead;    // nothing when no member list was read
    std::optional<long long> stated;         // nothing when the page stated no count
    std::string reason;                      // why it could not be read (NotRead)
    std::vector<std::string> unwrittenFiles; // result files that could not be written (Written)
};

// The summary as lines: a head line, one line per group in batch order,
// the time taken.
std::vector<std::string> BatchSummaryLines(const std::vector<BatchGroupResult>& results, long long elapsedMs);

// The summary file's name in the results folder, from the local time the
// batch began: "批量提取汇总_20261217_093005.txt".
std::string BatchSummaryFileName(const std::tm& startedAt);

} // namespace sorvane::app
