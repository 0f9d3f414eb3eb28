#include "wx/WxGroupChoiceDialog.h"

#include "wx/WxText.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace sorvane::wx {

namespace {

// "周末茶友会(28101735)  8人": the name, the number as the page writes it in
// the group's title, then the member count when there is one.
wxString EntryLabel(const platform::GroupChoiceEntry& entry) {
    std::string label = entry.name + "(" + entry.number + ")";
    if (!entry.memberCount.empty()) {
        label += "  " + entry.memberCount + "人";
    }
    return toWx(label);
}

} // namespace

platform::GroupChoiceAnswer ShowGroupChoiceDialog(wxWindow* parent,
                                                  const platform::GroupChoiceRequest& request) {
    wxDialog dialog(parent, wxID_ANY, toWx(request.caption), wxDefaultPosition, wxDefaultSize,
                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(&dialog, wxID_ANY, toWx(request.prompt)), 0, wxALL, 10);

    wxArrayString labels;
    for (const platform::GroupChoiceEntry& entry : request.entries) {
        labels.Add(EntryLabel(entry));
    }
    auto* list = new wxCheckListBox(&dialog, wxID_ANY, wxDefaultPosition, wxSize(420, 300), labels);
    column->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* all = new wxButton(&dialog, wxID_ANY, toWx("全选(&A)"));
    auto* ok = new wxButton(&dialog, wxID_OK, toWx("确定"));
    auto* cancel = new wxButton(&dialog, wxID_CANCEL, toWx("取消"));
    buttons->Add(all, 0, wxRIGHT, 20);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0, wxRIGHT, 10);
    buttons->Add(cancel);
    column->Add(buttons, 0, wxEXPAND | wxALL, 10);
    dialog.SetSizerAndFit(column);
    ok->SetDefault();
    dialog.SetAffirmativeId(wxID_OK);
    dialog.SetEscapeId(wxID_CANCEL);

    all->Bind(wxEVT_BUTTON, [list](wxCommandEvent&) {
        for (unsigned i = 0; i < list->GetCount(); ++i) {
            list->Check(i, true);
        }
    });
    // The list takes Return for itself (it activates the row); here Return
    // answers the dialog, as in a message box. Space toggles the selected
    // entry: GTK's own toggle follows its cursor, which the first key after
    // the dialog opens may find unset.
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog, list](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers()) {
            dialog.EndModal(wxID_OK);
            return;
        }
        const int selected = list->GetSelection();
        if (key == WXK_SPACE && !event.HasAnyModifiers() && wxWindow::FindFocus() == list &&
            selected != wxNOT_FOUND) {
            list->Check(static_cast<unsigned>(selected), !list->IsChecked(static_cast<unsigned>(selected)));
            return;
        }
        event.Skip();
    });

    if (list->GetCount() > 0) {
        list->SetSelection(0);
    }
    list->SetFocus();
    dialog.CentreOnParent();
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    std::vector<platform::GroupChoiceEntry> chosen;
    for (unsigned i = 0; i < list->GetCount() && i < request.entries.size(); ++i) {
        if (list->IsChecked(i)) {
            chosen.push_back(request.entries[i]);
        }
    }
    return chosen;
}

} // namespace sorvane::wx
