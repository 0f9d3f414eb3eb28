// When the scroll wait scrolls next and when it may stop, judged from the
// rows the page's tables hold. No clock of its own: the caller passes the
// time of every decision, so tests run it on a virtual clock.
//
// After each scroll the next one comes as soon as the row count has grown
// past what the tables held just before that scroll, but never sooner than
// the floor after it, and at the latest at the ceiling. The wait may end
// early once the tables hold at least the member count's member rows
// (header rows are not members: see IDocument::memberRowCount) and no row
// came in a whole ceiling since the last scroll.
// A count that could not be read counts as "no new rows": it never speeds a
// scroll up and never ends the wait.
//
// The caller keeps the step limit (the number of scroll steps after which
// the wait ends whatever the page does); this class never counts steps.
#pragma once

#include <optional>

namespace sorvane::extract {

struct PacingTimes {
    long long floorMs;   // politeness: no scroll sooner than this after the previous one
    long long ceilingMs; // no scroll later than this after the previous one
    long long pollMs;    // how often the row count is looked at between the two
    bool endsEarly;      // whether a full and quiet page ends the wait before the step limit
};

// About the pace of a person turning a mouse wheel through a list, and the
// form's own interval of Timer1 as the ceiling.
inline constexpr PacingTimes kScrollPacing{400, 2001, 50, true};
// The form's own schedule: one step every 2001 ms, whatever the page does.
inline constexpr PacingTimes kFixedScrollSchedule{2001, 2001, 2001, false};

class ScrollPacing {
public:
    enum class Action { Wait, Scroll, Finish };

    // memberCount: the count the page states; startMs: when the wait begins
    // (the first scroll comes one floor later).
    ScrollPacing(long long memberCount, long long startMs, PacingTimes times = kScrollPacing);

    // What to do at nowMs, with the tables holding `rows` (nothing: unread).
    Action decide(long long nowMs, std::optional<long long> rows) const;
    // Records a scroll made at nowMs; `rowsBefore` is what the tables held
    // just before it (nothing: unread, so no row counts as new until the
    // next scroll).
    void scrolled(long long nowMs, std::optional<long long> rowsBefore);
    // Milliseconds from nowMs to the next look at the rows, at least 1 and
    // at most one poll.
    long long nextCheckIn(long long nowMs) const;

    // The bar's value for `rows` against the member count: whole percent,
    // at most 99 (100 belongs to the finished read); nothing when unread.
    std::optional<int> percent(std::optional<long long> rows) const;

    int scrolls() const { return scrolls_; }

private:
    long long memberCount_;
    PacingTimes times_;
    long long lastScrollAt_;
    std::optional<long long> rowsAtLastScroll_;
    int scrolls_ = 0;
};

} // namespace sorvane::extract
