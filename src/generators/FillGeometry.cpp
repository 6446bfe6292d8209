#include "generators/FillGeometry.h"

#include "model/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace korva {

namespace {

// Three points of an arc as the geometry helpers take them.
struct ArcPoints {
    double x[3];
    double y[3];
};

ArcPoints arcPointsOf(const PatternElement& arc) {
    ArcPoints p{};
    for (int i = 0; i < 3; ++i) {
        p.x[i] = arc.points[static_cast<std::size_t>(i)].x;
        p.y[i] = arc.points[static_cast<std::size_t>(i)].y;
    }
    return p;
}

// An arc the renderer draws as its two chords: its points are collinear or repeated.
bool degenerateArc(const ArcPoints& p) { return collinear(p.x[0], p.y[0], p.x[1], p.y[1], p.x[2], p.y[2]); }

bool isLine(const PatternElement& element) { return element.kind == ElementKind::Line; }

// A count from a length, refused past the limit (and for a density that is no spacing).
std::optional<std::int32_t> countFor(double extent, double density) {
    if (!(density > 0.0) || !std::isfinite(extent)) return std::nullopt;
    const double count = std::trunc(extent / density);
    if (!(count <= static_cast<double>(MaximumFillRungs))) return std::nullopt;
    return static_cast<std::int32_t>(count);
}

// (a * b) / c truncated toward zero, as integer arithmetic would give it. Coordinates differ
// by less than 2^32, so the product can pass 64 bits only for boundaries across nearly the
// whole int range; those are taken in long double.
std::int64_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    constexpr std::int64_t exactLimit = std::int64_t{1} << 31;
    if (std::llabs(a) < exactLimit && std::llabs(b) < exactLimit) return a * b / c;
    return static_cast<std::int64_t>(std::trunc(static_cast<long double>(a) * b / c));
}

std::vector<Point> linePoints(const PatternElement& line, std::int32_t n) {
    const Point from = line.points[0];
    const Point to = line.points[1];
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    if (n == 0 || (dx == 0 && dy == 0)) {
        // No length to divide: every rung ends on the one point there is.
        points.assign(static_cast<std::size_t>(n) + 1, n == 0 ? from : to);
        return points;
    }
    // Step along the major axis (y when the extents are equal); the minor coordinate follows.
    const bool alongX = std::llabs(dx) > std::llabs(dy);
    const std::int64_t major = alongX ? dx : dy;
    const std::int64_t minor = alongX ? dy : dx;
    const std::int64_t majorStart = alongX ? from.x : from.y;
    const std::int64_t minorStart = alongX ? from.y : from.x;
    const double step = static_cast<double>(std::llabs(major)) / n;
    for (std::int32_t i = 0; i < n; ++i) {
        const auto offset = static_cast<std::int64_t>(std::trunc(step * i));
        const std::int64_t along = major > 0 ? offset : -offset;
        const std::int32_t a = saturateToInt32(static_cast<double>(majorStart + along));
        const std::int32_t b = saturateToInt32(static_cast<double>(minorStart + mulDiv(minor, along, major)));
        points.push_back(alongX ? Point{a, b} : Point{b, a});
    }
    points.push_back(to);
    return points;
}

// Equal lengths along start -> through -> end, the way a degenerate arc is drawn.
std::vector<Point> chordPoints(const PatternElement& arc, std::int32_t n) {
    const ArcPoints p = arcPointsOf(arc);
    const double first = std::hypot(p.x[1] - p.x[0], p.y[1] - p.y[0]);
    const double second = std::hypot(p.x[2] - p.x[1], p.y[2] - p.y[1]);
    const double total = first + second;
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    points.push_back(arc.points[0]);
    for (std::int32_t i = 1; i < n; ++i) {
        const double at = total * i / n;
        double x = p.x[2];
        double y = p.y[2];
        if (at <= first && first > 0.0) {
            x = p.x[0] + (p.x[1] - p.x[0]) * (at / first);
            y = p.y[0] + (p.y[1] - p.y[0]) * (at / first);
        } else if (second > 0.0) {
            x = p.x[1] + (p.x[2] - p.x[1]) * ((at - first) / second);
            y = p.y[1] + (p.y[2] - p.y[1]) * ((at - first) / second);
        }
        points.push_back({truncToInt(x), truncToInt(y)});
    }
    if (n > 0) points.push_back(arc.points[2]);
    return points;
}

std::vector<Point> arcPoints(const PatternElement& arc, std::int32_t n) {
    const ArcPoints p = arcPointsOf(arc);
    if (degenerateArc(p)) return chordPoints(arc, n);
    const Circle circle = circleThrough3(p.x, p.y);
    const Point s = arc.points[0];
    const Point t = arc.points[1];
    const Point e = arc.points[2];
    double turn = 1.0;
    orientationSign(p.x, p.y, turn);
    const double angle = turn * arcSweep(s.x, s.y, t.x, t.y, e.x, e.y) / n;
    const double c = std::cos(angle);
    const double sn = std::sin(angle);

    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    points.push_back(s);
    // The turning point stays unrounded, so the truncation of one point does not carry
    // into the next.
    double qx = p.x[0];
    double qy = p.y[0];
    for (std::int32_t i = 1; i <= n; ++i) {
        const double rx = qx - circle.cx;
        const double ry = qy - circle.cy;
        qx = rx * c - ry * sn + circle.cx;
        qy = rx * sn + ry * c + circle.cy;
        points.push_back({truncToInt(qx), truncToInt(qy)});
    }
    // The last turn lands on the end up to rounding; the end itself keeps the stitch path
    // joined to the boundary's own end point.
    if (n > 0) points.back() = e;
    return points;
}

} // namespace

bool isFillBoundary(const PatternElement& element) {
    return element.kind == ElementKind::Line || element.kind == ElementKind::Arc;
}

std::optional<std::int32_t> fillBoundaryCount(const PatternElement& boundary, double density) {
    if (!isFillBoundary(boundary)) return std::nullopt;
    if (isLine(boundary)) {
        const double dx = std::fabs(double(boundary.points[1].x) - boundary.points[0].x);
        const double dy = std::fabs(double(boundary.points[1].y) - boundary.points[0].y);
        if (dx == 0.0 && dy == 0.0) return std::int32_t{1};
        return countFor(std::max(dx, dy), density);
    }
    const ArcPoints p = arcPointsOf(boundary);
    if (degenerateArc(p)) {
        const double xExtent = max3(p.x[0], p.x[1], p.x[2]) - min3(p.x[0], p.x[1], p.x[2]);
        const double yExtent = max3(p.y[0], p.y[1], p.y[2]) - min3(p.y[0], p.y[1], p.y[2]);
        if (xExtent == 0.0 && yExtent == 0.0) return std::int32_t{1};
        return countFor(std::max(xExtent, yExtent), density);
    }
    const Circle circle = circleThrough3(p.x, p.y);
    const Point s = boundary.points[0];
    const Point t = boundary.points[1];
    const Point e = boundary.points[2];
    return countFor(circle.r * arcSweep(s.x, s.y, t.x, t.y, e.x, e.y), density);
}

std::vector<Point> fillBoundaryPoints(const PatternElement& boundary, std::int32_t n) {
    if (n < 0 || !isFillBoundary(boundary)) return {};
    return isLine(boundary) ? linePoints(boundary, n) : arcPoints(boundary, n);
}

std::array<std::int32_t, 6> fillBoundaryRecord(const PatternElement& boundary) {
    const Point s = boundary.points[0];
    if (isLine(boundary)) {
        const Point e = boundary.points[1];
        return {s.x, s.y, e.x, e.y, StraightBoundary, StraightBoundary};
    }
    const Point t = boundary.points[1];
    const Point e = boundary.points[2];
    return {s.x, s.y, t.x, t.y, e.x, e.y};
}

std::vector<FillStitch> fillStitches(ElementKind kind, const std::vector<Point>& a,
                                     const std::vector<Point>& b) {
    std::vector<FillStitch> stitches;
    if (a.empty() || a.size() != b.size()) return stitches;
    const std::size_t n = a.size() - 1;
    switch (kind) {
    case ElementKind::CloseStitch:
    case ElementKind::CloseTatami:
        stitches.reserve(2 * n + 1);
        for (std::size_t i = 0; i <= n; ++i) {
            stitches.push_back({a[i], b[i]});
            if (i < n) stitches.push_back({b[i], a[i + 1]});
        }
        break;
    case ElementKind::Tatami:
        stitches.reserve(2 * n + 1);
        for (std::size_t i = 0; i <= n; i += 2) {
            stitches.push_back({a[i], b[i]});
            if (i < n) {
                stitches.push_back({b[i], b[i + 1]});
                stitches.push_back({b[i + 1], a[i + 1]});
                if (i + 2 <= n) stitches.push_back({a[i + 1], a[i + 2]});
            }
        }
        break;
    default: break;
    }
    return stitches;
}

std::optional<std::size_t> firstOverlongStitch(const std::vector<FillStitch>& stitches, double mmPerUnit,
                                               double limitMm) {
    for (std::size_t i = 0; i < stitches.size(); ++i) {
        const FillStitch& s = stitches[i];
        const double length = std::hypot(double(s.to.x) - s.from.x, double(s.to.y) - s.from.y);
        if (length * mmPerUnit > limitMm) return i;
    }
    return std::nullopt;
}

} // namespace korva
