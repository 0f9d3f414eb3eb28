// The fake clock drives every timing test of the window logic; a fault here
// would make those tests pass or fail for the wrong reason.
#include "fake/FakeUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace sorvane;
using fake::FakeUi;

namespace {

// Each test gets a fresh log, a fake UI built on it and an empty trace; `log` is declared before
// `ui` because members are built in declaration order and `ui` is handed `log` when it is built.
class FakeUiClock : public ::testing::Test {
protected:
    // A timer whose ticks append "<label>@<time>" to the trace.
    std::unique_ptr<platform::ITimer> tracedTimer(const std::string& label, int interval,
                                                  bool enabled = true) {
        auto timer = ui.createTimer(interval, enabled);
        // The label is captured by value, so the tick still has it after `tracedTimer` returns;
        // `ui.now()` is read when the tick runs, not when the timer is made.
        timer->onTick([this, label] { trace.push_back(label + "@" + std::to_string(ui.now())); });
        return timer;
    }

    fake::EventLog log;
    FakeUi ui{log};
    std::vector<std::string> trace;
};

// Created at 0 with interval 100, advancing to 350 gives ticks at 100, 200 and 300; `late` is
// enabled at 350, so advancing to 450 ticks `t` at 400 and `late` at 450.
TEST_F(FakeUiClock, TicksEveryIntervalFromWhenTheTimerWasEnabled) {
    auto t = tracedTimer("t", 100);
    ui.advance(350);
    EXPECT_EQ(trace, (std::vector<std::string>{"t@100", "t@200", "t@300"}));
    EXPECT_EQ(ui.now(), 350);

    // A timer enabled later counts from then.
    auto late = tracedTimer("late", 100, false);
    late->setEnabled(true);
    trace.clear();
    ui.advance(100);
    EXPECT_EQ(trace, (std::vector<std::string>{"t@400", "late@450"}));
}

// Both timers are due at 100 and 200, and `slow` comes before `fast` at each, because it was
// created first.
TEST_F(FakeUiClock, SimultaneousTicksFireInCreationOrder) {
    auto slow = tracedTimer("slow", 100); // created first
    auto fast = tracedTimer("fast", 50);
    ui.advance(200);
    EXPECT_EQ(trace, (std::vector<std::string>{"fast@50", "slow@100", "fast@100", "fast@150", "slow@200",
                                               "fast@200"}));
}

// Traced: `setInterval(80)` at 130 moves the next tick to 210; `setInterval(100)` at 210 restarts
// to 310; `setEnabled(true)` at 310 keeps 410; disabled from 410 to 710 and re-enabled, the next
// tick is 810.
TEST_F(FakeUiClock, EnablingDisablingAndNewIntervals) {
    auto t = tracedTimer("t", 100);
    ui.advance(60);
    t->setInterval(100); // the interval it has: the count goes on
    ui.advance(40);
    EXPECT_EQ(trace, std::vector<std::string>{"t@100"});
    ui.advance(30);
    t->setInterval(80); // a new interval restarts the count while enabled
    ui.advance(80);
    EXPECT_EQ(trace, (std::vector<std::string>{"t@100", "t@210"}));
    t->setInterval(100);
    ui.advance(100);
    EXPECT_EQ(trace.back(), "t@310");

    t->setEnabled(true); // already on: no restart
    ui.advance(100);
    EXPECT_EQ(trace.back(), "t@410");

    t->setEnabled(false);
    ui.advance(300);
    EXPECT_EQ(trace.size(), 4u) << "a disabled timer does not tick";
    t->setEnabled(true);
    ui.advance(100);
    EXPECT_EQ(trace.back(), "t@810");

    t->setInterval(0);
    ui.advance(1000);
    EXPECT_EQ(trace.size(), 5u) << "an interval of 0 never ticks";
}

// `busy` has interval 1, so without the no-reentry rule each nested wait would run it again;
// instead the five waits inside its first tick only reach `other` at 10 through 50.
TEST_F(FakeUiClock, ATimerNeverReentersItsOwnTick) {
    auto other = tracedTimer("other", 10);
    auto busy = ui.createTimer(1, true);
    int depth = 0;
    int maxDepth = 0;
    int entries = 0;
    busy->onTick([&] {
        ++entries;
        maxDepth = std::max(maxDepth, ++depth);
        trace.push_back("busy@" + std::to_string(ui.now()));
        if (entries == 1) {
            // A nested wait, like the scroll wait inside an extraction tick.
            for (int i = 0; i < 5; ++i)
                ui.waitForEvents();
        }
        --depth;
    });

    ui.advance(1);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"busy@1", "other@10", "other@20", "other@30", "other@40",
                                               "other@50"}));

    // Its ticks were dropped while it ran; the next one is due one interval
    // after the tick that ran, so it comes at once.
    ui.waitForEvents();
    EXPECT_EQ(trace.back(), "busy@50");
    EXPECT_EQ(ui.now(), 50);
}

// A pump runs what is due at the current time and never moves the clock, so the timer due at 100
// stays unrun and a second pump finds nothing.
TEST_F(FakeUiClock, PumpRunsOnlyWhatIsDueNow) {
    auto t = tracedTimer("t", 100);
    ui.post([this] { trace.push_back("click@" + std::to_string(ui.now())); });
    ui.pumpEvents();
    EXPECT_EQ(trace, std::vector<std::string>{"click@0"});
    EXPECT_EQ(ui.now(), 0);
    ui.pumpEvents();
    EXPECT_EQ(trace.size(), 1u);
}

// With the clock at 100, the three waits run, in turn, the post due now, the timer at 200, and the
// delayed post at 100 + 150 = 250, before the timer at 300.
TEST_F(FakeUiClock, WaitRunsPendingEventsBeforeMovingTheClock) {
    auto t = tracedTimer("t", 100);
    ui.advance(100);
    ui.post([this] { trace.push_back("click@" + std::to_string(ui.now())); });
    ui.postAfter(150, [this] { trace.push_back("late@" + std::to_string(ui.now())); });

    ui.waitForEvents();
    EXPECT_EQ(trace.back(), "click@100");
    ui.waitForEvents();
    EXPECT_EQ(trace.back(), "t@200");
    ui.waitForEvents();
    EXPECT_EQ(trace.back(), "late@250");
    EXPECT_EQ(ui.pendingPosts(), 0u);
}

// Both posts and the timer are due at 100; the timer runs first, then the posts in the order they
// were posted.
TEST_F(FakeUiClock, AtTheSameTimeTimersRunBeforePostedEvents) {
    auto t = tracedTimer("t", 100);
    ui.postAfter(100, [this] { trace.push_back("first@" + std::to_string(ui.now())); });
    ui.postAfter(100, [this] { trace.push_back("second@" + std::to_string(ui.now())); });
    ui.advance(100);
    EXPECT_EQ(trace, (std::vector<std::string>{"t@100", "first@100", "second@100"}));
}

// With no timer and no post, the first wait throws rather than blocking, and the clock stays at 0.
TEST_F(FakeUiClock, AWaitThatCanNeverEndFailsInsteadOfHanging) {
    EXPECT_THROW(
        {
            for (int i = 0; i < 100'000; ++i)
                ui.waitForEvents();
        },
        std::runtime_error);
    EXPECT_EQ(ui.now(), 0);

    // Only the waiting timer itself is enabled: nothing else can happen.
    auto self = ui.createTimer(1, true);
    bool threw = false;
    self->onTick([&] {
        try {
            while (true)
                ui.waitForEvents();
        } catch (const std::runtime_error&) {
            threw = true;
        }
    });
    ui.advance(1);
    EXPECT_TRUE(threw);
}

TEST_F(FakeUiClock, AWaitThatTicksOnForeverStopsAtTheClockLimit) {
    auto t = tracedTimer("t", 100);
    // A timer every 100 keeps waits going forever, so only the limit of 10000 ends the loop, by a
    // throw with the clock at or below it.
    ui.setClockLimit(10'000);
    EXPECT_THROW(
        {
            while (true)
                ui.waitForEvents();
        },
        std::runtime_error);
    EXPECT_LE(ui.now(), 10'000);
}

TEST_F(FakeUiClock, RunUntilStopsWhenDoneOrAtTheDeadline) {
    auto t = tracedTimer("t", 100);
    // The deadline counts from the current time: the first call stops at 300, the third tick; the
    // second runs from 300 to 300 + 250 = 550, with ticks at 400 and 500, and returns false.
    EXPECT_TRUE(ui.runUntil([this] { return trace.size() == 3; }, 10'000));
    EXPECT_EQ(ui.now(), 300);
    EXPECT_FALSE(ui.runUntil([] { return false; }, 250));
    EXPECT_EQ(ui.now(), 550);
    EXPECT_EQ(trace.back(), "t@500");
}

TEST_F(FakeUiClock, ATimerDestroyedInItsOwnTickIsForgotten) {
    auto doomed = ui.createTimer(10, true);
    auto other = tracedTimer("other", 15);
    // At 10 the tick resets the owning pointer, destroying its own timer; from then on only
    // `other` is left, ticking at 15 and 30 within the 40.
    doomed->onTick([&] { doomed.reset(); });
    ui.advance(40);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(ui.timers().size(), 1u);
    EXPECT_EQ(trace, (std::vector<std::string>{"other@15", "other@30"}));
}

TEST_F(FakeUiClock, MessageBoxesRecordAndAnswerWhileTimersGoOn) {
    using platform::MessageAnswer;
    using platform::MessageButtons;
    auto t = tracedTimer("t", 100);
    // Each open box advances the clock by 250 before it answers, so three boxes take the clock to
    // 750 and the timer ticks at 100 through 700, seven times; the third opens at 500.
    ui.whileMessageBoxOpen([this](const fake::MessageRecord&) { ui.advance(250); });

    // Without a queued answer, an Ok box answers Ok and a Yes/No box answers Yes; a queued answer
    // is used by the next box.
    EXPECT_EQ(ui.messageBox("done", "Sorvane", MessageButtons::Ok), MessageAnswer::Ok);
    EXPECT_EQ(ui.messageBox("sure?", "提示", MessageButtons::YesNo), MessageAnswer::Yes);
    ui.queueAnswer(MessageAnswer::No);
    EXPECT_EQ(ui.messageBox("sure?", "提示", MessageButtons::YesNo), MessageAnswer::No);

    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[0].text, "done");
    EXPECT_EQ(ui.messages()[1].caption, "提示");
    EXPECT_EQ(ui.messages()[2].answer, MessageAnswer::No);
    EXPECT_EQ(ui.messages()[2].openedAt, 500);
    EXPECT_EQ(trace.size(), 7u) << "the timer ticked behind each open box";

    // An answer the box cannot give is a mistake in the test.
    ui.queueAnswer(MessageAnswer::Yes);
    EXPECT_THROW(ui.messageBox("x", "Sorvane", MessageButtons::Ok), std::logic_error);
}

} // namespace
