// Recording controls of the fake platform. Each keeps the state the window
// logic sets (place, text, tooltip, pointer, picture, ...) for the test to
// read back, logs every change under its name, and offers the user's actions
// (click(), mouseEnter(), ...) that run the handlers the logic installed.
#pragma once

#include "fake/Describe.h"
#include "fake/EventLog.h"
#include "platform/Controls.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sorvane::fake {

// What every control records: place, visibility, tooltip and pointer.
template <typename Interface> class FakeControlBase : public Interface {
public:
    FakeControlBase(std::string name, EventLog& log, const platform::Rect& r)
        : name_(std::move(name)), log_(log), rect_(r) {}

    const std::string& name() const { return name_; }
    // The window the control sits on tells it when it has closed: from then
    // on the user's actions on it reach no handler, as on the real window.
    void attachToWindow(std::shared_ptr<const bool> windowOpen) { windowOpen_ = std::move(windowOpen); }

    platform::Rect rect() const override { return rect_; }
    void setRect(const platform::Rect& r) override {
        rect_ = r;
        log_.add(name_, "setRect", describe(r));
    }
    bool visible() const override { return visible_; }
    void setVisible(bool shown) override {
        visible_ = shown;
        log_.add(name_, "setVisible", shown ? "true" : "false");
    }
    std::string toolTip() const override { return toolTip_; }
    void setToolTip(const std::string& text) override {
        toolTip_ = text;
        log_.add(name_, "setToolTip", text);
    }
    platform::Cursor cursor() const override { return cursor_; }
    void setCursor(platform::Cursor c) override {
        cursor_ = c;
        log_.add(name_, "setCursor", describe(c));
    }

protected:
    void logEvent(std::string_view what, std::string_view detail = {}) { log_.add(name_, what, detail); }
    // Logs a user's action; false once the window has closed.
    bool userAction(std::string_view what, std::string_view detail = {}) {
        logEvent(what, detail);
        return !windowOpen_ || *windowOpen_;
    }
    static void run(const std::function<void()>& handler) {
        if (handler) {
            auto copy = handler; // the handler may replace itself while running
            copy();
        }
    }

private:
    std::string name_;
    EventLog& log_;
    std::shared_ptr<const bool> windowOpen_;
    platform::Rect rect_;
    bool visible_ = true;
    std::string toolTip_;
    platform::Cursor cursor_ = platform::Cursor::Default;
};

class FakeLabel final : public FakeControlBase<platform::ILabel> {
public:
    FakeLabel(std::string name, EventLog& log, const platform::Rect& r, std::string text,
              platform::TextColour colour)
        : FakeControlBase(std::move(name), log, r), text_(std::move(text)), colour_(colour) {}

    std::string text() const override { return text_; }
    void setText(const std::string& text) override {
        text_ = text;
        logEvent("setText", text);
    }
    void onClick(std::function<void()> handler) override { onClick_ = std::move(handler); }

    platform::TextColour colour() const { return colour_; }
    // The user clicks the label.
    void click() {
        if (userAction("click"))
            run(onClick_);
    }

private:
    std::string text_;
    platform::TextColour colour_;
    std::function<void()> onClick_;
};

class FakePicture final : public FakeControlBase<platform::IPicture> {
public:
    FakePicture(std::string name, EventLog& log, const platform::Rect& r, platform::Image image)
        : FakeControlBase(std::move(name), log, r), image_(image) {}

    platform::Image image() const override { return image_; }
    void setImage(platform::Image picture) override {
        image_ = picture;
        logEvent("setImage", describe(picture));
    }
    void onClick(std::function<void()> handler) override { onClick_ = std::move(handler); }
    void onMouseEnter(std::function<void()> handler) override { onMouseEnter_ = std::move(handler); }

    void click() {
        if (userAction("click"))
            run(onClick_);
    }
    // The pointer moves onto the picture.
    void mouseEnter() {
        if (userAction("mouseEnter"))
            run(onMouseEnter_);
    }

private:
    platform::Image image_;
    std::function<void()> onClick_;
    std::function<void()> onMouseEnter_;
};

class FakeButton final : public FakeControlBase<platform::IButton> {
public:
    FakeButton(std::string name, EventLog& log, const platform::Rect& r, std::string caption,
               platform::ButtonRole role)
        : FakeControlBase(std::move(name), log, r), caption_(std::move(caption)), role_(role) {}

    std::string caption() const override { return caption_; }
    void onClick(std::function<void()> handler) override { onClick_ = std::move(handler); }

    platform::ButtonRole role() const { return role_; }
    // A click, or Enter/Escape on a default-and-cancel button.
    void click() {
        if (userAction("click"))
            run(onClick_);
    }

private:
    std::string caption_;
    platform::ButtonRole role_;
    std::function<void()> onClick_;
};

class FakeSeparator final : public FakeControlBase<platform::IControl> {
public:
    using FakeControlBase::FakeControlBase;
};

// Keeps its value in the range, as the real bar does; the history records
// every value the logic set, as given, so a test sees one out of range.
class FakeProgressBar final : public FakeControlBase<platform::IProgressBar> {
public:
    using FakeControlBase::FakeControlBase;

    float value() const override { return value_; }
    void setValue(float v) override {
        value_ = std::clamp(v, minimum(), maximum());
        values_.push_back(v);
        logEvent("setValue", describe(v));
    }
    // Every value set, in order, as given.
    const std::vector<float>& history() const { return values_; }

private:
    float value_ = 0.0f;
    std::vector<float> values_;
};

// Docked along the bottom of the client area, as wide as it, with two
// panels as the real bar has: panel 0 is kFirstPanelWidth wide and panel 1
// takes the rest, unless a test sets other widths. Texts for a panel the
// bar does not have are dropped, as the real bar drops them.
class FakeStatusBar final : public platform::IStatusBar {
public:
    static constexpr int kFirstPanelWidth = 1545;

    FakeStatusBar(std::string name, EventLog& log, int clientWidth, int clientHeight, int height)
        : name_(std::move(name)),
          log_(log), rect_{0, clientHeight - height, clientWidth, height}, widths_{kFirstPanelWidth} {}

    const std::string& name() const { return name_; }

    platform::Rect rect() const override { return rect_; }
    // 0 for a panel that does not exist.
    int panelWidth(int panel) const override {
        if (!exists(panel))
            return 0;
        if (static_cast<std::size_t>(panel) < widths_.size())
            return widths_[static_cast<std::size_t>(panel)];
        return std::max(0, rect_.width - widths_[0]);
    }
    std::string panelText(int panel) const override {
        const auto found = texts_.find(panel);
        return found == texts_.end() ? std::string() : found->second;
    }
    void setPanelText(int panel, const std::string& text) override {
        log_.add(name_, "setPanelText", std::to_string(panel) + " " + text);
        if (exists(panel))
            texts_[panel] = text;
    }

    // Fixed widths for the first panels (at least one).
    void setPanelWidths(std::vector<int> widths) { widths_ = std::move(widths); }
    // Where the window would put it after a change of client size.
    void setRect(const platform::Rect& r) { rect_ = r; }

private:
    bool exists(int panel) const {
        return panel >= 0 && static_cast<std::size_t>(panel) < std::max<std::size_t>(2, widths_.size());
    }

    std::string name_;
    EventLog& log_;
    platform::Rect rect_;
    std::vector<int> widths_;
    std::map<int, std::string> texts_;
};

} // namespace sorvane::fake
