// An editable drop-down box that records its text and list and takes the
// user's typing, pasting and list choices.
//
// What runs when (the classic combo-box rules):
// - setText by the program runs the change handler only when the text
//   really differs; selectItem by the program runs no handler.
// - typeChar offers the character to the key filter first; an accepted
//   printable character is appended, Backspace (8) removes the last
//   character, and either runs the change handler. An accepted Ctrl+V (22)
//   pastes the clipboard as paste() does; Enter (13), Ctrl+C (3) and other
//   control characters change no text. Tab (9) and Delete (127) are keys,
//   not characters: the filter never sees them and they change no text.
// - paste offers each character to the filter, inserts those accepted at the
//   end and runs the change handler once if anything was inserted.
// - chooseListItem sets the entry's text and runs only the list-choice
//   handler.
#pragma once

#include "fake/FakeControls.h"

#include <string>
#include <vector>

namespace sorvane::fake {

class FakeComboBox final : public FakeControlBase<platform::IComboBox> {
public:
    static constexpr char32_t kEnter = 13;
    static constexpr char32_t kBackspace = 8;
    static constexpr char32_t kCtrlC = 3;
    static constexpr char32_t kCtrlV = 22;
    static constexpr char32_t kTab = 9;
    static constexpr char32_t kDelete = 127;

    using FakeControlBase::FakeControlBase;

    std::string text() const override { return text_; }
    void setText(const std::string& text) override;

    int itemCount() const override { return static_cast<int>(items_.size()); }
    // As the real box: an index outside the list reads as an empty entry,
    // and inserting, removing or selecting there changes nothing.
    std::string item(int index) const override;
    void addItem(const std::string& text) override;
    void insertItem(int index, const std::string& text) override;
    void removeItem(int index) override;
    void selectItem(int index) override;

    void onKeyChar(std::function<bool(char32_t)> filter) override { filter_ = std::move(filter); }
    void onChange(std::function<void()> handler) override { onChange_ = std::move(handler); }
    void onListChoice(std::function<void()> handler) override { onListChoice_ = std::move(handler); }

    // The user's actions; on a closed window they reach nothing.
    // Returns whether the filter accepted the character (true without one).
    bool typeChar(char32_t c);
    // Types every character of a UTF-8 text.
    void typeText(const std::string& utf8);
    // Pastes by the context menu or the mouse: no Ctrl+V reaches the filter.
    void paste(const std::string& utf8);
    // Throws std::out_of_range for an entry the list does not hold: the user
    // cannot pick it, so the test has a mistake.
    void chooseListItem(int index);
    // What an accepted Ctrl+V pastes.
    void setClipboard(std::string utf8) { clipboard_ = std::move(utf8); }

    const std::vector<std::string>& items() const { return items_; }
    int changeCount() const { return changes_; }

private:
    void checkIndex(int index, int limit) const;
    void changed();
    bool offer(char32_t c);

    std::string text_;
    std::vector<std::string> items_;
    std::string clipboard_;
    int changes_ = 0;
    std::function<bool(char32_t)> filter_;
    std::function<void()> onChange_;
    std::function<void()> onListChoice_;
};

} // namespace sorvane::fake
