// Toolkit-neutral controls of a window. Core code holds references to these
// and never sees the toolkit behind them; tests run the same code against the
// recording fakes in tests/fake/.
#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <string>

namespace sorvane::platform {

enum class Cursor { Default, Hourglass, Hand, Back };

// The program's own pictures; each adapter draws or loads them.
enum class Image { None, StartNormal, StartHighlighted, Back, AppIcon };

enum class TextColour { Default, Black, Red, Link };

class IControl {
public:
    virtual ~IControl() = default;
    virtual Rect rect() const = 0;
    virtual void setRect(const Rect& r) = 0;
    virtual bool visible() const = 0;
    virtual void setVisible(bool shown) = 0;
    virtual std::string toolTip() const = 0;
    virtual void setToolTip(const std::string& text) = 0;
    virtual Cursor cursor() const = 0;
    virtual void setCursor(Cursor c) = 0;
};

class ILabel : public IControl {
public:
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void onClick(std::function<void()> handler) = 0;
};

// A picture that takes clicks and notices the pointer entering it.
class IPicture : public IControl {
public:
    virtual Image image() const = 0;
    virtual void setImage(Image picture) = 0;
    virtual void onClick(std::function<void()> handler) = 0;
    virtual void onMouseEnter(std::function<void()> handler) = 0;
};

class IButton : public IControl {
public:
    virtual std::string caption() const = 0;
    virtual void onClick(std::function<void()> handler) = 0;
};

// An editable drop-down box.
//
// Change semantics follow the classic combo box: the change handler runs when
// the text changes by typing or by setText (only when the text really
// differs), never when the user picks an entry of the list; a list choice
// runs the list-choice handler instead.
class IComboBox : public IControl {
public:
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;

    virtual int itemCount() const = 0;
    virtual std::string item(int index) const = 0;
    virtual void addItem(const std::string& text) = 0;
    virtual void insertItem(int index, const std::string& text) = 0;
    virtual void removeItem(int index) = 0;
    // Selects the entry: the box's text becomes the entry's text.
    virtual void selectItem(int index) = 0;

    // Runs for each character typed (also Enter = 13, Backspace = 8, and the
    // control characters of Ctrl+C = 3 and Ctrl+V = 22). Returning false
    // discards the character; a discarded Ctrl+V pastes nothing, and pasting
    // by any other way offers each pasted character to the filter.
    virtual void onKeyChar(std::function<bool(char32_t)> filter) = 0;
    virtual void onChange(std::function<void()> handler) = 0;
    virtual void onListChoice(std::function<void()> handler) = 0;
};

class IStatusBar {
public:
    virtual ~IStatusBar() = default;
    virtual Rect rect() const = 0; // in the window's client area, twips
    virtual int panelWidth(int panel) const = 0;
    virtual std::string panelText(int panel) const = 0;
    virtual void setPanelText(int panel, const std::string& text) = 0;
};

// Range 0 to 100. The value is single precision, as the program compares it
// with a single-precision quotient.
class IProgressBar : public IControl {
public:
    virtual float value() const = 0;
    virtual void setValue(float v) = 0;
    virtual float minimum() const { return 0.0f; }
    virtual float maximum() const { return 100.0f; }
};

} // namespace sorvane::platform
