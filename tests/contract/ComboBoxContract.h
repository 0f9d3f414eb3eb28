// What every combo box does, the fake's and the toolkit's alike: the window
// logic relies on these rules, and the fake earns its place in the unit
// tests only by keeping them. Included once per test program, which then
// instantiates the suite for its world (see FakeWorld, WxWorld).
#pragma once

#include "platform/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorvane::contract {

// Each test gets a fresh World and one combo box. World must supply a static ready() and
// mainWindow(), plus the user actions used below: typeText, typeChar, chooseListItem,
// setClipboard, pasteByMenu, pressCtrlV and letTimePass.
template <class World> class ComboBoxContract : public testing::Test {
protected:
    void SetUp() override {
        if (!World::ready()) {
            GTEST_SKIP() << "no display";
        }
        // box_ points at a control owned by the window inside world_, so it is valid only while
        // this fixture lives.
        box_ = &world_.mainWindow().addComboBox("Combo1", {8280, 240, 1695, 300});
        // Both handlers log their kind together with the text at the moment they run, so a single
        // vector shows the order of events and the value each one saw.
        box_->onChange([this] { events_.push_back("change " + box_->text()); });
        box_->onListChoice([this] { events_.push_back("choice " + box_->text()); });
    }

    platform::IComboBox& box() { return *box_; }
    void fillList(const std::vector<std::string>& entries) {
        for (const std::string& entry : entries) {
            box_->addItem(entry);
        }
    }
    // The list is read back through itemCount and item(i), the same reads the window logic uses.
    std::vector<std::string> list() const {
        std::vector<std::string> entries;
        for (int i = 0; i < box_->itemCount(); ++i) {
            entries.push_back(box_->item(i));
        }
        return entries;
    }
    // A filter that lets digits, Backspace, Enter and Ctrl+V through and
    // records every character offered.
    void acceptDigitsOnly() {
        // Each character is recorded before it is judged, so a test can tell a refused character
        // from one that never reached the filter.
        box_->onKeyChar([this](char32_t c) {
            offered_.push_back(c);
            return (c >= U'0' && c <= U'9') || c == kBackspace || c == kEnter || c == kCtrlV;
        });
    }

    // The codes a key press hands to the filter, named so that tests and filters compare them by
    // name.
    static constexpr char32_t kEnter = 13;
    static constexpr char32_t kBackspace = 8;
    static constexpr char32_t kCtrlC = 3;
    static constexpr char32_t kCtrlV = 22;
    static constexpr char32_t kTab = 9;
    static constexpr char32_t kDelete = 127;

    World world_;
    platform::IComboBox* box_ = nullptr;
    std::vector<std::string> events_;
    std::vector<char32_t> offered_;
};

TYPED_TEST_SUITE_P(ComboBoxContract);

TYPED_TEST_P(ComboBoxContract, TheProgramsTextChangesRunTheChangeHandlerOnlyWhenTheTextDiffers) {
    auto& box = this->box();
    EXPECT_EQ(box.text(), "");
    // Setting "abc" a second time gives no event, and the second "" gives none either, so six
    // calls yield three changes.
    box.setText("abc");
    box.setText("abc");
    box.setText("群名称 😀");
    box.setText("");
    box.setText("");
    EXPECT_EQ(this->events_, (std::vector<std::string>{"change abc", "change 群名称 😀", "change "}));
    EXPECT_EQ(box.text(), "");
}

TYPED_TEST_P(ComboBoxContract, TheListKeepsItsEntriesInOrderApartFromTheText) {
    auto& box = this->box();
    this->fillList({"111", "222"});
    box.insertItem(0, "000");
    // Inserting at itemCount appends: after "000" goes in front there are three entries, so index
    // 3 is the end.
    box.insertItem(3, "333"); // at the end
    box.setText("222");
    // The list is now 000, 111, 222, 333, and index 2 holds "222", which is also the text shown.
    box.removeItem(2); // the entry shown: the text stays
    EXPECT_EQ(this->list(), (std::vector<std::string>{"000", "111", "333"}));
    EXPECT_EQ(box.itemCount(), 3);
    EXPECT_EQ(box.text(), "222");
    EXPECT_EQ(this->events_, std::vector<std::string>{"change 222"}) << "list edits run no handler";

    // selectItem changes the text to "000" with no event; removing that entry afterwards leaves
    // the text as it is.
    box.selectItem(0);
    box.removeItem(0); // the entry selected: the text stays too
    EXPECT_EQ(this->list(), (std::vector<std::string>{"111", "333"}));
    EXPECT_EQ(box.text(), "000");
}

TYPED_TEST_P(ComboBoxContract, SelectingAnEntryByTheProgramSetsTheTextAndRunsNoHandler) {
    auto& box = this->box();
    this->fillList({"111", "222"});
    box.selectItem(1);
    EXPECT_EQ(box.text(), "222");
    box.selectItem(0);
    EXPECT_EQ(box.text(), "111");
    EXPECT_TRUE(this->events_.empty());
}

TYPED_TEST_P(ComboBoxContract, AnIndexOutsideTheListReadsEmptyAndChangesNothing) {
    auto& box = this->box();
    this->fillList({"111", "222"});
    box.setText("abc");
    // Earlier events are cleared so that only what the loop and the inserts cause is checked.
    this->events_.clear();
    for (int index : {-1, 2, 99}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(box.item(index), "");
        box.removeItem(index);
        box.selectItem(index);
    }
    box.insertItem(-1, "x");
    box.insertItem(3, "x"); // one past the end
    EXPECT_EQ(this->list(), (std::vector<std::string>{"111", "222"}));
    EXPECT_EQ(box.text(), "abc");
    EXPECT_TRUE(this->events_.empty());
}

TYPED_TEST_P(ComboBoxContract, TheUsersListChoiceRunsOnlyTheListChoiceHandler) {
    auto& box = this->box();
    this->fillList({"111", "222", "333"});
    box.setText("abc");
    this->events_.clear();
    // A choice changes the text but runs only the choice handler, never the change handler.
    this->world_.chooseListItem(box, 1);
    this->world_.chooseListItem(box, 2);
    EXPECT_EQ(this->events_, (std::vector<std::string>{"choice 222", "choice 333"}));
    EXPECT_EQ(box.text(), "333");

    // With no key filter set the "4" is accepted and appended to "333", and it is logged as a
    // change.
    this->world_.typeText(box, "4"); // typing on after a choice is a change again
    EXPECT_EQ(this->events_, (std::vector<std::string>{"choice 222", "choice 333", "change 3334"}));
}

TYPED_TEST_P(ComboBoxContract, TypingGoesThroughTheKeyFilter) {
    auto& box = this->box();
    this->acceptDigitsOnly();
    // 'a' is refused, while '1' and '2' each run the change handler once: "change 1", then "change
    // 12".
    this->world_.typeText(box, "1a2");
    EXPECT_EQ(box.text(), "12");
    // The filter accepts Enter and Ctrl+C, yet neither inserts text, so neither adds a change
    // event.
    this->world_.typeChar(box, this->kEnter);
    this->world_.typeChar(box, this->kCtrlC);
    EXPECT_EQ(box.text(), "12") << "Enter and Ctrl+C add nothing";
    this->world_.typeChar(box, this->kBackspace);
    EXPECT_EQ(box.text(), "1");
    EXPECT_EQ(this->events_, (std::vector<std::string>{"change 1", "change 12", "change 1"}));
    // All six characters were offered, including the refused 'a' and the three control codes.
    EXPECT_EQ(this->offered_, (std::vector<char32_t>{U'1', U'a', U'2', 13, 3, 8}));
}

TYPED_TEST_P(ComboBoxContract, TabAndDeleteAreKeysNotCharactersAndNeverReachTheFilter) {
    auto& box = this->box();
    this->acceptDigitsOnly();
    box.setText("12");
    this->events_.clear();
    // Neither key may be offered to the filter or run a handler, and the text stays "12".
    for (const char32_t key : {this->kTab, this->kDelete}) {
        SCOPED_TRACE(static_cast<unsigned>(key));
        this->world_.typeChar(box, key);
        EXPECT_EQ(box.text(), "12") << "Delete behind the text deletes nothing";
    }
    EXPECT_TRUE(this->offered_.empty());
    EXPECT_TRUE(this->events_.empty());
}

TYPED_TEST_P(ComboBoxContract, TypedCharactersGoAfterTheProgramsText) {
    auto& box = this->box();
    // An accept-all filter, so that only where a character goes is under test.
    box.onKeyChar([](char32_t) { return true; });
    box.setText("群名");
    this->world_.typeText(box, "7");
    EXPECT_EQ(box.text(), "群名7");
    // The first Backspace removes "7" and the second removes one whole multi-byte character, not a
    // single UTF-8 byte.
    this->world_.typeChar(box, this->kBackspace);
    this->world_.typeChar(box, this->kBackspace);
    EXPECT_EQ(box.text(), "群") << "Backspace removes a whole character";
}

TYPED_TEST_P(ComboBoxContract, ARefusedCtrlVPastesNothing) {
    auto& box = this->box();
    box.setText("12");
    this->events_.clear();
    this->world_.setClipboard("345");
    // This filter refuses only Ctrl+V, so the paste must stop before any clipboard character is
    // offered.
    box.onKeyChar([this](char32_t c) {
        this->offered_.push_back(c);
        return c != this->kCtrlV;
    });
    this->world_.pressCtrlV(box);
    this->world_.letTimePass(200); // a paste that got through would have landed by now
    EXPECT_EQ(box.text(), "12");
    EXPECT_TRUE(this->events_.empty());
    EXPECT_EQ(this->offered_, std::vector<char32_t>{22});
}

TYPED_TEST_P(ComboBoxContract, PastedCharactersAreEachOfferedToTheFilter) {
    auto& box = this->box();
    this->acceptDigitsOnly();
    box.setText("12");
    this->events_.clear();
    this->world_.setClipboard("34x5");

    // The menu paste offers each clipboard character in turn; 'x' is refused and the other three
    // land as a single change.
    this->world_.pasteByMenu(box);
    EXPECT_EQ(box.text(), "12345");
    EXPECT_EQ(this->offered_, (std::vector<char32_t>{U'3', U'4', U'x', U'5'}));
    EXPECT_EQ(this->events_, std::vector<std::string>{"change 12345"}) << "one change for the paste";

    this->offered_.clear();
    // Ctrl+V is offered first as code 22 and, once accepted, each pasted character follows it.
    this->world_.pressCtrlV(box);
    EXPECT_EQ(box.text(), "12345345");
    EXPECT_EQ(this->offered_, (std::vector<char32_t>{22, U'3', U'4', U'x', U'5'}));
}

TYPED_TEST_P(ComboBoxContract, APasteTheFilterRefusesWhollyChangesNothing) {
    auto& box = this->box();
    this->acceptDigitsOnly();
    box.setText("12");
    this->events_.clear();
    this->world_.setClipboard("abc");
    // All three characters are refused, so the text keeps "12" and no change event fires, not even
    // an empty one.
    this->world_.pasteByMenu(box);
    this->world_.letTimePass(200);
    EXPECT_EQ(box.text(), "12");
    EXPECT_TRUE(this->events_.empty());
    EXPECT_EQ(this->offered_, (std::vector<char32_t>{U'a', U'b', U'c'}));
}

// Every test above must be listed here; each test program then instantiates the suite for its
// World.
REGISTER_TYPED_TEST_SUITE_P(ComboBoxContract, TheProgramsTextChangesRunTheChangeHandlerOnlyWhenTheTextDiffers,
                            TheListKeepsItsEntriesInOrderApartFromTheText,
                            SelectingAnEntryByTheProgramSetsTheTextAndRunsNoHandler,
                            AnIndexOutsideTheListReadsEmptyAndChangesNothing,
                            TheUsersListChoiceRunsOnlyTheListChoiceHandler, TypingGoesThroughTheKeyFilter,
                            TabAndDeleteAreKeysNotCharactersAndNeverReachTheFilter,
                            TypedCharactersGoAfterTheProgramsText, ARefusedCtrlVPastesNothing,
                            PastedCharactersAreEachOfferedToTheFilter,
                            APasteTheFilterRefusesWhollyChangesNothing);

} // namespace sorvane::contract
