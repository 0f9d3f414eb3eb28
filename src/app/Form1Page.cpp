// The main window's side of the group community page: the start and back
// commands, the boxes that follow the page, the number box's key filter and
// the history of groups started.
#include "app/Form1.h"

#include "app/Texts.h"
#include "common/TryStep.h"
#include "extract/MemberCountText.h"
#include "page/GroupHistory.h"
#include "page/GroupTitle.h"
#include "page/NewerMemberPage.h"
#include "page/StartCheck.h"

namespace sorvane::app {

using common::tryStep;

void Form1::StartExtraction() {
    if (batchRunning_) {
        platform_.ui.beep(); // the batch extracts; a pass of its own would read the same page
        return;
    }
    // The newer member-management page is not read: its guards would never
    // pass, so no run is armed there, and one armed earlier and still
    // waiting is disarmed. The user learns where to go instead.
    if (page::IsNewerMemberPage(WebBrowser1_->locationUrl())) {
        if (!passRunning_) {
            tryStep([&] { Timer4_->setEnabled(false); });
            tryStep([&] { ProgressBar1_->setValue(0); });
            tryStep([&] { setStatus(texts::kReady); });
        }
        platform_.ui.messageBox(texts::kNewerPageMessage, texts::kAppTitle, platform::MessageButtons::Ok);
        return;
    }
    tryStep([&] { ProgressBar1_->setValue(0); });
    tryStep([&] { setStatus(texts::kStarting); });
    // Arms the extraction pass; everything below happens whether or not its
    // guards will pass.
    tryStep([&] {
        armedAtMs_ = platform_.ui.monotonicMs();
        Timer4_->setEnabled(true);
    });

    switch (page::CheckStart(WebBrowser1_->locationUrl(), Combo1_->text())) {
    case page::StartCheck::NotLoggedIn:
        platform_.ui.messageBox(texts::kLoginMessage, texts::kAppTitle, platform::MessageButtons::Ok);
        return;
    case page::StartCheck::NoGroupNumber:
        platform_.ui.messageBox(texts::kGroupMessage, texts::kAppTitle, platform::MessageButtons::Ok);
        return;
    case page::StartCheck::GroupShown:
        tryStep([&] { HistoryUpdate(); });
        return;
    case page::StartCheck::OpenGroupPage:
        break;
    }
    tryStep([&] { WebBrowser1_->navigate2(GroupPageUrl_); });
    tryStep([&] { WebBrowser1_->refresh(); });
    tryStep([&] { Timer1_->setEnabled(true); });
}

void Form1::ReturnToGroupChoice() {
    // During a batch the back control stops it after the current group; the
    // batch itself returns to the group choice at its end.
    if (batchRunning_) {
        StopBatch();
        return;
    }
    // A run stops first, so leaving its page is no failure; a running pass
    // then ends without writing.
    const bool stopped = StopExtraction();
    tryStep([&] { WebBrowser1_->navigate(GroupPageUrl_); });
    tryStep([&] { Combo1_->setText(""); });
    tryStep([&] { Combo3_->setText(""); });
    tryStep([&] { Timer3_->setEnabled(true); });
    tryStep([&] { ProgressBar1_->setValue(0); });
    tryStep([&] { setStatus(stopped ? texts::kStopped : texts::kReady); });
}

void Form1::WatchGroupTitle() {
    if (destroyed_) {
        return;
    }
    // The boxes are written on every tick, also when nothing changed, so
    // whatever was typed into them lasts only until the next tick.
    // A read that failed is not a page without a title: the boxes then keep
    // what they hold until a later tick reads the page.
    platform::PageRead<std::string> title = platform::NotThere{};
    tryStep([&] {
        if (auto* doc = WebBrowser1_->document()) {
            title = doc->elementText("groupTit");
        }
    });
    if (!title.failed()) {
        tryStep([&] { Combo1_->setText(page::GroupNumberFromTitle(title.valueOrNothing())); });
        tryStep([&] { Combo2_->setText(page::GroupNameFromTitle(title.valueOrNothing())); });
    }
    tryStep([&] {
        platform::PageRead<std::string> count = platform::NotThere{};
        if (auto* doc = WebBrowser1_->document()) {
            count = doc->elementText("groupMemberTit");
        }
        if (!count.failed()) {
            Combo3_->setText(extract::MemberCountFromGroupTitle(count.valueOrNothing()));
        }
    });
}

void Form1::ReadGroupFromAddress(bool topLevel, const std::string& url) {
    if (!topLevel || destroyed_) {
        return; // a frame inside the page changes nothing
    }
    tryStep([&] { Combo1_->setText(page::GroupNumberFromAddress(url)); });
}

bool Form1::numberKeyFilter(char32_t c) {
    if (c == 13) {
        StartExtraction();
    }
    bool digit = c >= U'0' && c <= U'9';
    if (c == 8 || digit) {
        return true;
    }
    // Enter is discarded and beeps as well, after the start command ran.
    platform_.ui.beep();
    return false;
}

void Form1::onGroupNameChange() {
    std::string text = Combo2_->text();
    std::string clean = page::CleanGroupName(text);
    if (clean != text) {
        Combo2_->setText(clean);
    }
}

void Form1::HistoryUpdate() {
    page::HistoryUpdate(*Combo1_, *Combo2_, *Combo3_, [this] { platform_.ui.pumpEvents(); });
}

} // namespace sorvane::app
