#pragma once
// What the painting of a pattern window keeps between paints: the paint count that tells a
// rubber band whether a paint has wiped it, the client rectangle and scroll position of the
// last paint (the clipping rectangle derives from them), the grid pens and the flags that
// switch the paint to printing or to the quilting preview.

#include "platform/DeviceContext.h"

#include <cstdint>
#include <vector>

namespace korva {

struct RenderState {
    // Counts this view's paints. Kept per view: each window has its own backing image, so
    // another window's paint does not wipe this window's rubber bands.
    std::int64_t paintCounter = 0;
    Rect clientRect{};       // the client area of the last paint, in pixels
    Point scrollPosition{};  // the scroll position of the last paint
    Pen gridPenSub{};
    Pen gridPenMain{};
    Pen gridPenDotted{};
    double devicePixelsPer001mm = 96.0 / 2540.0;
    bool printingFlag = false;
    bool previewMode = false;
    // The mapped points of the elements, one list per point role and family, filled before a
    // vertex drag: line starts, line ends, arc starts, arc through points, arc ends, step
    // starts, step ends, and two spare lists. They grow with the pattern.
    std::vector<Point> pointBuffers[9];

    // `visibleRect`: the client area at the scroll position, grown by 4 pixels on every side.
    Rect visibleRect() const {
        return {scrollPosition.x - 4, scrollPosition.y - 4, scrollPosition.x + clientRect.width() + 4,
                scrollPosition.y + clientRect.height() + 4};
    }
};

} // namespace korva
