// The main window's side of the group community page: the start and back
// commands, the boxes that follow the page, the number box's key filter and
// the history of groups started.
#include "app/Form1.h"

#include "Settings.h"
#include "app/Texts.h"
#include "common/Text.h"
#include "common/TryStep.h"
#include "page/GroupTitle.h"

namespace sorvane::app {

using common::contains;
using common::tryStep;

namespace {
constexpr int kHistoryCap = 20;
}

void Form1::StartExtraction() {
    tryStep([&] { ProgressBar1_->setValue(0); });
    tryStep([&] { setStatus(texts::kStarting); });
    // Arms the extraction pass; everything below happens whether or not its
    // guards will pass.
    tryStep([&] { Timer4_->setEnabled(true); });

    if (!contains(WebBrowser1_->locationUrl(), "member.html#gid")) {
        p_.ui.messageBox(texts::kLoginMessage, texts::kAppTitle, platform::MessageButtons::Ok);
        return;
    }
    if (Combo1_->text().empty()) {
        p_.ui.messageBox(texts::kGroupMessage, texts::kAppTitle, platform::MessageButtons::Ok);
        return;
    }
    // A plain substring test: 23 in the box passes for an address with 123.
    std::string url = WebBrowser1_->locationUrl();
    if (contains(url, Combo1_->text()) && contains(url, "member")) {
        tryStep([&] { HistoryUpdate(); });
        return;
    }
    tryStep([&] { WebBrowser1_->navigate2(GroupPageUrl_); });
    tryStep([&] { WebBrowser1_->refresh(); });
    tryStep([&] { Timer1_->setEnabled(true); });
}

void Form1::ReturnToGroupChoice() {
    tryStep([&] { WebBrowser1_->navigate(GroupPageUrl_); });
    tryStep([&] { Combo1_->setText(""); });
    tryStep([&] { Combo3_->setText(""); });
    tryStep([&] { Timer3_->setEnabled(true); });
    tryStep([&] { ProgressBar1_->setValue(0); });
    tryStep([&] { setStatus(texts::kReady); });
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
            Combo3_->setText(page::MemberCountFromText(count.valueOrNothing()));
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
    p_.ui.beep();
    return false;
}

void Form1::onGroupNameChange() {
    std::string text = Combo2_->text();
    std::string clean = page::CleanGroupName(text);
    if (clean != text) {
        Combo2_->setText(clean);
    }
}

// The three lists move in step, so every saved line pairs the right name,
// number and member count: the entry found for the number leaves all three
// lists at its position, and the current number, name and count go to the
// top together.
void Form1::HistoryUpdate() {
    std::string number = Combo1_->text();
    if (!number.empty()) {
        std::string name = Combo2_->text();
        std::string count = Combo3_->text();
        for (int i = 0; i < Combo1_->itemCount(); ++i) {
            if (Combo1_->item(i) == number) {
                for (platform::IComboBox* box : {Combo1_, Combo2_, Combo3_}) {
                    if (i < box->itemCount()) {
                        box->removeItem(i);
                    }
                }
                break;
            }
            p_.ui.pumpEvents();
        }
        Combo1_->insertItem(0, number);
        Combo2_->insertItem(0, name);
        Combo3_->insertItem(0, count);
        Combo1_->selectItem(0);
    }
    // One entry at most leaves each list per update.
    for (platform::IComboBox* box : {Combo1_, Combo2_, Combo3_}) {
        if (box->itemCount() > kHistoryCap) {
            box->removeItem(kHistoryCap);
        }
    }
}

} // namespace sorvane::app
