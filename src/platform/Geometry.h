// Places and sizes of controls, in twips (1/1440 inch; 15 twips are one
// pixel at 96 dpi). The window logic thinks in twips; each toolkit adapter
// converts at its edge.
#pragma once

namespace sorvane::platform {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace sorvane::platform
