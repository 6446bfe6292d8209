#pragma once
// What a pattern window keeps from its paints: the paint count that tells a rubber band
// whether a paint has wiped it, the client rectangle and scroll position of the last paint
// (the clip window derives from them), the grid pens and extents the last paint measured,
// and the switches that turn the paint into printing or the quilting preview.

#include "model/ElementList.h"
#include "platform/DeviceContext.h"

#include <cstdint>

namespace korva {

struct PaintState {
    // Counts this window's paints. Kept per window: each has its own backing image, so
    // another window's paint does not wipe this window's rubber bands.
    std::int64_t paintCounter = 0;
    Rect clientRect{};      // the client area of the last paint, in pixels
    Point scrollPosition{}; // the scroll position of the last paint
    Pen gridPenSub{};
    Pen gridPenMain{};
    Pen gridPenDotted{};
    double devicePixelsPer001mm = 96.0 / 2540.0;
    Extents extents;        // of the live elements at the last paint, model units
    bool printingFlag = false;
    bool previewMode = false;
};

} // namespace korva
