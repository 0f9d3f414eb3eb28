// How one extraction pass ended, and how many members it read: what the
// main window's Timer4 (and any other driver of a pass, such as a run over
// several groups) learns from ExtractionPass. What a caller can rely on:
//
// - Written: the member tables were read whole and the result writers ran.
//   unwrittenFiles names every result file that could not be written
//   (empty: every file was written).
// - ShortDeclined: fewer member rows were read than the page states and the
//   user chose not to save. Nothing was written: every earlier file of the
//   group is unchanged.
// - NotRead: the member list could not be read (a failed or unreadable page
//   read, the page left the group, the engine gone, reads timing out, the
//   reading itself broke). Nothing was written; reason says why, in the
//   user's words.
// - Stopped: the user stopped the pass before anything was written.
// - WindowClosed: the window closed during the wait; nothing was written.
//
// tally holds what was read whenever the tables were read (Written,
// ShortDeclined); otherwise rowsRead is 0.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sorvane::extract {

// Member rows read against the count the page states.
struct MemberTally {
    long long rowsRead = 0;               // extract::MemberRowCount of what was read
    std::optional<long long> statedCount; // nothing when the page states no number

    // Fewer rows than the page states: the user is asked before writing.
    bool isShort() const { return statedCount && rowsRead < *statedCount; }
    // The stated count is known and is not what was read: the notice says so.
    bool differs() const { return statedCount && rowsRead != *statedCount; }
};

struct PassOutcome {
    enum class End { Written, ShortDeclined, NotRead, Stopped, WindowClosed };
    End end = End::NotRead;
    std::string reason; // NotRead only
    MemberTally tally;
    std::vector<std::string> unwrittenFiles; // Written only
};

} // namespace sorvane::extract
