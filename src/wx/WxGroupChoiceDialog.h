#pragma once

#include "platform/GroupChoiceDialog.h"

class wxWindow;

namespace sorvane::wx {

// The group choice of a batch extraction as a modal wxDialog: a check list
// of the groups, "全选", OK and Cancel. By keyboard: the arrows move through
// the list, Space checks or unchecks, Return answers OK, Escape cancels.
// parent may be nullptr (no main window shown).
platform::GroupChoiceAnswer ShowGroupChoiceDialog(wxWindow* parent,
                                                  const platform::GroupChoiceRequest& request);

} // namespace sorvane::wx
