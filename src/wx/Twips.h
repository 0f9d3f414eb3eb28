// Conversion between the logic's twips and the toolkit's pixels. Twips map to
// device-independent pixels (15 twips each) and then through FromDIP, so a
// display scale of 2 keeps the layout.
#pragma once

#include "platform/Geometry.h"

#include <wx/gdicmn.h>

class wxWindow;

namespace sorvane::wx {

constexpr int kTwipsPerDip = 15;

// Rounds to the nearest pixel, halves away from zero.
int twipsToDip(int twips);
int dipToTwips(int dip);

wxPoint toPixelPoint(const wxWindow& reference, int leftTwips, int topTwips);
wxSize toPixelSize(const wxWindow& reference, int widthTwips, int heightTwips);
wxRect toPixelRect(const wxWindow& reference, const platform::Rect& r);
// Pixels of this window back to twips (for places the toolkit decides).
int pixelsToTwips(const wxWindow& reference, int pixels);

} // namespace sorvane::wx
