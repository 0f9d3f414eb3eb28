#include "extract/ScrollPacing.h"

#include <algorithm>

namespace sorvane::extract {

ScrollPacing::ScrollPacing(long long memberCount, long long startMs, PacingTimes times)
    : memberCount_(memberCount), times_(times), lastScrollAt_(startMs) {}

ScrollPacing::Action ScrollPacing::decide(long long nowMs, std::optional<long long> rows) const {
    const long long since = nowMs - lastScrollAt_;
    if (since < times_.floorMs) {
        return Action::Wait;
    }
    if (scrolls_ == 0) {
        return Action::Scroll; // nothing asked for yet, so nothing to wait for
    }
    const bool newRows = rows && rowsAtLastScroll_ && *rows > *rowsAtLastScroll_;
    if (newRows) {
        return Action::Scroll;
    }
    if (since < times_.ceilingMs) {
        return Action::Wait;
    }
    // A whole ceiling without a new row: the page is done when it holds the
    // count's rows. An unread count never ends the wait.
    const bool full = rows && *rows >= memberCount_;
    return times_.endsEarly && full ? Action::Finish : Action::Scroll;
}

void ScrollPacing::scrolled(long long nowMs, std::optional<long long> rowsBefore) {
    lastScrollAt_ = nowMs;
    rowsAtLastScroll_ = rowsBefore;
    ++scrolls_;
}

long long ScrollPacing::nextCheckIn(long long nowMs) const {
    const long long since = nowMs - lastScrollAt_;
    long long wait = 0;
    if (since < times_.floorMs) {
        // Looks at the page every poll even now: a page that has gone is
        // seen within one poll, though no scroll comes before the floor.
        wait = std::min(times_.pollMs, times_.floorMs - since);
    } else {
        // Land exactly on the ceiling rather than one poll beyond it.
        wait = std::min(times_.pollMs, times_.ceilingMs - since);
    }
    return std::max(1LL, wait);
}

std::optional<int> ScrollPacing::percent(std::optional<long long> rows) const {
    if (!rows) {
        return std::nullopt;
    }
    constexpr long long kMostWhileWaiting = 99;
    if (memberCount_ <= 0 || *rows >= memberCount_) {
        return static_cast<int>(kMostWhileWaiting);
    }
    const long long share = std::max(0LL, *rows) * 100 / memberCount_;
    return static_cast<int>(std::min(kMostWhileWaiting, share));
}

} // namespace sorvane::extract
