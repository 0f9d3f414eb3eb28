/*
 * Converts layout values in twips to device-independent pixels, then to physical pixels through a
 * reference window's DIP scaling, and back.
 */
#include "wx/Twips.h"

#include <wx/window.h>

namespace sorvane::wx {

int twipsToDip(int twips) {
    const int half = kTwipsPerDip / 2;
    // Rounds to the nearest DIP, halves away from zero, and mirrors negatives so that -x converts
    // to minus the conversion of x.
    return twips >= 0 ? (twips + half) / kTwipsPerDip : -((-twips + half) / kTwipsPerDip);
}

int dipToTwips(int dip) {
    return dip * kTwipsPerDip;
}

wxPoint toPixelPoint(const wxWindow& reference, int leftTwips, int topTwips) {
    return reference.FromDIP(wxPoint(twipsToDip(leftTwips), twipsToDip(topTwips)));
}

wxSize toPixelSize(const wxWindow& reference, int widthTwips, int heightTwips) {
    return reference.FromDIP(wxSize(twipsToDip(widthTwips), twipsToDip(heightTwips)));
}

wxRect toPixelRect(const wxWindow& reference, const platform::Rect& r) {
    return wxRect(toPixelPoint(reference, r.left, r.top), toPixelSize(reference, r.width, r.height));
}

// The result is always a whole multiple of kTwipsPerDip, because the pixels pass through whole
// DIPs first.
int pixelsToTwips(const wxWindow& reference, int pixels) {
    return dipToTwips(reference.ToDIP(pixels));
}

} // namespace sorvane::wx
