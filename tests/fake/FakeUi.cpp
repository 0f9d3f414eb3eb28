/*
 * A single-threaded event loop on a virtual clock: runNextEvent picks the earliest due timer tick
 * or posted event, moves the clock to it and runs it, and pumpEvents, waitForEvents, advance and
 * runUntil differ in how far ahead they look. Destroyed timers leave a null slot so numbers stay
 * stable. Idle counters, reset whenever an event runs, and the clock limit turn a wait that can
 * never end into an exception.
 */
#include "fake/FakeUi.h"

#include "fake/Describe.h"
#include "fake/FakeWindow.h"

#include <algorithm>
#include <stdexcept>

namespace sorvane::fake {

namespace {
// Consecutive waits with nothing to run before a wait counts as endless.
constexpr int kMaxIdleWaits = 1000;
// The same for pumps, which legitimately run empty very often (a loop that
// pumps after every line of a long file), so the bar is far higher.
constexpr long long kMaxIdlePumps = 20'000'000;
// Events due at one instant that keep posting more at the same instant.
constexpr int kMaxEventsPerPump = 1'000'000;
} // namespace

FakeUi::FakeUi(EventLog& log) : log_(log) {}

FakeUi::~FakeUi() {
    // Windows and timers the program still holds must not call back into a
    // destroyed clock.
    for (FakeTimer* timer : timers_) {
        if (timer != nullptr)
            timer->ui_ = nullptr;
    }
    for (FakeWindow* window : windows_)
        window->ui_ = nullptr;
}

std::unique_ptr<platform::IWindow> FakeUi::createWindow(const platform::WindowLook& look) {
    auto window = std::make_unique<FakeWindow>(this, log_, look);
    windows_.push_back(window.get());
    return window;
}

std::unique_ptr<platform::ITimer> FakeUi::createTimer(int intervalMs, bool enabled) {
    // Numbers count every timer ever created, destroyed ones included, so the third created stays
    // number 3 after the first is gone.
    const int number = static_cast<int>(timers_.size()) + 1;
    auto timer = std::make_unique<FakeTimer>(*this, number, intervalMs, enabled);
    timers_.push_back(timer.get());
    return timer;
}

platform::MessageAnswer FakeUi::messageBox(const std::string& text, const std::string& caption,
                                           platform::MessageButtons buttons) {
    const std::size_t index = messages_.size();
    messages_.push_back({text, caption, buttons, platform::MessageAnswer::Ok, now_});
    log_.add("ui", "messageBox", caption + ": " + text);
    if (messageHook_) {
        // The hook is copied so it can replace itself through whileMessageBoxOpen while it runs.
        auto hook = messageHook_;
        // A copy: boxes opened inside the hook may grow the list.
        const MessageRecord record = messages_[index];
        hook(record);
    }
    platform::MessageAnswer answer = buttons == platform::MessageButtons::YesNo ? platform::MessageAnswer::Yes
                                                                                : platform::MessageAnswer::Ok;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
        // A YesNo box takes any queued answer but Ok, and an Ok box takes only Ok; an unfitting
        // answer throws after it has already been taken from the queue.
        const bool fits = buttons == platform::MessageButtons::YesNo ? answer != platform::MessageAnswer::Ok
                                                                     : answer == platform::MessageAnswer::Ok;
        if (!fits)
            throw std::logic_error("queued answer " + describe(answer) + " does not fit a " +
                                   describe(buttons) + " box: " + text);
    }
    messages_[index].answer = answer;
    log_.add("ui", "messageAnswer", describe(answer));
    return answer;
}

platform::GroupChoiceAnswer FakeUi::chooseGroups(const platform::GroupChoiceRequest& request) {
    log_.add("ui", "chooseGroups", request.caption);
    platform::GroupChoiceAnswer answer;
    if (!groupChoices_.empty()) {
        // A nullopt entry means Cancel and leaves answer empty; an empty list instead gives a
        // present answer with no entries.
        const auto numbers = groupChoices_.front();
        groupChoices_.pop_front();
        if (numbers) {
            for (const std::string& number : *numbers) {
                // Every scripted number is checked before any entry is chosen, so a bad script
                // throws without a partial answer.
                const bool listed = std::any_of(request.entries.begin(), request.entries.end(),
                                                [&](const auto& entry) { return entry.number == number; });
                if (!listed)
                    throw std::logic_error("scripted group " + number + " is not in the dialog's list");
            }
            answer.emplace();
            // Walks the request's entries, not the script, so the answer keeps the dialog's order
            // and a number named twice is chosen once.
            for (const auto& entry : request.entries) {
                if (std::find(numbers->begin(), numbers->end(), entry.number) != numbers->end())
                    answer->push_back(entry);
            }
        }
    }
    groupChoicesShown_.push_back({request, answer, now_});
    log_.add("ui", "groupChoice", answer ? std::to_string(answer->size()) + " chosen" : "cancelled");
    return answer;
}

void FakeUi::beep() {
    ++beeps_;
    log_.add("ui", "beep");
}

// Any event that runs resets both counters, so only unbroken idle stretches count toward their
// limits.
void FakeUi::madeProgress() {
    idleWaits_ = 0;
    idlePumps_ = 0;
}

FakeTimer* FakeUi::earliestTimer() const {
    FakeTimer* earliest = nullptr;
    for (FakeTimer* timer : timers_) {
        // dueAt is -1 for a disabled, busy or zero-interval timer, so a timer whose handler is
        // running is never picked.
        if (timer == nullptr || timer->dueAt() < 0)
            continue;
        // Strictly earlier only: among equal times the first created wins.
        if (earliest == nullptr || timer->due_ < earliest->due_)
            earliest = timer;
    }
    return earliest;
}

bool FakeUi::runNextEvent(long long until, bool enforceLimit) {
    FakeTimer* timer = earliestTimer();
    const bool havePost = !posted_.empty();
    const long long postDue = havePost ? posted_.begin()->first.first : kNever;
    // Ties go to the timer: with a tick and a post both due at 50, the tick runs first.
    const bool timerFirst = timer != nullptr && timer->due_ <= postDue;
    const long long due = timerFirst ? timer->due_ : postDue;
    // pumpEvents passes now_ as until, advance its target, and waitForEvents kNever.
    if ((timer == nullptr && !havePost) || due > until)
        return false;
    if (enforceLimit && due > clockLimit_)
        throw std::runtime_error("the virtual clock would pass its limit of " + std::to_string(clockLimit_) +
                                 " ms: a wait that never ends?");
    // The clock never goes back: a tick due at 40 that runs at 70, after passTimeInsideRead,
    // leaves the clock at 70.
    now_ = std::max(now_, due);
    madeProgress();
    if (timerFirst) {
        fireTimer(*timer);
    } else {
        // The action is moved out and erased before it runs, so posts it makes land in the map and
        // it cannot run twice.
        auto action = std::move(posted_.begin()->second);
        posted_.erase(posted_.begin());
        log_.add("ui", "postedEvent");
        if (action)
            action();
    }
    return true;
}

void FakeUi::fireTimer(FakeTimer& timer) {
    const int number = timer.number_;
    const long long firedAt = now_;
    // If the handler re-enables the timer or changes its interval, the generation moves and the
    // handler's new schedule stands.
    const unsigned generation = timer.generation_;
    timer.busy_ = true;
    ++timer.ticks_;
    log_.add(timer.name_, "tick");
    auto handler = timer.handler_;
    // The handler may destroy its own timer; look it up again afterwards.
    auto finish = [&] {
        FakeTimer* alive = timers_[static_cast<std::size_t>(number - 1)];
        if (alive == nullptr)
            return;
        alive->busy_ = false;
        // Next tick at firedAt + interval: a 100 ms timer fired at 300 whose handler runs the
        // clock to 450 is due at 400, so it ticks at the next pump.
        if (alive->enabled_ && alive->generation_ == generation)
            alive->due_ = firedAt + alive->interval_;
    };
    try {
        if (handler)
            handler();
    } catch (...) {
        // On the exception path too, a throwing handler still clears busy_ and reschedules.
        finish();
        throw;
    }
    finish();
}

void FakeUi::pumpEvents() {
    // inPumpHook_ keeps the hook from re-entering when it pumps itself.
    if (pumpHook_ && !inPumpHook_) {
        inPumpHook_ = true;
        pumpHook_();
        inPumpHook_ = false;
    }
    int ran = 0;
    // Runs everything due at now_, including events those events post for now_; more than
    // kMaxEventsPerPump in one pump throws.
    while (runNextEvent(now_, false)) {
        if (++ran > kMaxEventsPerPump)
            throw std::runtime_error("events keep arriving at the same virtual instant");
    }
    // Only a pump that ran nothing counts toward the idle limit.
    if (ran == 0 && ++idlePumps_ > kMaxIdlePumps)
        throw std::runtime_error("no event can ever arrive: pumped " + std::to_string(kMaxIdlePumps) +
                                 " times in a row with nothing to run");
}

void FakeUi::waitForEvents() {
    // Looks as far ahead as needed but throws past clockLimit_; returning with nothing run counts
    // one idle wait.
    if (runNextEvent(kNever, true))
        return;
    if (++idleWaits_ >= kMaxIdleWaits)
        throw std::runtime_error("no event can ever arrive: " + std::to_string(kMaxIdleWaits) +
                                 " waits in a row with no timer enabled and nothing posted");
}

void FakeUi::advance(long long ms) {
    // A negative ms counts as 0.
    const long long target = now_ + std::max(0LL, ms);
    while (runNextEvent(target, false)) {
    }
    // The clock ends at target even when the last event ran earlier: advance(100) from 0 with a
    // tick at 30 ends at 100.
    now_ = std::max(now_, target);
}

void FakeUi::passTimeInsideRead(long long ms) {
    now_ += std::max(0LL, ms);
    log_.add("ui", "readWaited", std::to_string(ms));
}

bool FakeUi::runUntil(const std::function<bool()>& done, long long maxMs) {
    const long long deadline = now_ + std::max(0LL, maxMs);
    while (!done()) {
        if (!runNextEvent(deadline, false)) {
            // No event is left before the deadline: the clock jumps to it and done() is asked once
            // more, so a condition met by time alone still counts.
            now_ = std::max(now_, deadline);
            return done();
        }
    }
    return true;
}

void FakeUi::postAfter(long long delayMs, std::function<void()> action) {
    // The sequence number keeps posts due at one time in posting order and keeps their keys
    // distinct.
    posted_.emplace(std::make_pair(now_ + std::max(0LL, delayMs), postSequence_++), std::move(action));
}

std::vector<FakeTimer*> FakeUi::timers() const {
    std::vector<FakeTimer*> live;
    for (FakeTimer* timer : timers_) {
        if (timer != nullptr)
            live.push_back(timer);
    }
    return live;
}

FakeTimer& FakeUi::timer(int number) const {
    // Number 1 is timers_[0]; a destroyed timer's null slot throws like an unknown number.
    if (number < 1 || static_cast<std::size_t>(number) > timers_.size() || timers_[number - 1] == nullptr)
        throw std::out_of_range("no live timer number " + std::to_string(number));
    return *timers_[static_cast<std::size_t>(number - 1)];
}

FakeTimer& FakeUi::timerWithInterval(int intervalMs) const {
    FakeTimer* match = nullptr;
    for (FakeTimer* timer : timers()) {
        if (timer->interval() == intervalMs) {
            if (match != nullptr)
                throw std::out_of_range("more than one timer of " + std::to_string(intervalMs) + " ms");
            match = timer;
        }
    }
    if (match == nullptr)
        throw std::out_of_range("no timer of " + std::to_string(intervalMs) + " ms");
    return *match;
}

std::vector<FakeWindow*> FakeUi::windows() const {
    return windows_;
}

FakeWindow& FakeUi::mainWindow() const {
    if (windows_.empty())
        throw std::out_of_range("no window exists");
    // front() is the earliest live window, since forgetWindow removes destroyed ones and keeps the
    // rest in order.
    return *windows_.front();
}

FakeWindow* FakeUi::findWindow(const std::string& title) const {
    for (FakeWindow* window : windows_) {
        if (window->title() == title)
            return window;
    }
    return nullptr;
}

void FakeUi::forgetTimer(int number) {
    // Nulls the slot instead of erasing it, so the other timers keep their numbers; an
    // out-of-range number is ignored.
    if (number >= 1 && static_cast<std::size_t>(number) <= timers_.size())
        timers_[static_cast<std::size_t>(number - 1)] = nullptr;
}

void FakeUi::forgetWindow(FakeWindow* window) {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

} // namespace sorvane::fake
