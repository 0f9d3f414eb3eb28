#include "platform/wx/Cursors.h"

namespace sorvane::platform::wx {

wxCursor toWxCursor(Cursor c) {
    switch (c) {
    case Cursor::Hourglass:
        return wxCursor(wxCURSOR_WAIT);
    case Cursor::Hand:
        return wxCursor(wxCURSOR_HAND);
    case Cursor::Back:
        // The back control's own pointer: a hand pointing left sets it apart
        // from the ordinary arrow and the link hand.
        return wxCursor(wxCURSOR_POINT_LEFT);
    case Cursor::Default:
        break;
    }
    return wxNullCursor;
}

} // namespace sorvane::platform::wx
