// A timer on the fake user interface's virtual clock (see FakeUi for how
// ticks are scheduled).
#pragma once

#include "platform/Timer.h"

#include <functional>
#include <string>

namespace sorvane::fake {

class FakeUi;

class FakeTimer final : public platform::ITimer {
public:
    // Registered with ui; `number` is its place in creation order (1-based).
    FakeTimer(FakeUi& ui, int number, int intervalMs, bool enabled);
    ~FakeTimer() override;
    FakeTimer(const FakeTimer&) = delete;
    FakeTimer& operator=(const FakeTimer&) = delete;

    int interval() const override { return interval_; }
    // The rules are ITimer's: only a changed interval restarts the count.
    void setInterval(int ms) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool on) override;
    void onTick(std::function<void()> handler) override { handler_ = std::move(handler); }

    // Test helpers.
    // The name in the event log: "timer<number>" until a test names it
    // (e.g. "Timer3" once the test knows which one it is).
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int number() const { return number_; }
    // Its handler is running now (further ticks are dropped).
    bool busy() const { return busy_; }
    // Virtual time of the next tick, or -1 when none is pending.
    long long dueAt() const;
    int tickCount() const { return ticks_; }
    bool hasHandler() const { return static_cast<bool>(handler_); }

private:
    friend class FakeUi;
    void restart();

    FakeUi* ui_;
    int number_;
    std::string name_;
    int interval_;
    bool enabled_ = false;
    bool busy_ = false;
    long long due_ = 0;
    unsigned generation_ = 0; // bumped whenever the schedule is set anew
    int ticks_ = 0;
    std::function<void()> handler_;
};

} // namespace sorvane::fake
