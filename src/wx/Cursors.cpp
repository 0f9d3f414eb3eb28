#include "wx/Cursors.h"

namespace sorvane::wx {

wxCursor toWxCursor(platform::Cursor c) {
    switch (c) {
    case platform::Cursor::Hourglass:
        return wxCursor(wxCURSOR_WAIT);
    case platform::Cursor::Hand:
        return wxCursor(wxCURSOR_HAND);
    case platform::Cursor::Back:
        // The back control's own pointer: a hand pointing left sets it apart
        // from the ordinary arrow and the link hand.
        return wxCursor(wxCURSOR_POINT_LEFT);
    case platform::Cursor::Default:
        break;
    }
    return wxNullCursor;
}

} // namespace sorvane::wx
