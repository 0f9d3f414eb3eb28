/*
 * Draws the program's button pictures with a graphics context into transparent images at any pixel
 * size; the program icon is rendered from an SVG instead. A platform::Image value picks a drawing
 * routine, which scales every coordinate from the target width and height. pictureBundle wraps a
 * picture in a bundle that draws bitmaps on demand and caches them by pixel size. windowIcons
 * draws the same picture at a fixed set of square sizes.
 */
#include "wx/Pictures.h"

#include "AppIconSvg.h"

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

namespace sorvane::wx {

namespace {

// InitAlpha makes every pixel opaque, so the alpha plane is cleared afterwards (width times height
// bytes, 2304 for 48 x 48). Whatever the drawing leaves untouched stays see-through.
wxImage transparentImage(wxSize pixels) {
    wxImage image(pixels, true);
    image.InitAlpha();
    std::memset(image.GetAlpha(), 0, static_cast<std::size_t>(pixels.x) * pixels.y);
    return image;
}

void drawTextCentred(wxGraphicsContext& gc, const wxString& text, double width, double height,
                     const wxColour& colour, bool bold) {
    // The text is 62% of the box height, at least 6 pixels: a 40-pixel box gets 24-pixel text
    // (24.8 truncated), an 8-pixel box gets 6 rather than 4.
    const int pixelHeight = std::max(6, static_cast<int>(height * 0.62));
    wxFontInfo info(wxSize(0, pixelHeight));
    if (bold) {
        info.Bold();
    }
    gc.SetFont(wxFont(info), colour);
    double w = 0;
    double h = 0;
    gc.GetTextExtent(text, &w, &h);
    // Centres by halving the difference between box and measured extent; text wider than the box
    // gets a negative x and overhangs both sides equally.
    gc.DrawText(text, (width - w) / 2, (height - h) / 2);
}

// A pushable button face that reads "提取"; the highlighted one glows warm.
void drawStartButton(wxGraphicsContext& gc, double w, double h, bool highlighted) {
    // Radius and pen width follow the height: h = 34 gives a radius of 6.12 and a pen of 2 (34 /
    // 17). Below 17 pixels the pen stays 1 wide.
    const double radius = std::max(2.0, h * 0.18);
    const wxColour top = highlighted ? wxColour(255, 226, 130) : wxColour(250, 251, 253);
    const wxColour bottom = highlighted ? wxColour(245, 160, 40) : wxColour(205, 215, 230);
    const wxColour border = highlighted ? wxColour(190, 100, 10) : wxColour(110, 125, 150);
    gc.SetBrush(gc.CreateLinearGradientBrush(0, 0, 0, h, top, bottom));
    gc.SetPen(wxPen(border, std::max(1, static_cast<int>(h / 17))));
    gc.DrawRoundedRectangle(0.5, 0.5, w - 1, h - 1, radius);
    drawTextCentred(gc, wxString::FromUTF8("提取"), w, h,
                    highlighted ? wxColour(90, 30, 0) : wxColour(20, 40, 80), highlighted);
}

// A round green button with an arrow pointing back (left).
void drawBackArrow(wxGraphicsContext& gc, double w, double h) {
    // The circle's diameter is the shorter side less one pixel, centred along the longer side: for
    // 40 x 30, d = 29, x0 = 5.5, y0 = 0.5.
    const double d = std::min(w, h) - 1;
    const double x0 = (w - d) / 2;
    const double y0 = (h - d) / 2;
    gc.SetBrush(
        gc.CreateLinearGradientBrush(0, y0, 0, y0 + d, wxColour(120, 210, 120), wxColour(30, 140, 50)));
    gc.SetPen(wxPen(wxColour(20, 100, 35), std::max(1, static_cast<int>(d / 24))));
    gc.DrawEllipse(x0, y0, d, d);

    wxGraphicsPath arrow = gc.CreatePath();
    const double cx = x0 + d / 2;
    const double cy = y0 + d / 2;
    const double s = d / 2;
    // Seven points in units of the radius s: a tip 0.62 s left of centre, a head reaching 0.55 s
    // up and down, and a shaft 0.44 s thick that runs to 0.6 s right of centre.
    arrow.MoveToPoint(cx - 0.62 * s, cy);
    arrow.AddLineToPoint(cx - 0.05 * s, cy - 0.55 * s);
    arrow.AddLineToPoint(cx - 0.05 * s, cy - 0.22 * s);
    arrow.AddLineToPoint(cx + 0.6 * s, cy - 0.22 * s);
    arrow.AddLineToPoint(cx + 0.6 * s, cy + 0.22 * s);
    arrow.AddLineToPoint(cx - 0.05 * s, cy + 0.22 * s);
    arrow.AddLineToPoint(cx - 0.05 * s, cy + 0.55 * s);
    arrow.CloseSubpath();
    gc.SetBrush(*wxWHITE_BRUSH);
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.FillPath(arrow);
}

// The program icon is the SVG the desktop's menu shows too, rendered at the
// size asked for.
wxBitmapBundle appIcon(wxSize dipSize) {
    return wxBitmapBundle::FromSVG(pictures::kAppIconSvg, dipSize);
}

// A bundle that draws its picture only when a pixel size is asked for. Each drawn bitmap is kept
// under its width and height, so repeated paints at one scale draw once.
class DrawnBundle final : public wxBitmapBundleImpl {
public:
    DrawnBundle(platform::Image picture, wxSize dipSize) : picture_(picture), dipSize_(dipSize) {}

    wxSize GetDefaultSize() const override { return dipSize_; }

    // At scale 1.5, a 20 x 14 DIP size asks for 30 x 21 pixels.
    wxSize GetPreferredBitmapSizeAtScale(double scale) const override {
        return wxSize(wxRound(dipSize_.x * scale), wxRound(dipSize_.y * scale));
    }

    wxBitmap GetBitmap(const wxSize& size) override {
        auto found = cache_.find(std::make_pair(size.x, size.y));
        if (found == cache_.end()) {
            found = cache_.emplace(std::make_pair(size.x, size.y), drawPicture(picture_, size)).first;
        }
        return found->second;
    }

private:
    platform::Image picture_;
    wxSize dipSize_;
    std::map<std::pair<int, int>, wxBitmap> cache_;
};

} // namespace

wxBitmap drawPicture(platform::Image picture, wxSize pixels) {
    // No picture, or a zero or negative size, gives an invalid bitmap.
    if (picture == platform::Image::None || pixels.x <= 0 || pixels.y <= 0) {
        return wxBitmap();
    }
    if (picture == platform::Image::AppIcon) {
        return appIcon(pixels).GetBitmap(pixels);
    }
    wxImage image = transparentImage(pixels);
    {
        // If no graphics context can be made, the untouched, fully transparent image is returned:
        // the bitmap is valid but shows nothing.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (!gc) {
            return wxBitmap(image);
        }
        gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        const double w = pixels.x;
        const double h = pixels.y;
        switch (picture) {
        case platform::Image::StartNormal:
            drawStartButton(*gc, w, h, false);
            break;
        case platform::Image::StartHighlighted:
            drawStartButton(*gc, w, h, true);
            break;
        case platform::Image::Back:
            drawBackArrow(*gc, w, h);
            break;
        case platform::Image::AppIcon: // rendered above, from its SVG
        case platform::Image::None:
            break;
        }
    } // the context writes into the image when it goes
    return wxBitmap(image);
}

wxBitmapBundle pictureBundle(platform::Image picture, wxSize dipSize) {
    // Checks the size in DIPs rather than pixels. The returned bundle takes ownership of the
    // DrawnBundle, so it is not deleted here.
    if (picture == platform::Image::None || dipSize.x <= 0 || dipSize.y <= 0) {
        return wxBitmapBundle();
    }
    if (picture == platform::Image::AppIcon) {
        return appIcon(dipSize);
    }
    return wxBitmapBundle::FromImpl(new DrawnBundle(picture, dipSize));
}

wxIconBundle windowIcons(platform::Image picture) {
    wxIconBundle icons;
    if (picture == platform::Image::None) {
        return icons;
    }
    // Each size is drawn at exactly its own pixels rather than scaled from one bitmap.
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        wxIcon icon;
        icon.CopyFromBitmap(drawPicture(picture, wxSize(size, size)));
        icons.AddIcon(icon);
    }
    return icons;
}

} // namespace sorvane::wx
