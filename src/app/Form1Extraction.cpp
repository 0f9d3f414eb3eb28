// The extraction run: Timer4 waits for the chosen group's member page and
// runs one pass (scroll wait, reading, writing); Timer1 scrolls and moves the
// bar meanwhile; Timer2 runs the bar to its end; Timer5 shows the notice and
// makes the window ready for the next group.
#include "app/Form1.h"

#include "app/Form1Layout.h"
#include "app/Texts.h"
#include "common/Paths.h"
#include "common/Text.h"
#include "common/TryStep.h"
#include "common/WorkingFolderTable.h"
#include "extract/MemberTableReader.h"
#include "extract/ScrollTarget.h"
#include "extract/VersionProfile.h"
#include "results/CardConversion.h"
#include "results/FileMenuCommands.h"
#include "results/ResultContext.h"
#include "results/ResultWrite.h"
#include "results/SheetRename.h"
#include "results/TempMerge.h"

#include <algorithm>

namespace sorvane::app {

using common::contains;
using common::tryStep;
using extract::ReadingVariant;

namespace {

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

} // namespace

void Form1::Timer4Tick() {
    if (destroyed_) {
        return;
    }
    const ReadingVariant variant = Text3_.variant;

    std::string url = WebBrowser1_->locationUrl();
    std::string number = Combo1_->text();
    if (!contains(url, "member.html") || number.empty() ||
        !(contains(url, number) && contains(url, "member.html"))) {
        return; // Timer4 stays on: the guards are tested again next tick
    }

    passRunning_ = true;
    platform::TablesSnapshot tables;
    const WaitEnd waited = ScrollWait(number, tables);
    if (waited.outcome == WaitEnd::Outcome::WindowClosed) {
        passRunning_ = false;
        return; // nothing is read or written
    }
    if (waited.outcome == WaitEnd::Outcome::NotRead) {
        passRunning_ = false;
        EndPassUnread(waited.reason);
        return;
    }

    if (variant != ReadingVariant::XpVista) {
        tryStep([&] {
            Timer2_->setInterval(1);
            Timer2_->setEnabled(true);
        });
    }

    // The reading and writing never let events run: they work on the
    // snapshot of the page and no timer ticks meanwhile.
    extract::MemberLists lists;
    tryStep([&] { lists = extract::ReadMembers(tables, variant, settings_.mailDomain); });

    // The boxes are read at the moment of writing.
    results::ResultContext ctx{p_.appFolder, p_.codec, settings_.mailDomain};
    std::string groupNumber = Combo1_->text();
    std::string groupName = Combo2_->text();
    unwrittenFiles_.clear();
    tryStep(
        [&] { append(unwrittenFiles_, results::ResultWrite(ctx, Text3_, groupNumber, groupName, lists)); });
    if (variant == ReadingVariant::XpVista) {
        tryStep([&] { append(unwrittenFiles_, results::TempMerge(ctx, groupNumber, groupName)); });
    }
    tryStep([&] { Timer1_->setEnabled(false); });
    tryStep([&] {
        Timer5_->setInterval(1);
        Timer5_->setEnabled(true);
    });
    tryStep([&] { Timer4_->setEnabled(false); });

    if (variant == ReadingVariant::XpVista) {
        tryStep(
            [&] { append(unwrittenFiles_, results::SheetRenameAfterMerge(ctx, groupNumber, groupName)); });
        tryStep([&] {
            Timer2_->setInterval(1);
            Timer2_->setEnabled(true);
        });
    } else {
        // Lets events run between files. Timer5 holds the notice back until
        // the pass ends, so it names every sheet that failed, and a sheet
        // folder opened meanwhile is cleaned only afterwards.
        tryStep([&] { fileMenu_->setSheetsBeingWritten(true); });
        tryStep([&] {
            append(unwrittenFiles_,
                   results::CardConversion(ctx, p_.ui, Text3_.naming, groupNumber, groupName));
        });
        tryStep([&] { fileMenu_->setSheetsBeingWritten(false); });
    }
    passRunning_ = false;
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
Form1::WaitEnd Form1::ScrollWait(const std::string& groupNumber, platform::TablesSnapshot& tables) {
    using Outcome = WaitEnd::Outcome;
    ScrollTickCount_ = 0;
    if (!OnChosenGroupPage(groupNumber)) {
        return {Outcome::NotRead, texts::kPageLeft};
    }
    // A member count that could not be read is no reason to read only the
    // rows loaded so far: the pass stops here.
    const platform::PageRead<std::string> body = WebBrowser1_->document()->bodyText();
    if (body.failed()) {
        return {Outcome::NotRead, texts::ReadFailureReason(body.failure())};
    }
    std::optional<std::int32_t> target;
    std::optional<std::int32_t> memberCount;
    tryStep([&] {
        target = extract::ScrollTargetFromBodyText(body.valueOrNothing());
        memberCount = extract::MemberCountFromBodyText(body.valueOrNothing());
    });
    if (target && memberCount) {
        // The step counter stops at its 16-bit limit; a larger target would
        // never be reached, so the wait ends there and reads what is loaded.
        ScrollTarget_ = std::min<std::int32_t>(*target, kScrollTickLimit);
        pacingFinished_ = false;
        pacing_.emplace(*memberCount, p_.ui.monotonicMs(), pacingTimes_);
        rearmTimer1(pacing_->nextCheckIn(p_.ui.monotonicMs()));
        while (ScrollTickCount_ < ScrollTarget_ && !pacingFinished_ && !closing_) {
            p_.ui.waitForEvents();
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
    // The user or the page may have gone elsewhere during the wait; another
    // page's rows must not land in this group's files.
    if (!OnChosenGroupPage(groupNumber)) {
        return {Outcome::NotRead, texts::kPageLeft};
    }
    platform::PageRead<platform::TablesSnapshot> read = TablesSnapshotNow();
    if (closing_) {
        return {Outcome::WindowClosed, {}};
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
    tryStep([&] { Timer1_->setEnabled(false); });
    tryStep([&] { Timer2_->setEnabled(false); });
    tryStep([&] { Timer4_->setEnabled(false); });
    p_.ui.messageBox(std::string(texts::kUnreadHead) + reason, texts::kQuestionTitle,
                     platform::MessageButtons::Ok);
    if (destroyed_) {
        return;
    }
    MakeReadyForNextGroup();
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
            // A count that could not be read counts as "no new rows".
            rows = doc->tableRowCount().valueOrNothing();
        }
    });
    if (batchRunning_ && rows) {
        // FIXME: the row count holds each table's header row; one table is assumed here.
        batchRowsOnPage_ = std::max(0LL, *rows - 1);
    }
    const auto action = pacing_->decide(p_.ui.monotonicMs(), rows);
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
        pacing_->scrolled(p_.ui.monotonicMs(), rows);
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
    rearmTimer1(pacing_->nextCheckIn(p_.ui.monotonicMs()));
}

void Form1::Timer2Tick() {
    if (destroyed_) {
        return;
    }
    if (ProgressBar1_->value() == ProgressBar1_->maximum()) {
        Timer2_->setEnabled(false);
        return;
    }
    if (!Combo1_->text().empty() && !Combo2_->text().empty()) {
        ProgressBar1_->setValue(ProgressBar1_->value() + 1.0f);
        setStatus(texts::kFinishing);
    }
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
    if (destroyed_ || ProgressBar1_->value() != 100.0f || passRunning_) {
        return;
    }
    std::string notice = std::string(texts::kNoticeHead) +
                         common::testedJoin(p_.appFolder, std::string(folders::kEmail)) + texts::kNoticeTail;
    if (!unwrittenFiles_.empty()) {
        notice += texts::kNoticeUnwritten;
        for (const auto& file : unwrittenFiles_) {
            notice += "\r" + file;
        }
    }
    p_.ui.messageBox(notice, texts::kQuestionTitle, platform::MessageButtons::Ok);
    if (destroyed_) {
        return;
    }
    unwrittenFiles_.clear();
    MakeReadyForNextGroup();
}

} // namespace sorvane::app
