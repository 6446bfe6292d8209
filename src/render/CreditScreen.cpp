#include "render/CreditScreen.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr Colour Fabric = 0xD8F0FA;     // pale cream
constexpr Colour Stitches = 0x3C8C28;   // quilting thread
constexpr Colour Binding = 0x5A3C2D;    // the square's edge
constexpr Colour Steel = 0x808080;
constexpr Colour Thread = 0x8000FF;

// A quilted square, 180 by 180 pixels: diamonds of dashed stitches inside a bound edge.
void drawQuiltedSquare(DeviceContext& dc, std::int32_t left, std::int32_t top) {
    constexpr std::int32_t Side = 180;
    constexpr std::int32_t Spacing = 20;
    dc.fillRect({left, top, left + Side, top + Side}, Fabric);
    dc.selectPen({PenStyle::Dash, 1, Stitches});
    // Lines x + y = d, then y - x = e, in the square's own coordinates.
    for (std::int32_t d = Spacing; d < 2 * Side; d += Spacing) {
        const std::int32_t along = std::min(d, Side);
        dc.moveTo(left + along, top + d - along);
        dc.lineTo(left + d - along, top + along);
    }
    for (std::int32_t e = Spacing - Side; e < Side; e += Spacing) {
        dc.moveTo(left + std::max(0, -e), top + std::max(0, e));
        dc.lineTo(left + std::min(Side, Side - e), top + std::min(Side, Side + e));
    }
    dc.selectPen({PenStyle::Solid, 3, Binding});
    dc.selectBrush({true, 0});
    dc.rectangle({left, top, left + Side, top + Side});
}

// A needle lying to the right, 220 by 40 pixels, with a thread through its eye.
void drawNeedle(DeviceContext& dc, std::int32_t left, std::int32_t top) {
    const std::int32_t axis = top + 20;
    dc.selectPen({PenStyle::Solid, 1, Steel});
    dc.moveTo(left + 20, axis - 3);
    dc.lineTo(left + 190, axis - 3);
    dc.lineTo(left + 220, axis);
    dc.lineTo(left + 190, axis + 3);
    dc.lineTo(left + 20, axis + 3);
    dc.lineTo(left + 16, axis);
    dc.lineTo(left + 20, axis - 3);
    dc.selectBrush({true, 0});
    dc.ellipse({left + 24, axis - 2, left + 44, axis + 2});
    // The thread leaves the eye and falls away in a loose wave.
    dc.selectPen({PenStyle::Solid, 2, Thread});
    dc.moveTo(left + 34, axis);
    for (std::int32_t step = 1; step <= 34; ++step) {
        const double t = step / 34.0;
        const double x = left + 34 - 34.0 * t;
        const double y = axis + 16.0 * t + 3.0 * std::sin(t * 9.0);
        dc.lineTo(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    }
}

} // namespace

void drawCreditScreen(DeviceContext& dc) {
    const RasterMode mode = dc.rasterMode();
    dc.setRasterMode(RasterMode::Copy);
    drawQuiltedSquare(dc, 200, 65);
    drawNeedle(dc, 200, 285);
    dc.textOut(200, 350, "KORVA");
    dc.textOut(200, 380, "Quilting pattern design");
    dc.setRasterMode(mode);
}

} // namespace korva
