#include "wx/LabelBox.h"

#include <wx/dcclient.h>

#include <gtk/gtk.h>

namespace sorvane::wx {

LabelBox::LabelBox(wxWindow* parent, const wxPoint& position, const wxSize& size, const wxString& name) {
    // Nothing is painted but the text: the surface shows through.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, size, wxBORDER_NONE, name);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { wxPaintDC dc(this); });

    text_ = new wxStaticText(this, wxID_ANY, wxString(), wxPoint(0, 0), size,
                             wxST_NO_AUTORESIZE | wxALIGN_LEFT, name);
    auto* label = GTK_LABEL(text_->GetHandle());
    gtk_label_set_line_wrap(label, TRUE);
    gtk_label_set_line_wrap_mode(label, PANGO_WRAP_WORD_CHAR);
    gtk_label_set_xalign(label, 0.0f);
    gtk_label_set_yalign(label, 0.0f);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        text_->SetSize(GetClientSize());
    });
}

void LabelBox::setText(const wxString& text) {
    text_->SetLabelText(text);
    // Lines as close as the layout's captions were measured for: the CJK
    // fonts here have a taller natural line than the form's font had, and a
    // four-line caption would not fit its place. Setting the text drops the
    // label's attributes, so they follow every change.
    double resolution = gdk_screen_get_resolution(gdk_screen_get_default());
    if (resolution <= 0) {
        resolution = 96.0;
    }
    const double em = text_->GetFont().GetFractionalPointSize() * resolution / 72.0;
    if (em > 0) {
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes,
                               pango_attr_line_height_new_absolute(static_cast<int>(em * 1.1 * PANGO_SCALE)));
        gtk_label_set_attributes(GTK_LABEL(text_->GetHandle()), attributes);
        pango_attr_list_unref(attributes);
    }
}

bool LabelBox::SetCursor(const wxCursor& cursor) {
    // The label draws into this window; its pointer image is this window's.
    text_->SetCursor(cursor);
    return wxWindow::SetCursor(cursor);
}

bool LabelBox::SetForegroundColour(const wxColour& colour) {
    text_->SetForegroundColour(colour);
    return wxWindow::SetForegroundColour(colour);
}

} // namespace sorvane::wx
