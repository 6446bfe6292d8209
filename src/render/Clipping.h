#pragma once
// Segments in view coordinates cut to the visible part of the window before they reach the
// device. Zoomed far in, model points map billions of pixels away (4-byte patterns reach
// hundreds of millions of units and the zoom goes to 11), so the mapping and the cutting run
// in double and only points inside the window are ever turned into device integers.

#include "model/Geometry.h"
#include "platform/DeviceContext.h"
#include "render/RenderState.h"
#include "view/ViewMapping.h"

#include <cmath>
#include <cstdint>

namespace korva {

// A point in view coordinates that need not fit an int.
struct ViewPoint {
    double x = 0.0;
    double y = 0.0;
};

// The model-to-view mapping of the view (nearest integer, halves away from zero) without the
// saturation: the result is a whole number, possibly far outside the int range.
inline double viewAxis(std::int32_t model, float zoom) {
    return roundHalfAway(static_cast<double>(model) * static_cast<double>(zoom));
}
inline ViewPoint viewPointOf(Point model, const ViewMapping& mapping) {
    return {viewAxis(model.x, mapping.zoomX), viewAxis(model.y, mapping.zoomY)};
}

// `visibleRect` as doubles, bounds included.
struct ClipWindow {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    bool contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// The client area of the last paint at its scroll position, grown by 4 pixels on every side.
ClipWindow clipWindowOf(const RenderState& state);

// Draws the part of (x1, y1)-(x2, y2) that lies in the window and leaves the pen at (x2, y2).
// A segment wholly inside is drawn with its end points truncated toward zero; an end outside
// is replaced by the point where the segment enters or leaves the window, rounded to the
// nearest pixel. A segment whose box, grown by 4 pixels, misses the window sends no line.
void drawClippedSegment(DeviceContext& dc, const ClipWindow& window, double x1, double y1, double x2, double y2);

} // namespace korva
