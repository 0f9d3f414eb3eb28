// The program's own pictures, drawn at whatever pixel size the display asks
// for (the program icon from its SVG), so they stay sharp at any scale.
#pragma once

#include "platform/Controls.h"

#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>

namespace sorvane::wx {

// The picture at this size in device-independent pixels; empty for
// Image::None.
wxBitmapBundle pictureBundle(platform::Image picture, wxSize dipSize);
// The picture drawn at exactly this pixel size.
wxBitmap drawPicture(platform::Image picture, wxSize pixels);
// The window icon in the sizes desktops use.
wxIconBundle windowIcons(platform::Image picture);

} // namespace sorvane::wx
