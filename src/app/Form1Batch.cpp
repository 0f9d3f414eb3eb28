// 批量提取…: several groups in one go. The user picks groups in a dialog;
// each is opened by its address, read and written as 提取 would, with no box
// in between; a failure or a short list is recorded and the batch goes on.
// One summary box ends it, and the same summary is kept as a file.
#include "app/Form1.h"

#include "app/Texts.h"
#include "common/AtomicFile.h"
#include "common/Paths.h"
#include "common/Text.h"
#include "common/TryStep.h"
#include "page/GroupChoices.h"
#include "page/StartCheck.h"

#include <ctime>

namespace sorvane::app {

using common::tryStep;
using PassEnd = extract::PassOutcome::End;

namespace {

// Politeness: the pause between two groups, on top of the scroll floor, so
// that a batch never looks like a flood to the site.
constexpr long long kBatchPauseMs = 3000;
// How long a group's page may take to show the group after its address was
// opened; a page that never does is recorded and skipped.
constexpr long long kGroupPageWaitMs = 30000;

std::string Joined(const std::vector<std::string>& lines, const char* lineEnd) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i == 0 ? "" : lineEnd) + lines[i];
    }
    return text;
}

} // namespace

std::vector<platform::GroupChoiceEntry> Form1::HistoryEntries() const {
    std::vector<platform::GroupChoiceEntry> entries;
    for (int i = 0; i < Combo1_->itemCount(); ++i) {
        platform::GroupChoiceEntry entry{{}, Combo1_->item(i), {}};
        if (i < Combo2_->itemCount()) {
            entry.name = Combo2_->item(i);
        }
        if (i < Combo3_->itemCount()) {
            entry.memberCount = Combo3_->item(i);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The page's own group list, when it shows one. A page that cannot be read
// now offers no groups of its own; the history is still offered, and
// nothing is written from this read.
std::vector<platform::GroupChoiceEntry> Form1::PageGroupEntries() {
    platform::IDocument* doc = WebBrowser1_->document();
    if (doc == nullptr) {
        return {};
    }
    const platform::PageRead<std::string> body = doc->bodyText();
    return body.hasValue() ? page::GroupsFromPageText(body.value())
                           : std::vector<platform::GroupChoiceEntry>{};
}

void Form1::StopBatch() {
    if (!batchRunning_) {
        return;
    }
    batchStopRequested_ = true;
    showBatchProgress();
}

void Form1::BatchExtraction() {
    if (batchRunning_ || passRunning_) {
        platform_.ui.beep(); // one extraction at a time
        return;
    }
    // The same login test as the start command.
    if (page::CheckStart(WebBrowser1_->locationUrl(), "") == page::StartCheck::NotLoggedIn) {
        platform_.ui.messageBox(texts::kLoginMessage, texts::kAppTitle, platform::MessageButtons::Ok);
        return;
    }
    const platform::GroupChoiceAnswer chosen = platform_.ui.chooseGroups(
        {texts::kAppTitle, texts::kBatchPrompt, page::GroupChoiceList(HistoryEntries(), PageGroupEntries())});
    if (!chosen || chosen->empty() || destroyed_ || closing_) {
        return; // cancelled: nothing changes
    }

    const long long startedMs = platform_.ui.monotonicMs();
    const std::time_t startedAt = std::time(nullptr);
    std::tm startedLocal{};
    if (const std::tm* local = std::localtime(&startedAt)) {
        startedLocal = *local;
    }
    batchRunning_ = true;
    batchStopRequested_ = false;
    // However the batch ends, the window is no longer in a batch after it.
    struct BatchEnd {
        bool& running;
        ~BatchEnd() { running = false; }
    } batchEnd{batchRunning_};
    // A start command armed earlier must not run a pass of its own inside
    // the batch.
    tryStep([&] { Timer4_->setEnabled(false); });
    tryStep([&] { Timer3_->setEnabled(true); });

    std::vector<BatchGroupResult> results;
    for (std::size_t i = 0; i < chosen->size(); ++i) {
        const platform::GroupChoiceEntry& group = (*chosen)[i];
        if (batchStopRequested_) {
            results.push_back({group, BatchOutcome::Stopped, {}, {}, {}, {}});
            continue;
        }
        batchPosition_ = std::to_string(i + 1) + "/" + std::to_string(chosen->size());
        results.push_back(BatchOneGroup(group));
        if (closing_ || destroyed_) {
            return; // the closing sequence runs as always; no summary
        }
        if (i + 1 < chosen->size() && !batchStopRequested_) {
            BatchPause();
            if (closing_ || destroyed_) {
                return;
            }
        }
    }
    batchRunning_ = false;
    FinishBatch(results, startedMs, startedLocal);
}

// One group: open its page by address, wait until the boxes show it, then
// the pass of 提取. Where 提取 would ask about a short list, the batch
// writes nothing and records it; the pass's notice is not shown.
BatchGroupResult Form1::BatchOneGroup(const platform::GroupChoiceEntry& group) {
    BatchGroupResult result{group, BatchOutcome::NotRead, {}, {}, {}, {}};
    batchGroup_ = group;
    batchRowsOnPage_.reset();
    batchStated_.reset();
    tryStep([&] { ProgressBar1_->setValue(0); });
    showBatchProgress();

    // As the page itself does when a group is chosen.
    tryStep([&] { WebBrowser1_->navigate(GroupPageUrl_ + "#gid=" + group.number); });
    if (!WaitForBatchGroupPage(group.number)) {
        result.reason = texts::kBatchGroupNotShown;
        return result;
    }
    if (closing_) {
        return result;
    }
    // For the status line only: the count the page watcher shows.
    tryStep([&] {
        if (const std::optional<double> count = common::strictNumber(Combo3_->text())) {
            batchStated_ = static_cast<long long>(*count);
        }
    });
    showBatchProgress();

    const PassRequest request{
        group.number,
        // The boxes are read at the moment of writing, as 提取 does.
        [this] { return Combo2_->text(); },
        [](const extract::MemberTally&) { return false; },
    };
    lastPass_ = ExtractionPass(request);
    // The pass armed the bar's run to 100 and the completion notice, as a
    // run of 提取 needs them; the batch has its own end.
    tryStep([&] { Timer1_->setEnabled(false); });
    tryStep([&] { Timer2_->setEnabled(false); });
    tryStep([&] { Timer5_->setEnabled(false); });

    const extract::PassOutcome& pass = lastPass_;
    switch (pass.end) {
    case PassEnd::Written:
        result.outcome = BatchOutcome::Written;
        result.unwrittenFiles = pass.unwrittenFiles;
        // The history gains the group as 提取 would have put it there.
        tryStep([&] { Combo1_->setText(group.number); });
        tryStep([&] { HistoryUpdate(); });
        tryStep([&] { ProgressBar1_->setValue(100); });
        break;
    case PassEnd::ShortDeclined:
        result.outcome = BatchOutcome::Short;
        break;
    case PassEnd::NotRead:
        result.reason = pass.reason;
        break;
    case PassEnd::NoMembersShown:
        result.reason = texts::kBatchNoMembersShown;
        break;
    case PassEnd::Stopped:
    case PassEnd::WindowClosed:
        result.outcome = BatchOutcome::Stopped;
        break;
    }
    if (pass.end == PassEnd::Written || pass.end == PassEnd::ShortDeclined) {
        result.membersRead = pass.tally.rowsRead;
        result.stated = pass.tally.statedCount;
        batchRowsOnPage_ = pass.tally.rowsRead;
        batchStated_ = pass.tally.statedCount;
    }
    showBatchProgress();
    return result;
}

// Until the page watcher has put the group's number into the number box,
// with the group's member page in the browser.
bool Form1::WaitForBatchGroupPage(const std::string& number) {
    const long long deadline = platform_.ui.monotonicMs() + kGroupPageWaitMs;
    auto shown = [&] { return Combo1_->text() == number && OnChosenGroupPage(number); };
    while (!shown()) {
        if (closing_ || platform_.ui.monotonicMs() >= deadline) {
            return false;
        }
        platform_.ui.waitForEvents();
    }
    return true;
}

void Form1::BatchPause() {
    const long long until = platform_.ui.monotonicMs() + kBatchPauseMs;
    while (platform_.ui.monotonicMs() < until && !closing_ && !batchStopRequested_) {
        platform_.ui.waitForEvents();
    }
}

// "批量提取 2/5：周末茶友会(28101735) 12/80 人", or "正在停止" once the user
// asked to stop.
void Form1::showBatchProgress() {
    std::string text =
        texts::kBatchStatus + batchPosition_ + "：" + batchGroup_.name + "(" + batchGroup_.number + ")";
    if (batchStated_) {
        const std::string rows = batchRowsOnPage_ ? std::to_string(*batchRowsOnPage_) : "0";
        text += " " + rows + "/" + std::to_string(*batchStated_) + " 人";
    }
    if (batchStopRequested_) {
        text += texts::kBatchStopping;
    }
    tryStep([&] { StatusBar1_->setPanelText(0, text); });
}

void Form1::FinishBatch(const std::vector<BatchGroupResult>& results, long long startedMs,
                        const std::tm& startedAt) {
    const std::vector<std::string> lines = BatchSummaryLines(results, platform_.ui.monotonicMs() - startedMs);
    const std::string fileName = BatchSummaryFileName(startedAt);
    // UTF-8 whatever the locale: the summary is the program's own record.
    const bool kept = common::writeFileAtomically(common::testedJoin(platform_.appFolder, fileName),
                                                  Joined(lines, "\r\n") + "\r\n");
    std::string text = Joined(lines, "\r");
    text += kept ? texts::kBatchSummaryKept + fileName : std::string(texts::kBatchSummaryNotKept) + fileName;
    tryStep([&] { ProgressBar1_->setValue(100); });
    platform_.ui.messageBox(text, texts::kQuestionTitle, platform::MessageButtons::Ok);
    if (destroyed_) {
        return;
    }
    MakeReadyForNextGroup();
}

} // namespace sorvane::app
