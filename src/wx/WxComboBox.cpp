#include "wx/WxComboBox.h"

#include <gtk/gtk.h>

#include <cstring>

namespace sorvane::wx {

namespace {

constexpr char32_t kTab = 9;
constexpr char32_t kDelete = 127;

std::string utf8Of(char32_t c) {
    char buffer[8] = {};
    const int length = g_unichar_to_utf8(static_cast<gunichar>(c), buffer);
    return std::string(buffer, static_cast<std::size_t>(length));
}

} // namespace

// Marks a change the program makes itself: the toolkit's echo of it is not a
// user's edit and must not reach the handlers or the key filter.
class WxComboBox::ProgrammaticChange {
public:
    explicit ProgrammaticChange(WxComboBox& box) : box_(box) { ++box_.programmatic_; }
    ~ProgrammaticChange() { --box_.programmatic_; }
    ProgrammaticChange(const ProgrammaticChange&) = delete;
    ProgrammaticChange& operator=(const ProgrammaticChange&) = delete;

private:
    WxComboBox& box_;
};

WxComboBox::WxComboBox(wxWindow& parent, const std::string& name, const platform::Rect& r,
                       std::shared_ptr<const WindowLife> life)
    : WxControl(new wxComboBox(&parent, wxID_ANY, wxString(), toPixelPoint(parent, r.left, r.top),
                               toPixelSize(parent, r.width, r.height), 0, nullptr,
                               wxCB_DROPDOWN | wxTE_PROCESS_ENTER, wxDefaultValidator, toWx(name)),
                r, std::move(life)) {
    wxComboBox* box = widget();
    box->Bind(wxEVT_CHAR, gate_.wrap([this](wxKeyEvent& event) { handleChar(event); }));
    box->Bind(wxEVT_TEXT, gate_.wrap([this](wxCommandEvent& event) { handleText(event); }));
    box->Bind(wxEVT_COMBOBOX, gate_.wrap([this](wxCommandEvent& event) { handleListChoice(event); }));

    GtkWidget* entry = gtk_bin_get_child(GTK_BIN(box->GetHandle()));
    if (entry && GTK_IS_EDITABLE(entry)) {
        entry_ = GTK_EDITABLE(entry);
        insertHandler_ = g_signal_connect(entry_, "insert-text", G_CALLBACK(insertTextThunk), this);
    }
}

WxComboBox::~WxComboBox() {
    if (widget() && entry_ && insertHandler_ != 0) {
        g_signal_handler_disconnect(entry_, insertHandler_);
    }
}

std::string WxComboBox::text() const {
    if (const wxComboBox* box = widget()) {
        return toUtf8(box->GetValue());
    }
    return text_;
}

void WxComboBox::setText(const std::string& text) {
    if (text == this->text()) {
        return;
    }
    text_ = text;
    if (wxComboBox* box = widget()) {
        ProgrammaticChange change(*this);
        box->ChangeValue(toWx(text));
    }
    callHandler(onChange_);
}

std::string WxComboBox::item(int index) const {
    return validIndex(index) ? items_[static_cast<std::size_t>(index)] : std::string();
}

void WxComboBox::addItem(const std::string& text) {
    insertItem(itemCount(), text);
}

void WxComboBox::insertItem(int index, const std::string& text) {
    if (index < 0 || index > itemCount()) {
        return;
    }
    items_.insert(items_.begin() + index, text);
    if (wxComboBox* box = widget()) {
        ProgrammaticChange change(*this);
        box->Insert(toWx(text), static_cast<unsigned int>(index));
    }
}

void WxComboBox::removeItem(int index) {
    if (!validIndex(index)) {
        return;
    }
    items_.erase(items_.begin() + index);
    if (wxComboBox* box = widget()) {
        ProgrammaticChange change(*this);
        const wxString kept = box->GetValue();
        box->Delete(static_cast<unsigned int>(index));
        // Removing the entry shown must not take the box's text with it.
        if (box->GetValue() != kept) {
            box->ChangeValue(kept);
        }
    }
}

void WxComboBox::selectItem(int index) {
    if (!validIndex(index)) {
        return;
    }
    text_ = items_[static_cast<std::size_t>(index)];
    if (wxComboBox* box = widget()) {
        ProgrammaticChange change(*this);
        box->SetSelection(index);
        box->ChangeValue(toWx(text_));
    }
}

void WxComboBox::handleChar(wxKeyEvent& event) {
    const wxChar key = event.GetUnicodeKey();
    // Keys that are no characters (arrows, F-keys), Tab (focus moves on) and
    // Delete (a key, not a character) never reach the filter.
    // Alt combinations are the menus' access keys (Alt+F), not characters.
    if (key == WXK_NONE || key == kTab || key == kDelete || !filter_ || event.AltDown() || event.MetaDown()) {
        event.Skip();
        return;
    }
    const char32_t c = static_cast<char32_t>(key);
    const auto alive = gate_.watch();
    const bool keep = callHandler(filter_, true, c);
    if (alive.expired()) {
        return;
    }
    if (!keep) {
        // Not skipping the event discards the key: the toolkit neither
        // inserts it nor runs its key binding (Ctrl+V pastes nothing).
        return;
    }
    if (c >= 0x20) {
        approvedKeyChar_ = c;
    }
    event.Skip();
}

void WxComboBox::handleText(wxCommandEvent& event) {
    event.Skip();
    if (programmatic_ > 0) {
        return;
    }
    wxComboBox* box = widget();
    if (!box) {
        return;
    }
    const std::string current = toUtf8(box->GetValue());
    const int selected = box->GetSelection();
    // A pick from the list shows up first as a text change with the picked
    // entry already selected; the list-choice handler covers it.
    if (selected != wxNOT_FOUND && item(selected) == current) {
        text_ = current;
        return;
    }
    text_ = current;
    callHandler(onChange_);
}

void WxComboBox::handleListChoice(wxCommandEvent& event) {
    event.Skip();
    wxComboBox* box = widget();
    // Typing deselects the list entry and reports that as a selection event
    // without a selection: no list choice.
    if (programmatic_ > 0 || !box || box->GetSelection() == wxNOT_FOUND) {
        return;
    }
    text_ = toUtf8(box->GetValue());
    callHandler(onListChoice_);
}

void WxComboBox::insertTextThunk(GtkEditable* editable, const char* text, int length, int* position,
                                 void* self) {
    static_cast<WxComboBox*>(self)->handleInsert(editable, text, length, position);
}

bool WxComboBox::isListChoiceInsert(const std::string& inserted, int position) const {
    const wxComboBox* box = widget();
    if (!box || position != 0 || !entry_) {
        return false;
    }
    const int active = gtk_combo_box_get_active(GTK_COMBO_BOX(box->GetHandle()));
    return active >= 0 && item(active) == inserted && GTK_IS_ENTRY(entry_) &&
           gtk_entry_get_text_length(GTK_ENTRY(entry_)) == 0;
}

void WxComboBox::handleInsert(GtkEditable* editable, const char* text, int length, int* position) {
    if (programmatic_ > 0 || insertingFiltered_ || !filter_ || !gate_.windowOpen()) {
        return;
    }
    const std::string inserted(text, length < 0 ? std::strlen(text) : static_cast<std::size_t>(length));
    const char32_t approved = approvedKeyChar_;
    approvedKeyChar_ = 0;
    if (approved != 0 && inserted == utf8Of(approved)) {
        return; // the typed character the filter has just let through
    }
    if (isListChoiceInsert(inserted, *position)) {
        return;
    }

    const auto alive = gate_.watch();
    std::string kept;
    const char* const end = inserted.c_str() + inserted.size();
    for (const char* p = inserted.c_str(); p < end; p = g_utf8_next_char(p)) {
        const char32_t c = static_cast<char32_t>(g_utf8_get_char(p));
        const bool keep = callHandler(filter_, true, c);
        if (alive.expired()) {
            return;
        }
        if (keep) {
            kept.append(p, static_cast<std::size_t>(g_utf8_next_char(p) - p));
        }
    }
    if (kept == inserted) {
        return;
    }
    g_signal_stop_emission_by_name(editable, "insert-text");
    if (!kept.empty()) {
        insertingFiltered_ = true;
        gtk_editable_insert_text(editable, kept.c_str(), static_cast<int>(kept.size()), position);
        insertingFiltered_ = false;
    }
}

} // namespace sorvane::wx
