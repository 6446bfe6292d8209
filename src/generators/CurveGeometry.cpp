#include "generators/CurveGeometry.h"

#include "model/Geometry.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

CurvePoint midpoint(CurvePoint a, CurvePoint b) { return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}; }

// `count` lowered to `room` (how many of the shortest allowed arches the guide holds) and
// to the cap; 0 when not even one arch remains.
std::int64_t boundedCount(double count, double room) {
    const double bounded = std::min({count, std::floor(room), static_cast<double>(MaxArchesPerRun)});
    return bounded >= 1.0 ? static_cast<std::int64_t>(bounded) : 0;
}

// Whole pieces of `piece` in `total`, one more when the rest is at least half a piece.
double fittedCount(double total, double piece) {
    double whole = std::trunc(total / piece);
    if ((total - whole * piece) / piece >= 0.5) whole += 1.0;
    return whole;
}

Arch makeArch(CurvePoint a, CurvePoint b, const RunSize& size, bool flag) {
    if (size.straight) return {a, midpoint(a, b), b, true};
    return {a, archThroughPoint(a, b, size.height, flag), b, false};
}

} // namespace

CurvePoint archThroughPoint(CurvePoint a, CurvePoint b, double height, bool sideFlag) {
    const CurvePoint middle = midpoint(a, b);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (!(length > 0.0)) return middle;
    const double ux = (b.x - a.x) / length;
    const double uy = (b.y - a.y) / length;
    const double side = sideFlag ? -1.0 : 1.0;
    return {middle.x + side * height * uy, middle.y - side * height * ux};
}

bool practicallyZeroHeight(double chordModel, double heightModel) {
    return std::fabs(heightModel) <= 2.0 / chordModel;
}

RunSize runSizeFor(double chordModel, double heightModel, double zoomX, double zoomY) {
    double scale = zoomX != 1.0 && zoomY != 1.0 ? zoomX : 1.0;
    if (!std::isfinite(scale) || !(scale > 0.0)) scale = 1.0;
    // A chord of zero would cut any guide into endless arches.
    const double chord = chordModel >= 1.0 ? chordModel : 1.0;
    RunSize size;
    size.unit = scale;
    size.chord = chord * scale;
    size.straight = !std::isfinite(heightModel) || practicallyZeroHeight(chord, heightModel);
    size.height = size.straight ? 0.0 : heightModel * scale;
    return size;
}

std::int64_t lineArchCount(double length, double chord, double unit) {
    if (!(unit > 0.0) || !(length >= unit)) return 0;
    if (!(chord >= unit)) chord = unit;
    const double whole = std::trunc(length / chord);
    if (whole < 1.0) return 0;
    return boundedCount(fittedCount(length, chord), length / unit);
}

std::vector<Arch> lineRun(CurvePoint p0, CurvePoint p1, const RunSize& size, RunStyle style) {
    std::vector<Arch> arches;
    const double dx = p1.x - p0.x;
    const double dy = p1.y - p0.y;
    const double length = std::hypot(dx, dy);
    if (!(length >= size.unit)) return arches;
    const std::int64_t count = lineArchCount(length, size.chord, size.unit);
    if (count == 0) {
        // Shorter than one chord: a straight stitch, kept as an arc like every piece of a run.
        arches.push_back({p0, midpoint(p0, p1), p1, true});
        return arches;
    }
    arches.reserve(static_cast<std::size_t>(count));
    // Each end is measured from P0, not from the end before, so no error piles up along the
    // guide; the last one is P1 itself.
    const double stepX = dx / static_cast<double>(count);
    const double stepY = dy / static_cast<double>(count);
    bool flag = false;
    CurvePoint a = p0;
    for (std::int64_t k = 1; k <= count; ++k) {
        const CurvePoint b = k == count ? p1
                                        : CurvePoint{p0.x + stepX * static_cast<double>(k),
                                                     p0.y + stepY * static_cast<double>(k)};
        arches.push_back(makeArch(a, b, size, flag));
        a = b;
        flag = style == RunStyle::Wave ? !flag : false;
    }
    return arches;
}

GuideArc guideArc(CurvePoint p0, CurvePoint p1, CurvePoint p2) {
    GuideArc guide;
    const double x[3] = {p0.x, p1.x, p2.x};
    const double y[3] = {p0.y, p1.y, p2.y};
    if (collinear(x[0], y[0], x[1], y[1], x[2], y[2])) return guide;
    const Circle circle = circleThrough3(x, y);
    if (!std::isfinite(circle.cx) || !std::isfinite(circle.cy) || !std::isfinite(circle.r) ||
        !(circle.r > 0.0))
        return guide;
    orientationSign(x, y, guide.direction);
    // The sweep from P0 to P2 in the turning direction that passes P1, taken from the angles
    // of the end points, as the arc band the user saw was drawn. (The distance of P1 from
    // the chord's midpoint cannot tell the major arc from the minor one when P1 lies near an
    // end of the chord.)
    const double startAngle = std::atan2(p0.y - circle.cy, p0.x - circle.cx);
    const double endAngle = std::atan2(p2.y - circle.cy, p2.x - circle.cx);
    double sweep = std::fmod(guide.direction * (endAngle - startAngle), 2.0 * Pi);
    if (sweep <= 0.0) sweep += 2.0 * Pi;
    guide.valid = true;
    guide.cx = circle.cx;
    guide.cy = circle.cy;
    guide.r = circle.r;
    guide.sweep = sweep;
    return guide;
}

std::int64_t arcArchCount(double r, double sweep, double chord, double unit) {
    if (!(r > 0.0) || !(sweep > 0.0) || !(unit > 0.0) || !std::isfinite(r)) return 0;
    if (!(chord >= unit)) chord = unit;
    // No arch fits a circle narrower than the chord, nor one narrower than the shortest arch.
    if (chord > 2.0 * r || unit > 2.0 * r) return 0;
    // The central angle over a chord; the arcsine form keeps its precision on large circles,
    // where 1 - c^2 / (2 r^2) rounds to 1.
    const double chordAngle = 2.0 * std::asin(std::clamp(chord / (2.0 * r), 0.0, 1.0));
    const double unitAngle = 2.0 * std::asin(std::clamp(unit / (2.0 * r), 0.0, 1.0));
    if (!(chordAngle > 0.0) || !(unitAngle > 0.0)) return 0;
    const std::int64_t count = boundedCount(fittedCount(sweep, chordAngle), sweep / unitAngle);
    if (count == 0) return 0;
    // A single arch of nearly a full turn ends close to its start again.
    const double archLength = 2.0 * r * std::fabs(std::sin(sweep / (2.0 * static_cast<double>(count))));
    return archLength >= unit * (1.0 - 1e-12) ? count : 0;
}

std::vector<Arch> arcRun(CurvePoint p0, CurvePoint p1, CurvePoint p2, const RunSize& size, RunStyle style) {
    const GuideArc guide = guideArc(p0, p1, p2);
    if (!guide.valid) {
        // In a line with P1 between the ends, the band the user saw was the straight P0-P2.
        const bool between = (p1.x - p0.x) * (p2.x - p1.x) + (p1.y - p0.y) * (p2.y - p1.y) > 0.0;
        return between ? lineRun(p0, p2, size, style) : std::vector<Arch>{};
    }
    std::vector<Arch> arches;
    const std::int64_t count = arcArchCount(guide.r, guide.sweep, size.chord, size.unit);
    if (count == 0) return arches;
    arches.reserve(static_cast<std::size_t>(count));
    const double angle = guide.direction * guide.sweep / static_cast<double>(count);
    const double radialX = p0.x - guide.cx;
    const double radialY = p0.y - guide.cy;
    bool flag = false;
    CurvePoint a = p0;
    for (std::int64_t k = 1; k <= count; ++k) {
        CurvePoint b = p2;
        if (k < count) {
            // P0 turned by k steps at once: no rounding piles up from arch to arch.
            const double turn = angle * static_cast<double>(k);
            const double cosine = std::cos(turn);
            const double sine = std::sin(turn);
            b = {radialX * cosine - radialY * sine + guide.cx, radialX * sine + radialY * cosine + guide.cy};
        }
        arches.push_back(makeArch(a, b, size, flag));
        a = b;
        flag = style == RunStyle::Wave ? !flag : false;
    }
    return arches;
}

} // namespace korva
