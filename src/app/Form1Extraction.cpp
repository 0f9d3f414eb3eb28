// The extraction run: Timer4 waits for the chosen group's member page and
// runs one pass (scroll wait, reading, writing); Timer1 scrolls and moves the
// bar meanwhile; Timer2 runs the bar to its end; Timer5 shows the notice and
// makes the window ready for the next group.
#include "app/Form1.h"

#include "app/FileMenuCommands.h"
#include "app/Form1Layout.h"
#include "app/Texts.h"
#include "common/Paths.h"
#include "common/Text.h"
#include "common/TryStep.h"
#include "common/WorkingFolderTable.h"
#include "extract/MemberTableReader.h"
#include "extract/ScrollTarget.h"
#include "extract/StatedMemberCount.h"
#include "extract/VersionProfile.h"
#include "results/CardConversion.h"
#include "results/ResultFiles.h"
#include "results/ResultWrite.h"
#include "results/SheetRename.h"
#include "results/TempMerge.h"

#include <algorithm>

namespace sorvane::app {

using common::contains;
using common::tryStep;
using extract::ReadingVariant;
using PassEnd = extract::PassOutcome::End;

namespace {

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

} // namespace

void Form1::Timer4Tick() {
    if (destroyed_) {
        return;
    }
    std::string url = WebBrowser1_->locationUrl();
    std::string number = Combo1_->text();
    const page::PassGuard guard = page::CheckPassGuards(url, number);
    if (guard != page::PassGuard::Passed) {
        tryStep([&] { ShowWhatTheArmedRunWaitsFor(guard); });
        return; // Timer4 stays on: the guards are tested again next tick
    }

    const PassRequest request{
        number,
        // The boxes are read at the moment of writing.
        [this] { return Combo2_->text(); },
        [this](const extract::MemberTally& tally) { return AskSaveShortList(tally); },
    };
    lastPass_ = ExtractionPass(request);
    switch (lastPass_.end) {
    case PassEnd::Written:
    case PassEnd::WindowClosed:
        return; // Timer5 shows the notice; a closed window shows nothing
    case PassEnd::NotRead:
        EndPassUnread(lastPass_.reason);
        return;
    case PassEnd::NoMembersShown:
        EndPassWithMessage(texts::kNoMembersShown);
        return;
    case PassEnd::Stopped:
        EndPassWithoutWriting(texts::kStopped);
        return;
    case PassEnd::ShortDeclined:
        EndPassWithoutWriting(texts::kNotSaved);
        return;
    }
}

extract::PassOutcome Form1::ExtractionPass(const PassRequest& request) {
    passRunning_ = true;
    stopRequested_ = false;
    const struct PassLeft {
        bool& running;
        ~PassLeft() { running = false; }
    } passLeft{passRunning_};
    const ReadingVariant variant = Text3_.variant;
    extract::PassOutcome outcome;
    platform::TablesSnapshot tables;
    std::optional<long long> stated;
    const WaitEnd waited = ScrollWait(request.groupNumber, tables, stated);
    switch (waited.outcome) {
    case WaitEnd::Outcome::WindowClosed:
        outcome.end = PassEnd::WindowClosed;
        return outcome; // nothing is read or written
    case WaitEnd::Outcome::Stopped:
        outcome.end = PassEnd::Stopped;
        return outcome;
    case WaitEnd::Outcome::NotRead:
        outcome.end = PassEnd::NotRead;
        outcome.reason = waited.reason;
        return outcome;
    case WaitEnd::Outcome::TablesRead:
        break;
    }

    outcome.tally = {extract::MemberRowCount(tables), stated};
    // No member row at all, although the group has members or the page does
    // not say how many: the community hides the list from this user. Empty
    // files would stand for a group that is not empty, so nothing is written.
    // A stated 0 is an empty group, written as such.
    if (outcome.tally.rowsRead == 0 && (!stated || *stated > 0)) {
        outcome.end = PassEnd::NoMembersShown;
        return outcome;
    }
    // A list shorter than the page states would replace a complete earlier
    // one unseen: the user decides before anything is written.
    if (outcome.tally.isShort()) {
        const bool save = request.saveShortList(outcome.tally);
        if (closing_) {
            outcome.end = PassEnd::WindowClosed;
            return outcome;
        }
        if (!save) {
            outcome.end = PassEnd::ShortDeclined;
            return outcome;
        }
    }

    if (variant != ReadingVariant::XpVista) {
        tryStep([&] {
            Timer2_->setInterval(1);
            Timer2_->setEnabled(true);
        });
    }

    // The reading and writing never let events run: they work on the
    // snapshot of the page and no timer ticks meanwhile. A reading that
    // breaks is no empty page: nothing is written.
    extract::MemberLists lists;
    try {
        lists = extract::ReadMembers(tables, variant, settings_.mailDomain);
    } catch (...) {
        outcome.end = PassEnd::NotRead;
        outcome.reason = texts::kReadingBroke;
        return outcome;
    }

    results::ResultContext ctx{platform_.appFolder, platform_.codec, settings_.mailDomain};
    const std::string& groupNumber = request.groupNumber;
    const std::string groupName = request.groupName();
    unwrittenFiles_.clear();
    // A writer that throws has not written what it was for; the notice says so.
    auto write = [&](auto&& step) {
        try {
            append(unwrittenFiles_, step());
        } catch (...) {
            unwrittenFiles_.emplace_back(texts::kWriterBroke);
        }
    };
    write([&] { return results::ResultWrite(ctx, Text3_, groupNumber, groupName, lists); });
    if (variant == ReadingVariant::XpVista) {
        write([&] { return results::TempMerge(ctx, groupNumber, groupName); });
    }
    tryStep([&] { Timer1_->setEnabled(false); });
    tryStep([&] {
        Timer5_->setInterval(1);
        Timer5_->setEnabled(true);
    });
    tryStep([&] { Timer4_->setEnabled(false); });

    if (variant == ReadingVariant::XpVista) {
        write([&] { return results::SheetRenameAfterMerge(ctx, groupNumber, groupName); });
        tryStep([&] {
            Timer2_->setInterval(1);
            Timer2_->setEnabled(true);
        });
    } else {
        // Lets events run between files. Timer5 holds the notice back until
        // the pass ends, so it names every sheet that failed, and a sheet
        // folder opened meanwhile is cleaned only afterwards.
        tryStep([&] { fileMenu_->setSheetsBeingWritten(true); });
        write([&] {
            return results::CardConversion(ctx, platform_.ui, Text3_.naming, groupNumber, groupName);
        });
        tryStep([&] { fileMenu_->setSheetsBeingWritten(false); });
    }
    outcome.end = PassEnd::Written;
    outcome.unwrittenFiles = unwrittenFiles_;
    return outcome;
}

// Shows the question about a short list; true when the user saves it.
bool Form1::AskSaveShortList(const extract::MemberTally& tally) {
    const std::string question = texts::ShortListQuestion(tally.statedCount.value_or(0), tally.rowsRead);
    return platform_.ui.messageBox(question, texts::kQuestionTitle, platform::MessageButtons::YesNo) ==
           platform::MessageAnswer::Yes;
}

bool Form1::StopExtraction() {
    if (passRunning_) {
        // Only the wait stops (the pass then ends as Stopped); once the
        // reading began, the files are written.
        if (!inScrollWait_) {
            return false;
        }
        stopRequested_ = true;
        return true;
    }
    if (Timer4_->enabled()) {
        // Armed, still waiting for the group's page: it polls no more.
        tryStep([&] { Timer4_->setEnabled(false); });
        tryStep([&] { Timer1_->setEnabled(false); });
        return true;
    }
    return false;
}

// Esc: stops a run; the window is then ready for the next group. Other
// uses of the key go on when there is nothing to stop.
bool Form1::onEscapeKey() {
    // In a batch Escape stops the batch after its current group.
    if (batchRunning_) {
        StopBatch();
        return true;
    }
    const bool wasPassRunning = passRunning_;
    if (!StopExtraction()) {
        return false;
    }
    if (!wasPassRunning) {
        EndPassWithoutWriting(texts::kStopped); // a running pass does this as it ends
    }
    return true;
}

// The page's cell texts, all at once. Getting them from the browser lets
// page events run while the engine answers, so it happens as the last act of
// the scroll wait; the reading then walks this snapshot without yielding.
platform::PageRead<platform::TablesSnapshot> Form1::TablesSnapshotNow() {
    platform::IDocument* doc = WebBrowser1_->document();
    if (doc == nullptr) {
        return platform::ReadFailure::PageChanged;
    }
    return doc->tables();
}

// Whether the browser still shows the member page of the group the pass was
// started for, with a document to read.
bool Form1::OnChosenGroupPage(const std::string& groupNumber) {
    const std::string url = WebBrowser1_->locationUrl();
    return contains(url, "member.html") && contains(url, groupNumber) && WebBrowser1_->document() != nullptr;
}

// The wait is paced by the page: Timer1 looks at the row count and scrolls
// as soon as new rows came (see extract/ScrollPacing.h). It ends after
// ScrollTarget steps, or earlier once the page holds the member count's rows
// and stays quiet; the pass then reads what is there.
Form1::WaitEnd Form1::ScrollWait(const std::string& groupNumber, platform::TablesSnapshot& tables,
                                 std::optional<long long>& statedCount) {
    using Outcome = WaitEnd::Outcome;
    ScrollTickCount_ = 0;
    waitGroupNumber_ = groupNumber;
    waitBroken_.reset();
    timeoutsInARow_ = 0;
    inScrollWait_ = true;
    const struct WaitLeft {
        bool& flag;
        ~WaitLeft() { flag = false; }
    } waitLeft{inScrollWait_};
    if (!OnChosenGroupPage(groupNumber)) {
        return {Outcome::NotRead, texts::kPageLeft};
    }
    // A member count that could not be read is no reason to read only the
    // rows loaded so far: the pass stops here.
    const platform::PageRead<std::int32_t> stated = extract::StatedMemberCount(*WebBrowser1_->document());
    if (stated.failed()) {
        return {Outcome::NotRead, texts::ReadFailureReason(stated.failure())};
    }
    statedCount.reset();
    if (stated.hasValue()) {
        statedCount = stated.value();
        // The step counter stops at its 16-bit limit; a larger target would
        // never be reached, so the wait ends there and reads what is loaded.
        ScrollTarget_ = std::min<std::int32_t>(extract::ScrollTargetFor(stated.value()), kScrollTickLimit);
        pacingFinished_ = false;
        pacing_.emplace(stated.value(), platform_.ui.monotonicMs(), pacingTimes_);
        rearmTimer1(pacing_->nextCheckIn(platform_.ui.monotonicMs()));
        while (ScrollTickCount_ < ScrollTarget_ && !pacingFinished_ && !closing_ && !stopRequested_ &&
               !waitBroken_) {
            platform_.ui.waitForEvents();
        }
        // Timer1 goes back to the form's own pace before anything else can
        // tick: the snapshot below lets events run.
        pacing_.reset();
        tryStep([&] {
            Timer1_->setEnabled(false);
            Timer1_->setInterval(layout::kTimer1.interval);
        });
    }
    // Without a member count there is no wait: the rows loaded so far are read.
    if (closing_) {
        return {Outcome::WindowClosed, {}};
    }
    if (stopRequested_) {
        return {Outcome::Stopped, {}};
    }
    if (waitBroken_) {
        return {Outcome::NotRead, *waitBroken_};
    }
    // The user or the page may have gone elsewhere during the wait; another
    // page's rows must not land in this group's files.
    if (!OnChosenGroupPage(groupNumber)) {
        return {Outcome::NotRead, texts::kPageLeft};
    }
    platform::PageRead<platform::TablesSnapshot> read = TablesSnapshotNow();
    if (closing_) {
        return {Outcome::WindowClosed, {}};
    }
    if (stopRequested_) {
        return {Outcome::Stopped, {}};
    }
    if (read.failed()) {
        return {Outcome::NotRead, texts::ReadFailureReason(read.failure())};
    }
    tables = std::move(read.value());
    return {Outcome::TablesRead, {}};
}

// A pass that could not read the member list writes nothing: every earlier
// file of the group stays as it was. The user learns why, and the window is
// made ready for the next run as after a finished one.
void Form1::EndPassUnread(const std::string& reason) {
    EndPassWithMessage(std::string(texts::kUnreadHead) + reason);
}

// Ends a pass that wrote nothing, with a message why.
void Form1::EndPassWithMessage(const std::string& message) {
    tryStep([&] { Timer1_->setEnabled(false); });
    tryStep([&] { Timer2_->setEnabled(false); });
    tryStep([&] { Timer4_->setEnabled(false); });
    platform_.ui.messageBox(message, texts::kQuestionTitle, platform::MessageButtons::Ok);
    if (destroyed_) {
        return;
    }
    MakeReadyForNextGroup();
}

// A pass the user stopped, or whose short list he chose not to save: no
// file changes, the status line says so, and the window is ready again.
void Form1::EndPassWithoutWriting(const char* statusPrefix) {
    tryStep([&] { Timer1_->setEnabled(false); });
    tryStep([&] { Timer2_->setEnabled(false); });
    tryStep([&] { Timer4_->setEnabled(false); });
    if (destroyed_) {
        return;
    }
    MakeReadyForNextGroup();
    tryStep([&] { setStatus(statusPrefix); });
}

// An armed run polls until the browser shows the chosen group's member
// page. After a while without that, the status bar says what it waits for,
// so a run that cannot start does not look like one that is working. Set on
// every tick, as Timer1 may write its own text meanwhile.
void Form1::ShowWhatTheArmedRunWaitsFor(page::PassGuard guard) {
    if (platform_.ui.monotonicMs() - armedAtMs_ < kArmedWaitToldAfterMs) {
        return;
    }
    const char* prefix = nullptr;
    switch (guard) {
    case page::PassGuard::NoMemberPage:
        prefix = texts::kWaitingForMemberPage;
        break;
    case page::PassGuard::NoGroupNumber:
        prefix = texts::kWaitingForGroupNumber;
        break;
    case page::PassGuard::OtherGroupsPage:
        prefix = texts::kWaitingForGroupPage;
        break;
    case page::PassGuard::Passed:
        return;
    }
    const std::string text = prefix + common::plainDecimal(ProgressBar1_->value()) + texts::kPercent;
    if (StatusBar1_->panelText(0) != text) {
        StatusBar1_->setPanelText(0, text);
    }
}

// A timer's new interval counts from now only when it is switched off and
// on again; setting the interval alone may keep the running count.
void Form1::rearmTimer1(long long ms) {
    tryStep([&] {
        Timer1_->setEnabled(false);
        Timer1_->setInterval(static_cast<int>(ms));
        Timer1_->setEnabled(true);
    });
}

// A height that could not be read skips the scroll only: the next tick
// scrolls again.
void Form1::ScrollToBottom() {
    if (auto* doc = WebBrowser1_->document()) {
        if (auto height = doc->scrollHeight().valueOrNothing()) {
            doc->scrollWindowTo(0, *height);
        }
    }
}

void Form1::Timer1Tick() {
    if (destroyed_) {
        return;
    }
    if (pacing_) {
        PacedScrollTick();
        return;
    }
    // Outside the wait (the start command may enable Timer1) the form's own
    // tick: three steps that stand alone.
    tryStep([&] {
        if (ScrollTickCount_ < kScrollTickLimit) {
            ++ScrollTickCount_;
        }
    });
    tryStep([&] { ScrollToBottom(); });
    tryStep([&] {
        // When the member count is not a number the comparison cannot be
        // made, and the step is taken anyway, whatever the number box holds.
        std::optional<double> count = common::strictNumber(Combo3_->text());
        bool raise = true;
        if (count) {
            float quotient = static_cast<float>(*count / 21.0);
            raise = quotient > ProgressBar1_->value() && !Combo1_->text().empty();
        }
        if (raise) {
            float next = ProgressBar1_->value() + 1.0f;
            if (next <= ProgressBar1_->maximum()) {
                ProgressBar1_->setValue(next);
            }
            setStatus(texts::kScrolling);
        }
    });
}

// One look at the page during the wait: count the rows, then scroll, wait
// or finish as the pacing says, and let the bar show the rows loaded.
void Form1::PacedScrollTick() {
    std::optional<long long> rows;
    tryStep([&] {
        if (auto* doc = WebBrowser1_->document()) {
            const platform::PageRead<long long> read = doc->memberRowCount();
            WatchForHardFailure(read);
            // A count that could not be read counts as "no new rows".
            rows = read.valueOrNothing();
        }
    });
    if (batchRunning_ && rows) {
        batchRowsOnPage_ = rows; // the batch's status line shows them
    }
    if (!OnChosenGroupPage(waitGroupNumber_)) {
        waitBroken_ = texts::kPageLeft;
    }
    if (waitBroken_) {
        return; // the wait ends: scrolling a page that is gone helps nobody
    }
    const auto action = pacing_->decide(platform_.ui.monotonicMs(), rows);
    if (action == extract::ScrollPacing::Action::Finish) {
        pacingFinished_ = true;
        return;
    }
    bool scrolled = false;
    if (action == extract::ScrollPacing::Action::Scroll) {
        tryStep([&] {
            if (ScrollTickCount_ < kScrollTickLimit) {
                ++ScrollTickCount_;
            }
        });
        tryStep([&] { ScrollToBottom(); });
        pacing_->scrolled(platform_.ui.monotonicMs(), rows);
        scrolled = true;
    }
    tryStep([&] {
        const std::optional<int> percent = pacing_->percent(rows);
        const bool raise = percent && static_cast<float>(*percent) > ProgressBar1_->value();
        if (raise) {
            ProgressBar1_->setValue(static_cast<float>(*percent));
        }
        if (raise || scrolled) {
            setStatus(texts::kScrolling);
        }
    });
    rearmTimer1(pacing_->nextCheckIn(platform_.ui.monotonicMs()));
}

// A read that can never succeed again ends the wait at once: the engine is
// gone, or the page stopped answering twice in a row.
void Form1::WatchForHardFailure(const platform::PageRead<long long>& rows) {
    constexpr int kTimeoutsThatEndTheWait = 2;
    if (!rows.failed()) {
        timeoutsInARow_ = 0;
        return;
    }
    if (rows.failure() == platform::ReadFailure::EngineGone) {
        waitBroken_ = texts::ReadFailureReason(rows.failure());
        return;
    }
    if (rows.failure() == platform::ReadFailure::TimedOut && ++timeoutsInARow_ >= kTimeoutsThatEndTheWait) {
        waitBroken_ = texts::ReadFailureReason(rows.failure());
        return;
    }
    if (rows.failure() != platform::ReadFailure::TimedOut) {
        timeoutsInARow_ = 0;
    }
}

void Form1::Timer2Tick() {
    if (destroyed_) {
        return;
    }
    if (ProgressBar1_->value() == ProgressBar1_->maximum()) {
        Timer2_->setEnabled(false);
        return;
    }
    // Only a finished pass starts Timer2, so the bar always runs to its end
    // and the notice comes, whatever the boxes hold by now (a group name
    // that cleans to nothing leaves the name box empty).
    ProgressBar1_->setValue(ProgressBar1_->value() + 1.0f);
    setStatus(texts::kFinishing);
}

// After the notice, or the message of a pass that read nothing: back to the
// group page, the bar empty, the timers as at start-up.
void Form1::MakeReadyForNextGroup() {
    tryStep([&] { WebBrowser1_->navigate(GroupPageUrl_); });
    tryStep([&] { ProgressBar1_->setValue(0); });
    tryStep([&] { setStatus(texts::kReady); });
    tryStep([&] { Timer1_->setEnabled(false); });
    tryStep([&] { Timer2_->setEnabled(false); });
    tryStep([&] { Timer3_->setEnabled(true); });
    tryStep([&] { Timer5_->setEnabled(false); });
}

void Form1::Timer5Tick() {
    // While the pass still writes sheets the bar may already be full; the
    // notice waits for the last file, ticking again until the pass is over.
    // A batch shows its own summary instead.
    if (destroyed_ || ProgressBar1_->value() != 100.0f || passRunning_ || batchRunning_) {
        return;
    }
    std::string notice = std::string(texts::kNoticeHead) +
                         common::testedJoin(platform_.appFolder, std::string(common::folders::kEmail)) +
                         texts::kNoticeTail;
    notice += texts::MembersReadLine(lastPass_.tally);
    if (!unwrittenFiles_.empty()) {
        notice += texts::kNoticeUnwritten;
        for (const auto& file : unwrittenFiles_) {
            notice += "\r" + file;
        }
    }
    platform_.ui.messageBox(notice, texts::kQuestionTitle, platform::MessageButtons::Ok);
    if (destroyed_) {
        return;
    }
    unwrittenFiles_.clear();
    MakeReadyForNextGroup();
}

} // namespace sorvane::app
