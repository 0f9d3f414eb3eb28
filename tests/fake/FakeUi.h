// The user interface of the fake platform: a virtual clock (milliseconds,
// starting at 0) that drives the timers, posted events standing for user
// input, recorded message boxes with queued answers, and the windows the
// program creates.
//
// Scheduling rules, which the real adapter's timers share:
// - A timer enabled at time t first ticks at t + interval; a tick at time f
//   schedules the next one at f + interval once its handler has returned
//   (unless the handler set the timer anew, which wins).
// - A timer never re-enters: while its handler runs, that timer is skipped
//   and its ticks are dropped. Other timers and posted events go on, also
//   inside nested waits and message boxes.
// - Ticks due at the same time fire in timer creation order; posted events
//   due at that time come after the timers, in posting order.
//
// Nothing here is thread-safe; the program has one thread.
#pragma once

#include "fake/EventLog.h"
#include "fake/FakeTimer.h"
#include "platform/Ui.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sorvane::fake {

class FakeWindow;

struct MessageRecord {
    std::string text;
    std::string caption;
    platform::MessageButtons buttons = platform::MessageButtons::Ok;
    platform::MessageAnswer answer = platform::MessageAnswer::Ok; // set when the box closes
    long long openedAt = 0;                                       // virtual time
};

// A group choice the program showed, and how the script answered it.
struct GroupChoiceRecord {
    platform::GroupChoiceRequest request;
    platform::GroupChoiceAnswer answer;
    long long openedAt = 0; // virtual time
};

class FakeUi final : public platform::IUi {
public:
    explicit FakeUi(EventLog& log);
    ~FakeUi() override;
    FakeUi(const FakeUi&) = delete;
    FakeUi& operator=(const FakeUi&) = delete;

    // platform::IUi
    std::unique_ptr<platform::IWindow> createWindow(const platform::WindowLook& look) override;
    std::unique_ptr<platform::ITimer> createTimer(int intervalMs, bool enabled) override;
    // Records the box, runs the while-open hook, then answers with the next
    // queued answer. Without one: Ok for an OK box, Yes for a Yes/No box.
    platform::MessageAnswer messageBox(const std::string& text, const std::string& caption,
                                       platform::MessageButtons buttons) override;
    void beep() override;
    // Records the request and answers with the next scripted choice: the
    // listed entries whose numbers the script names, in the list's order.
    // Without a scripted choice the dialog is cancelled. A scripted number
    // the list does not hold throws, so a test cannot pick a group the
    // program never offered.
    platform::GroupChoiceAnswer chooseGroups(const platform::GroupChoiceRequest& request) override;
    // Runs every timer tick and posted event due at the current time; the
    // clock does not move.
    void pumpEvents() override;
    // Runs the next event: a timer tick or posted event due now, else moves
    // the clock to the earliest future one and runs it. When nothing at all
    // can happen it returns at once; after many such idle waits in a row it
    // throws std::runtime_error("no event can ever arrive ..."), so a loop
    // waiting for something that never comes fails instead of hanging. It
    // also throws when it would move the clock past the clock limit.
    void waitForEvents() override;
    // The virtual clock.
    long long monotonicMs() const override { return now_; }

    // The clock.
    long long now() const { return now_; }
    // Moves the clock forward by ms, running everything due on the way in
    // time order, then leaves the clock at now + ms.
    void advance(long long ms);
    // A document read that waits ms for the engine: the clock moves on, but
    // nothing runs meanwhile; what fell due (timer ticks, posted clicks and
    // keys) runs at the next pump or wait, in time order.
    void passTimeInsideRead(long long ms);
    // Runs events in time order until done() holds (checked first and after
    // each event) or maxMs have passed; returns done()'s last answer.
    bool runUntil(const std::function<bool()>& done, long long maxMs);
    // An event (a click, a key, a page event) that arrives now, or after a
    // delay; it runs at the next pump or wait once due.
    void post(std::function<void()> action) { postAfter(0, std::move(action)); }
    void postAfter(long long delayMs, std::function<void()> action);
    std::size_t pendingPosts() const { return posted_.size(); }
    // waitForEvents() refuses to move the clock beyond this (default: one
    // virtual hour), catching waits that tick on without end.
    void setClockLimit(long long ms) { clockLimit_ = ms; }

    // Timers, in creation order; a destroyed timer is not listed.
    std::vector<FakeTimer*> timers() const;
    // The timer created as number-th (1-based); throws if none or destroyed.
    FakeTimer& timer(int number) const;
    // The only live timer with this interval; throws unless exactly one.
    FakeTimer& timerWithInterval(int intervalMs) const;

    // Windows, in creation order; a destroyed window is not listed.
    std::vector<FakeWindow*> windows() const;
    // The first window created that still exists; throws if none.
    FakeWindow& mainWindow() const;
    // The live window with this title, or nullptr.
    FakeWindow* findWindow(const std::string& title) const;

    // Message boxes.
    const std::vector<MessageRecord>& messages() const { return messages_; }
    // Answers are taken in the order the boxes close (a box opened while
    // another is open closes first).
    void queueAnswer(platform::MessageAnswer answer) { answers_.push_back(answer); }
    std::size_t queuedAnswers() const { return answers_.size(); }
    // Runs while a box is open, after it is recorded: a test can move the
    // clock or post events here to see what happens behind a modal box.
    void whileMessageBoxOpen(std::function<void(const MessageRecord&)> hook) {
        messageHook_ = std::move(hook);
    }
    // Runs at the start of every pumpEvents(), before the events due: a test
    // can move the clock here to let time pass inside a long loop that
    // pumps (a conversion), as it does for the real program.
    void whilePumping(std::function<void()> hook) { pumpHook_ = std::move(hook); }
    int beepCount() const { return beeps_; }

    // Group choices: nothing stands for Cancel.
    void queueGroupChoice(std::optional<std::vector<std::string>> numbers) {
        groupChoices_.push_back(std::move(numbers));
    }
    const std::vector<GroupChoiceRecord>& groupChoicesShown() const { return groupChoicesShown_; }

    EventLog& log() { return log_; }

private:
    friend class FakeTimer;
    friend class FakeWindow;
    static constexpr long long kNever = std::numeric_limits<long long>::max();

    // Runs the earliest event due at or before `until`; false if none.
    bool runNextEvent(long long until, bool enforceLimit);
    FakeTimer* earliestTimer() const;
    void fireTimer(FakeTimer& timer);
    void madeProgress();
    void forgetTimer(int number);
    void forgetWindow(FakeWindow* window);

    EventLog& log_;
    long long now_ = 0;
    long long clockLimit_ = 60LL * 60 * 1000;
    std::vector<FakeTimer*> timers_; // index = number - 1; nullptr once destroyed
    std::vector<FakeWindow*> windows_;
    std::map<std::pair<long long, unsigned long long>, std::function<void()>> posted_;
    unsigned long long postSequence_ = 0;
    std::vector<MessageRecord> messages_;
    std::deque<platform::MessageAnswer> answers_;
    std::deque<std::optional<std::vector<std::string>>> groupChoices_;
    std::vector<GroupChoiceRecord> groupChoicesShown_;
    std::function<void(const MessageRecord&)> messageHook_;
    std::function<void()> pumpHook_;
    bool inPumpHook_ = false;
    int beeps_ = 0;
    int idleWaits_ = 0;
    long long idlePumps_ = 0;
};

} // namespace sorvane::fake
