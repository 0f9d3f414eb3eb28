// What every timer does, the fake's on virtual time and the toolkit's on the
// clock: the rules platform/Timer.h states. The checks compare timers with
// each other (what ticked while another ticked so often) instead of timing
// ticks, so that they hold on a loaded machine as well as on virtual time;
// the waits have generous ceilings and end as soon as their goal is met.
#pragma once

#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sorvane::contract {

template <class World> class TimerContract : public testing::Test {
protected:
    // Ceiling of a wait that ends early as soon as its goal is met.
    static constexpr long long kPatience = 10'000;

    struct Counted {
        std::unique_ptr<platform::ITimer> timer;
        std::shared_ptr<int> ticks = std::make_shared<int>(0);
    };

    void SetUp() override {
        if (!World::ready()) {
            GTEST_SKIP() << "no display";
        }
    }

    Counted countedTimer(int intervalMs, bool enabled) {
        Counted counted{world_.ui().createTimer(intervalMs, enabled)};
        counted.timer->onTick([ticks = counted.ticks] { ++*ticks; });
        return counted;
    }
    // A fast timer that does `each` on every tick and counts its ticks.
    Counted driver(std::function<void(int tick)> each) {
        Counted counted{world_.ui().createTimer(kDriverInterval, true)};
        counted.timer->onTick([ticks = counted.ticks, each = std::move(each)] { each(++*ticks); });
        return counted;
    }
    bool runUntilTicked(const Counted& counted, int ticks) {
        return world_.runUntil([&] { return *counted.ticks >= ticks; }, kPatience);
    }

    static constexpr int kDriverInterval = 40;
    // Far longer than the driver's interval, so that a count restarted on
    // every driver tick can never run out.
    static constexpr int kLongInterval = 1000;

    World world_;
};

TYPED_TEST_SUITE_P(TimerContract);

TYPED_TEST_P(TimerContract, AnEnabledTimerTicksAgainAndAgain) {
    auto timer = this->countedTimer(30, true);
    EXPECT_EQ(timer.timer->interval(), 30);
    EXPECT_TRUE(timer.timer->enabled());
    EXPECT_TRUE(this->runUntilTicked(timer, 3));
}

TYPED_TEST_P(TimerContract, TimersThatMayNotTickDoNot) {
    struct Case {
        const char* what;
        int interval;
        bool enabled;
        std::function<void(platform::ITimer&)> then;
    };
    const std::vector<Case> cases = {
        {"created disabled", 10, false, [](platform::ITimer&) {}},
        {"interval 0", 0, true, [](platform::ITimer&) {}},
        {"negative interval", -5, true, [](platform::ITimer&) {}},
        {"disabled before its first tick", 10, true, [](platform::ITimer& t) { t.setEnabled(false); }},
        {"interval set to 0", 10, true, [](platform::ITimer& t) { t.setInterval(0); }},
    };
    std::vector<typename TestFixture::Counted> silent;
    for (const Case& c : cases) {
        silent.push_back(this->countedTimer(c.interval, c.enabled));
        c.then(*silent.back().timer);
    }
    auto reference = this->countedTimer(30, true);
    ASSERT_TRUE(this->runUntilTicked(reference, 10));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(*silent[i].ticks, 0) << cases[i].what;
    }
    EXPECT_FALSE(silent[0].timer->enabled());
    EXPECT_TRUE(silent[1].timer->enabled()) << "an interval of 0 keeps it enabled, silent";
}

TYPED_TEST_P(TimerContract, AChangedIntervalRestartsTheCountAndTheSameIntervalDoesNot) {
    auto timer = this->countedTimer(TestFixture::kLongInterval, true);
    // A new interval on every driver tick: the count never runs out.
    auto restarting =
        this->driver([&](int tick) { timer.timer->setInterval(TestFixture::kLongInterval + tick % 2); });
    ASSERT_TRUE(
        this->runUntilTicked(restarting, 3 * TestFixture::kLongInterval / TestFixture::kDriverInterval));
    EXPECT_EQ(*timer.ticks, 0);
    restarting.timer.reset();

    timer.timer->setInterval(TestFixture::kLongInterval);
    auto repeating = this->driver([&](int) { timer.timer->setInterval(TestFixture::kLongInterval); });
    EXPECT_TRUE(this->runUntilTicked(timer, 1)) << "the interval it already has goes on counting";
    EXPECT_EQ(timer.timer->interval(), TestFixture::kLongInterval);
}

TYPED_TEST_P(TimerContract, EnablingARunningTimerKeepsItsCountAndReenablingRestartsIt) {
    auto timer = this->countedTimer(TestFixture::kLongInterval, true);
    auto reenabling = this->driver([&](int) {
        timer.timer->setEnabled(false);
        timer.timer->setEnabled(true);
    });
    ASSERT_TRUE(
        this->runUntilTicked(reenabling, 3 * TestFixture::kLongInterval / TestFixture::kDriverInterval));
    EXPECT_EQ(*timer.ticks, 0) << "disabling drops the pending tick";
    reenabling.timer.reset();

    auto enabling = this->driver([&](int) { timer.timer->setEnabled(true); });
    EXPECT_TRUE(this->runUntilTicked(timer, 1));
}

TYPED_TEST_P(TimerContract, ANewIntervalCountsFromNow) {
    auto timer = this->countedTimer(1'000'000, true);
    timer.timer->setInterval(20);
    EXPECT_TRUE(this->runUntilTicked(timer, 2));

    auto later = this->countedTimer(1'000'000, false);
    later.timer->setInterval(20);
    later.timer->setEnabled(true);
    EXPECT_TRUE(this->runUntilTicked(later, 2)) << "an interval set while disabled counts once enabled";
}

TYPED_TEST_P(TimerContract, ATickIsNeverReenteredWhileOtherTimersGoOn) {
    auto other = this->countedTimer(30, true);
    auto busy = this->world_.ui().createTimer(10, true);
    int entries = 0;
    int depth = 0;
    int deepest = 0;
    int otherTicksInside = 0;
    busy->onTick([&] {
        ++entries;
        deepest = std::max(deepest, ++depth);
        if (entries == 1) {
            // A long wait inside the tick, like the scroll wait of a pass.
            const int before = *other.ticks;
            this->world_.runUntil([&] { return *other.ticks >= before + 5; }, TestFixture::kPatience);
            otherTicksInside = *other.ticks - before;
        }
        --depth;
    });
    ASSERT_TRUE(this->world_.runUntil([&] { return entries >= 3; }, TestFixture::kPatience));
    EXPECT_EQ(deepest, 1);
    EXPECT_GE(otherTicksInside, 5);
}

TYPED_TEST_P(TimerContract, ATimerDestroyedInItsOwnTickTicksNoMore) {
    auto doomed = this->world_.ui().createTimer(10, true);
    int doomedTicks = 0;
    doomed->onTick([&] {
        ++doomedTicks;
        doomed.reset();
    });
    auto other = this->countedTimer(30, true);
    ASSERT_TRUE(this->runUntilTicked(other, 5));
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(doomedTicks, 1);
}

REGISTER_TYPED_TEST_SUITE_P(TimerContract, AnEnabledTimerTicksAgainAndAgain, TimersThatMayNotTickDoNot,
                            AChangedIntervalRestartsTheCountAndTheSameIntervalDoesNot,
                            EnablingARunningTimerKeepsItsCountAndReenablingRestartsIt,
                            ANewIntervalCountsFromNow, ATickIsNeverReenteredWhileOtherTimersGoOn,
                            ATimerDestroyedInItsOwnTickTicksNoMore);

} // namespace sorvane::contract
