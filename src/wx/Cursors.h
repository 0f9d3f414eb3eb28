#pragma once

#include "platform/Controls.h"

#include <wx/cursor.h>

namespace sorvane::wx {

wxCursor toWxCursor(platform::Cursor c);

} // namespace sorvane::wx
