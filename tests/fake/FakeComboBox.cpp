#include "fake/FakeComboBox.h"

#include "fake/Utf8.h"

#include <stdexcept>

namespace sorvane::fake {

void FakeComboBox::setText(const std::string& text) {
    logEvent("setText", text);
    if (text == text_)
        return;
    text_ = text;
    changed();
}

void FakeComboBox::checkIndex(int index, int limit) const {
    if (index < 0 || index >= limit)
        throw std::out_of_range(name() + ": no list entry " + std::to_string(index) + " (list holds " +
                                std::to_string(items_.size()) + ")");
}

// The real box answers an index outside its list with an empty entry and
// ignores edits there; the fake does the same, so that the logic meets the
// same box in the tests as in the program.
std::string FakeComboBox::item(int index) const {
    return index >= 0 && index < itemCount() ? items_[static_cast<std::size_t>(index)] : std::string();
}

void FakeComboBox::addItem(const std::string& text) {
    items_.push_back(text);
    logEvent("addItem", text);
}

void FakeComboBox::insertItem(int index, const std::string& text) {
    logEvent("insertItem", std::to_string(index) + " " + text);
    if (index < 0 || index > itemCount())
        return;
    items_.insert(items_.begin() + index, text);
}

void FakeComboBox::removeItem(int index) {
    logEvent("removeItem", std::to_string(index));
    if (index < 0 || index >= itemCount())
        return;
    items_.erase(items_.begin() + index);
}

void FakeComboBox::selectItem(int index) {
    logEvent("selectItem", std::to_string(index));
    if (index < 0 || index >= itemCount())
        return;
    text_ = items_[static_cast<std::size_t>(index)];
}

void FakeComboBox::changed() {
    ++changes_;
    run(onChange_);
}

bool FakeComboBox::offer(char32_t c) {
    if (!filter_)
        return true;
    auto filter = filter_;
    return filter(c);
}

bool FakeComboBox::typeChar(char32_t c) {
    if (!userAction("typeChar", c < 0x20 ? "#" + std::to_string(static_cast<unsigned>(c)) : toUtf8(c)))
        return false;
    // Keys, not characters: Tab moves the focus on and Delete deletes after
    // the cursor, which the fake always keeps behind the text.
    if (c == kTab || c == kDelete)
        return true;
    if (!offer(c))
        return false;
    if (c == kBackspace) {
        if (!text_.empty()) {
            popLastChar(text_);
            changed();
        }
    } else if (c == kCtrlV) {
        paste(clipboard_);
    } else if (c >= 0x20) {
        text_ += toUtf8(c);
        changed();
    }
    return true;
}

void FakeComboBox::typeText(const std::string& utf8) {
    for (char32_t c : codePoints(utf8))
        typeChar(c);
}

void FakeComboBox::paste(const std::string& utf8) {
    if (!userAction("paste", utf8))
        return;
    std::string inserted;
    for (char32_t c : codePoints(utf8)) {
        if (offer(c))
            inserted += toUtf8(c);
    }
    if (inserted.empty())
        return;
    text_ += inserted;
    changed();
}

void FakeComboBox::chooseListItem(int index) {
    checkIndex(index, itemCount());
    if (!userAction("chooseListItem", std::to_string(index)))
        return;
    text_ = items_[static_cast<std::size_t>(index)];
    run(onListChoice_);
}

} // namespace sorvane::fake
