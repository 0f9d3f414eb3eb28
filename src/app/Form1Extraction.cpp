// The extraction run: Timer4 waits for the chosen group's member page and
// runs one pass (scroll wait, reading, writing); Timer1 scrolls and moves the
// bar meanwhile; Timer2 runs the bar to its end; Timer5 shows the notice and
// makes the window ready for the next group.
#include "app/Form1.h"

#include "app/Texts.h"
#include "common/Paths.h"
#include "common/Text.h"
#include "common/TryStep.h"
#include "common/WorkingFolderTable.h"
#include "extract/MemberTableReader.h"
#include "extract/ScrollTarget.h"
#include "extract/VersionProfile.h"
#include "results/CardConversion.h"
#include "results/ResultContext.h"
#include "results/ResultWrite.h"
#include "results/SheetRename.h"
#include "results/TempMerge.h"

#include <limits>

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
    bool waited = ScrollWait(tables);
    if (!waited) {
        passRunning_ = false;
        return; // the window closed during the wait: nothing is read or written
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
        tryStep([&] { append(unwrittenFiles_, results::SheetRename(ctx, folders::kMailSheets)); });
        tryStep([&] { append(unwrittenFiles_, results::SheetRename(ctx, folders::kNumberSheets)); });
        tryStep([&] {
            Timer2_->setInterval(1);
            Timer2_->setEnabled(true);
        });
    } else {
        // Lets events run between files: the notice may come while the
        // sheets of earlier groups are still being rewritten.
        tryStep([&] { append(unwrittenFiles_, results::CardConversion(ctx, p_.ui)); });
    }
    passRunning_ = false;
}

// The page's cell texts, all at once. Getting them from the browser lets
// page events run while the engine answers, so it happens as the last act of
// the scroll wait; the reading then walks this snapshot without yielding.
platform::TablesSnapshot Form1::TablesSnapshotNow() {
    platform::TablesSnapshot tables;
    tryStep([&] {
        if (auto* doc = WebBrowser1_->document()) {
            if (auto snapshot = doc->tables()) {
                tables = std::move(*snapshot);
            }
        }
    });
    return tables;
}

bool Form1::ScrollWait(platform::TablesSnapshot& tables) {
    ScrollTickCount_ = 0;
    std::optional<std::int32_t> target;
    tryStep([&] {
        std::optional<std::string> body;
        if (auto* doc = WebBrowser1_->document()) {
            body = doc->bodyText();
        }
        target = extract::ScrollTargetFromBodyText(body);
    });
    if (target) {
        ScrollTarget_ = *target;
        Timer1_->setEnabled(true);
        while (ScrollTickCount_ < ScrollTarget_ && !closing_) {
            p_.ui.waitForEvents();
        }
    }
    // Without a member count there is no wait: the rows loaded so far are read.
    if (closing_) {
        return false;
    }
    tables = TablesSnapshotNow();
    return !closing_;
}

void Form1::Timer1Tick() {
    if (destroyed_) {
        return;
    }
    // Three steps that stand alone.
    tryStep([&] {
        if (ScrollTickCount_ < std::numeric_limits<std::int16_t>::max()) {
            ++ScrollTickCount_;
        }
    });
    tryStep([&] {
        if (auto* doc = WebBrowser1_->document()) {
            if (auto height = doc->scrollHeight()) {
                doc->scrollWindowTo(0, *height);
            }
        }
    });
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

void Form1::Timer5Tick() {
    if (destroyed_ || ProgressBar1_->value() != 100.0f) {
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
    tryStep([&] { WebBrowser1_->navigate(GroupPageUrl_); });
    tryStep([&] { ProgressBar1_->setValue(0); });
    tryStep([&] { setStatus(texts::kReady); });
    tryStep([&] { Timer1_->setEnabled(false); });
    tryStep([&] { Timer2_->setEnabled(false); });
    tryStep([&] { Timer3_->setEnabled(true); });
    tryStep([&] { Timer5_->setEnabled(false); });
}

} // namespace sorvane::app
