#include "render/Clipping.h"

#include "model/Geometry.h"

#include <algorithm>

namespace korva {

void drawClippedSegment(DeviceContext& dc, const ClipWindow& window, double x1, double y1, double x2, double y2) {
    // NaN compares false everywhere below and would slip through as "inside"; such a
    // segment has no place on the screen at all.
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) {
        dc.moveTo(truncToInt(x2), truncToInt(y2));
        return;
    }
    const bool startInside = window.contains(x1, y1);
    const bool endInside = window.contains(x2, y2);
    if (startInside && endInside) {
        // Along a polyline the pen is already there; moving it there again changes nothing.
        const Point from{truncToInt(x1), truncToInt(y1)};
        if (dc.currentPosition() != from) dc.moveTo(from.x, from.y);
        dc.lineTo(truncToInt(x2), truncToInt(y2));
        return;
    }
    const bool boxMeetsWindow = std::max(x1, x2) + 4.0 >= window.left && std::min(x1, x2) - 4.0 <= window.right &&
                                std::max(y1, y2) + 4.0 >= window.top && std::min(y1, y2) - 4.0 <= window.bottom;
    if (boxMeetsWindow) {
        const double dx = x2 - x1;
        const double dy = y2 - y1;
        double t0 = 0.0;
        double t1 = 1.0;
        if (clipSegmentToBox(x1, y1, dx, dy, Box{window.left, window.top, window.right, window.bottom}, t0, t1)) {
            const std::int32_t fromX = startInside ? truncToInt(x1) : roundHalfAwayFromZero(x1 + t0 * dx);
            const std::int32_t fromY = startInside ? truncToInt(y1) : roundHalfAwayFromZero(y1 + t0 * dy);
            const std::int32_t toX = endInside ? truncToInt(x2) : roundHalfAwayFromZero(x1 + t1 * dx);
            const std::int32_t toY = endInside ? truncToInt(y2) : roundHalfAwayFromZero(y1 + t1 * dy);
            dc.moveTo(fromX, fromY);
            dc.lineTo(toX, toY);
        }
    }
    // A plain line that follows continues from the true end, wherever it is.
    dc.moveTo(truncToInt(x2), truncToInt(y2));
}

} // namespace korva
