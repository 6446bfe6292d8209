#pragma once
// Three-point arcs as polylines of about 1.6 pixels per segment.
//
// The number of segments comes from the arc's sweep, never from waiting for the rotated point
// to come near the end point: a loop of the latter kind runs forever when rounding keeps the
// point just out of reach, and runs for hours on a radius of billions of pixels. The count is
// capped, the step angle divides the sweep exactly, and the last segment ends on the end
// point itself.

#include "platform/DeviceContext.h"
#include "render/Clipping.h"
#include "render/ViewTransform.h"

#include <cstdint>

namespace korva {

// Upper bound of segments per arc; at 1.6 pixels a segment it is reached at a radius of
// about 25,000 pixels for a full circle, beyond which the segments grow longer.
inline constexpr std::int64_t MaxArcSegments = 100000;

// How an arc through three view points is drawn.
struct ArcPlan {
    // False when the points are coincident or collinear, or no finite circle passes
    // through them: the arc is then drawn as the two segments P1-P2 and P2-P3.
    bool curved = false;
    double cx = 0.0;
    double cy = 0.0;
    double r = 0.0;
    double sweep = 0.0;     // radians from P1 to P3 through P2, in (0, 2*pi]
    double direction = 1.0; // +1: the rotation turns clockwise on the screen (y down)
    std::int64_t segments = 0;
};

ArcPlan planArc(const double x[3], const double y[3]);

// Draws the arc from P1 through P2 to (endX, endY), each segment cut to the window. The
// polyline ends on (endX, endY) exactly (truncated toward zero), where the pen is left.
// True when it was drawn as an arc, false when as two segments.
bool drawArcPolyline(DeviceContext& dc, const ClipWindow& window, const double x[3], const double y[3], double endX,
                     double endY);

} // namespace korva
