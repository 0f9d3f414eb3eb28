/*
 * Declares the conversion from the program's pointer kinds to wxWidgets cursors.
 */
#pragma once

#include "platform/Controls.h"

#include <wx/cursor.h>

namespace sorvane::platform::wx {

wxCursor toWxCursor(Cursor c);

} // namespace sorvane::platform::wx
