#pragma once

#include "wx/WxControl.h"

#include <wx/combobox.h>

#include <functional>
#include <string>
#include <vector>

typedef struct _GtkEditable GtkEditable;

namespace sorvane::wx {

// An editable drop-down box with the classic change semantics (see
// IComboBox). Every character that reaches the text goes past the key
// filter once: typed characters when they are typed, anything inserted
// another way (pasting by menu or middle click, dropping, an input method)
// character by character when it is inserted.
class WxComboBox final : public WxControl<platform::IComboBox, wxComboBox> {
public:
    WxComboBox(wxWindow& parent, const std::string& name, const platform::Rect& r,
               std::shared_ptr<const WindowLife> life);
    ~WxComboBox() override;

    std::string text() const override;
    void setText(const std::string& text) override;

    int itemCount() const override { return static_cast<int>(items_.size()); }
    std::string item(int index) const override;
    void addItem(const std::string& text) override;
    void insertItem(int index, const std::string& text) override;
    void removeItem(int index) override;
    void selectItem(int index) override;

    void onKeyChar(std::function<bool(char32_t)> filter) override { filter_ = std::move(filter); }
    void onChange(std::function<void()> handler) override { onChange_ = std::move(handler); }
    void onListChoice(std::function<void()> handler) override { onListChoice_ = std::move(handler); }

private:
    class ProgrammaticChange;

    void handleChar(wxKeyEvent& event);
    void handleText(wxCommandEvent& event);
    void handleListChoice(wxCommandEvent& event);
    static void insertTextThunk(GtkEditable* editable, const char* text, int length, int* position,
                                void* self);
    void handleInsert(GtkEditable* editable, const char* text, int length, int* position);
    bool isListChoiceInsert(const std::string& inserted, int position) const;
    bool validIndex(int index) const { return index >= 0 && index < itemCount(); }

    std::vector<std::string> items_;
    std::string text_;
    std::function<bool(char32_t)> filter_;
    std::function<void()> onChange_;
    std::function<void()> onListChoice_;
    GtkEditable* entry_ = nullptr;
    unsigned long insertHandler_ = 0;
    int programmatic_ = 0;
    bool insertingFiltered_ = false;
    char32_t approvedKeyChar_ = 0;
};

} // namespace sorvane::wx
