#include "select/HitTest.h"

#include "model/Geometry.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr double segmentTolerance = 2.0;
constexpr double radiusTolerance = 5.0;

double cross(ViewPoint origin, ViewPoint a, ViewPoint b) {
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

bool within(double value, double low, double high) { return value >= low && value <= high; }

// A collinear curve: a vertical or horizontal chord (or three equal points) is hit within 2 of
// its line across the chord's extent widened by 2; any other chord as a segment.
bool straightCurveHit(ViewPoint start, ViewPoint end, ViewPoint click) {
    if (start.x == end.x)
        return std::fabs(click.x - start.x) < segmentTolerance &&
               within(click.y, std::min(start.y, end.y) - segmentTolerance, std::max(start.y, end.y) + segmentTolerance);
    if (start.y == end.y)
        return std::fabs(click.y - start.y) < segmentTolerance &&
               within(click.x, std::min(start.x, end.x) - segmentTolerance, std::max(start.x, end.x) + segmentTolerance);
    return segmentHit(start, end, click);
}

} // namespace

bool segmentHit(ViewPoint a, ViewPoint b, ViewPoint click) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    const double distance = std::fabs(cross(a, b, click)) / length;
    const double along = ((click.x - a.x) * dx + (click.y - a.y) * dy) / length;
    return distance < segmentTolerance && within(along, 0.0, length);
}

bool curveHit(const ViewPoint points[3], ViewPoint click) {
    const ViewPoint start = points[0];
    const ViewPoint through = points[1];
    const ViewPoint end = points[2];
    if (collinear(start.x, start.y, through.x, through.y, end.x, end.y)) return straightCurveHit(start, end, click);
    // Only the part of the circle the arc runs along: the click must be on the through
    // point's side of the chord (on the chord's line counts, that is where the ends are).
    const double throughSide = cross(start, end, through);
    const double clickSide = cross(start, end, click);
    if ((throughSide > 0.0 && clickSide < 0.0) || (throughSide < 0.0 && clickSide > 0.0)) return false;
    const double x[3] = {start.x, through.x, end.x};
    const double y[3] = {start.y, through.y, end.y};
    const Circle circle = circleThrough3(x, y);
    if (!std::isfinite(circle.r) || !std::isfinite(circle.cx) || !std::isfinite(circle.cy)) return false;
    return std::fabs(std::hypot(click.x - circle.cx, click.y - circle.cy) - circle.r) <= radiusTolerance;
}

bool elementHit(const PatternElement& element, const ViewMapping& mapping, Point click) {
    const auto view = [&](Point model) {
        return ViewPoint{static_cast<double>(model.x) * mapping.zoomX, static_cast<double>(model.y) * mapping.zoomY};
    };
    const ViewPoint at{static_cast<double>(click.x), static_cast<double>(click.y)};
    switch (layoutOf(element.kind)) {
    case ElementLayout::LineElement:
    case ElementLayout::StepElement: return segmentHit(view(element.points[0]), view(element.points[1]), at);
    case ElementLayout::CurveElement: {
        const Point s = element.points[0], t = element.points[1], e = element.points[2];
        // Collinear as drawn: decided on the integer model points, which a zoom factor's
        // rounding in the products cannot bend into a huge circle.
        if (collinear(s.x, s.y, t.x, t.y, e.x, e.y)) return straightCurveHit(view(s), view(e), at);
        const ViewPoint points[3] = {view(s), view(t), view(e)};
        return curveHit(points, at);
    }
    default: return false;
    }
}

} // namespace korva
