#include "extract/ScrollPacing.h"

#include <gtest/gtest.h>

#include <optional>

namespace sorvane::extract {
namespace {

using Action = ScrollPacing::Action;
constexpr PacingTimes kTimes{400, 2001, 50, true};

// A pacing that made its first scroll at time 0 with `rows` on the page.
ScrollPacing afterFirstScroll(long long memberCount, std::optional<long long> rows) {
    ScrollPacing pacing(memberCount, -400, kTimes);
    pacing.scrolled(0, rows);
    return pacing;
}

TEST(ScrollPacing, FirstScrollComesOneFloorAfterTheStart) {
    ScrollPacing pacing(100, 1000, kTimes);
    EXPECT_EQ(pacing.nextCheckIn(1000), 50); // a look every poll, also before the floor
    EXPECT_EQ(pacing.decide(1399, 11), Action::Wait);
    EXPECT_EQ(pacing.decide(1400, 11), Action::Scroll);
    EXPECT_EQ(pacing.decide(1400, std::nullopt), Action::Scroll); // nothing asked for yet
}

TEST(ScrollPacing, NewRowsScrollNoSoonerThanTheFloorUnchangedRowsAtTheCeiling) {
    const struct {
        long long at;
        std::optional<long long> rows;
        Action action;
    } cases[] = {
        {1, 21, Action::Wait}, // new rows, but within the floor
        {399, 21, Action::Wait},
        {400, 21, Action::Scroll},  // new rows at the floor
        {400, 11, Action::Wait},    // nothing new yet
        {1234, 12, Action::Scroll}, // one new row is enough
        {2000, 11, Action::Wait},
        {2001, 11, Action::Scroll}, // the ceiling
        {5000, 11, Action::Scroll},
        {2000, std::nullopt, Action::Wait},   // an unread count is no new row
        {2001, std::nullopt, Action::Scroll}, // ... and never ends the wait
        {1000, 5, Action::Wait},              // a shrunken count is no new row
        {2001, 5, Action::Scroll},
    };
    for (const auto& c : cases) {
        const ScrollPacing pacing = afterFirstScroll(100, 11);
        EXPECT_EQ(pacing.decide(c.at, c.rows), c.action) << "at " << c.at << " rows " << c.rows.value_or(-1);
    }
}

TEST(ScrollPacing, RowsCountedAsNewOnlyAgainstAKnownCountBeforeTheScroll) {
    const ScrollPacing pacing = afterFirstScroll(100, std::nullopt);
    EXPECT_EQ(pacing.decide(400, 50), Action::Wait);
    EXPECT_EQ(pacing.decide(2001, 50), Action::Scroll);
}

TEST(ScrollPacing, EndsOnceFullAndQuietForACeiling) {
    const struct {
        long long memberCount;
        long long rowsAtScroll;
        long long at;
        std::optional<long long> rows;
        Action action;
    } cases[] = {
        {100, 100, 2001, 100, Action::Finish},
        {100, 150, 2001, 150, Action::Finish},          // more rows than the count
        {100, 100, 2000, 100, Action::Wait},            // not yet a whole ceiling
        {100, 99, 2001, 99, Action::Scroll},            // short of the count: on with the schedule
        {100, 100, 2001, std::nullopt, Action::Scroll}, // unread: never the end
        {0, 1, 2001, 1, Action::Finish},                // an empty group's header row
        {100, 60, 400, 120, Action::Scroll},  // the count jumped past the member count: look once more
        {100, 60, 2001, 120, Action::Scroll}, // rows came, so the page was not quiet
    };
    for (const auto& c : cases) {
        const ScrollPacing pacing = afterFirstScroll(c.memberCount, c.rowsAtScroll);
        EXPECT_EQ(pacing.decide(c.at, c.rows), c.action)
            << c.memberCount << " " << c.rowsAtScroll << " at " << c.at;
    }
}

TEST(ScrollPacing, FixedScheduleScrollsEveryIntervalAndNeverEndsEarly) {
    ScrollPacing pacing(100, 0, kFixedScrollSchedule);
    EXPECT_EQ(pacing.nextCheckIn(0), 2001);
    EXPECT_EQ(pacing.decide(2000, 200), Action::Wait);
    EXPECT_EQ(pacing.decide(2001, 200), Action::Scroll);
    pacing.scrolled(2001, 200);
    EXPECT_EQ(pacing.nextCheckIn(2001), 2001);
    EXPECT_EQ(pacing.decide(4001, 300), Action::Wait);
    EXPECT_EQ(pacing.decide(4002, 200), Action::Scroll);
}

TEST(ScrollPacing, ChecksComeEveryPollAndLandOnTheFloorAndTheCeiling) {
    const ScrollPacing pacing = afterFirstScroll(100, 11);
    const struct {
        long long at;
        long long next;
    } cases[] = {{0, 50}, {150, 50}, {380, 20}, {400, 50}, {1980, 21}, {2000, 1}, {2001, 1}, {9000, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(pacing.nextCheckIn(c.at), c.next) << c.at;
    }
}

TEST(ScrollPacing, PercentFollowsRowsAndLeavesOneHundredToTheRead) {
    const struct {
        long long memberCount;
        std::optional<long long> rows;
        std::optional<int> percent;
    } cases[] = {
        {117, 11, 9},     {117, 0, 0},    {117, 116, 99},
        {117, 117, 99},   {117, 500, 99}, {3000, 41, 1},
        {3000, 2999, 99}, {0, 1, 99},     {117, std::nullopt, std::nullopt},
        {117, -3, 0},
    };
    for (const auto& c : cases) {
        const ScrollPacing pacing(c.memberCount, 0, kTimes);
        EXPECT_EQ(pacing.percent(c.rows), c.percent) << c.memberCount << " " << c.rows.value_or(-1);
    }
}

} // namespace
} // namespace sorvane::extract
