/*
 * Plane geometry for three-point arcs: the circle through the points, which side of a chord a
 * point lies on, direction angles, an arc's true bounding box and swept angle, and Liang-Barsky
 * segment clipping. arcBounds and arcSweep build on circleThrough3, and arcBounds also uses
 * collinear and orientationSign. No state is kept between calls.
 */
#include "model/Geometry.h"

#include <algorithm>

namespace korva {

Circle circleThrough3(const double x[3], const double y[3]) {
    const double x1 = x[0], x2 = x[1], x3 = x[2];
    const double y1 = y[0], y2 = y[1], y3 = y[2];
    double cx = 0.0;
    double cy = 0.0;
    // A shared x makes the bisector of those two points horizontal, which fixes cy; cx then
    // follows from equal distances to the third point. For (0,0), (0,2), (2,0): cy = 1, cx = -4 /
    // -4 = 1, r = sqrt(2).
    if (x1 == x2) {
        cy = (y1 + y2) / 2;
        cx = (x1 * x1 - x3 * x3 + y1 * y1 - y3 * y3 + 2 * cy * (y3 - y1)) / (2 * (x1 - x3));
    } else if (x1 == x3) {
        cy = (y1 + y3) / 2;
        cx = (x1 * x1 - x2 * x2 + y1 * y1 - y2 * y2 + 2 * cy * (y2 - y1)) / (2 * (x1 - x2));
    } else if (x2 == x3) {
        cy = (y2 + y3) / 2;
        cx = (x2 * x2 - x1 * x1 + y2 * y2 - y1 * y1 + 2 * cy * (y1 - y2)) / (2 * (x2 - x1));
    } else if (y1 == y2) {
        cx = (x1 + x2) / 2;
        cy = (y1 * y1 - y3 * y3 + x1 * x1 - x3 * x3 + 2 * cx * (x3 - x1)) / (2 * (y1 - y3));
    } else if (y1 == y3) {
        cx = (x1 + x3) / 2;
        cy = (y1 * y1 - y2 * y2 + x1 * x1 - x2 * x2 + 2 * cx * (x2 - x1)) / (2 * (y1 - y2));
    } else if (y2 == y3) {
        cx = (x2 + x3) / 2;
        cy = (y2 * y2 - y1 * y1 + x2 * x2 - x1 * x1 + 2 * cx * (x1 - x2)) / (2 * (y2 - y1));
    } else {
        const double f = y1 * y1 - y2 * y2 + x1 * x1 - x2 * x2;
        // With no shared coordinate, both bisector equations are solved for cy by Cramer's rule.
        // cx then comes back from the first equation, whose divisor is non-zero because x1 != x2
        // in this branch.
        cy = (f * (2 * x2 - 2 * x3) - (2 * x1 - 2 * x2) * (y2 * y2 - y3 * y3 + x2 * x2 - x3 * x3)) /
             ((2 * x2 - 2 * x3) * (2 * y1 - 2 * y2) - (2 * x1 - 2 * x2) * (2 * y2 - 2 * y3));
        cx = (f - (2 * y1 - 2 * y2) * cy) / (2 * x1 - 2 * x2);
    }
    const double r = std::sqrt((x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy));
    return {cx, cy, r};
}

bool collinear(double x1, double y1, double x2, double y2, double x3, double y3) {
    // Exact cross-product test with no tolerance; coincident points make both sides zero.
    return (x3 - x1) * (y2 - y3) == (x2 - x3) * (y3 - y1);
}

void orientationSign(const double x[3], const double y[3], double& value) {
    const double x0 = x[0], x1 = x[1], x2 = x[2];
    const double y0 = y[0], y1 = y[1], y2 = y[2];
    // For a non-vertical P0->P1, v is that line's height at x2. For (0,0), (1,0), (2,-1), v = 0 >
    // -1 with x rising, so the value flips.
    if (x1 > x0 || x1 < x0) {
        const double v = y1 + (y1 - y0) / (x1 - x0) * (x2 - x1);
        if (x1 > x0 ? v > y2 : v <= y2) value = -value;
        return;
    }
    if ((x2 > x1 && y1 > y0) || (x2 < x1 && y0 > y1)) value = -value;
}

namespace {
double angleOf(double dx, double dy) {
    const double d = std::sqrt(dx * dx + dy * dy);
    if (!(d >= 1e-6)) return 0.0;
    // Rounding can push the cosine a hair outside [-1, 1]; acos would give NaN there.
    const double c = std::clamp(dx / d, -1.0, 1.0);
    return dy / d >= 0 ? std::acos(c) : 2 * Pi - std::acos(c);
}
} // namespace

double vectorAngle(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by) {
    return angleOf(static_cast<double>(bx) - ax, static_cast<double>(by) - ay);
}

double vectorAngle(const double x[3], const double y[3]) { return angleOf(x[2] - x[1], y[2] - y[1]); }

Box arcBounds(Point s, Point t, Point e) {
    // The order is start, end, through, so orientationSign asks which side of the chord start->end
    // the through point lies on.
    const double x[3] = {double(s.x), double(e.x), double(t.x)};
    const double y[3] = {double(s.y), double(e.y), double(t.y)};
    if (collinear(s.x, s.y, t.x, t.y, e.x, e.y)) {
        return {min3(s.x, t.x, e.x), min3(s.y, t.y, e.y), max3(s.x, t.x, e.x), max3(s.y, t.y, e.y)};
    }
    const Circle circle = circleThrough3(x, y);
    // Truncated toward zero but kept in double: a nearly straight arc has its centre far
    // outside the int32 range, and clamping it there would give a wildly wrong box.
    const double cxi = std::trunc(circle.cx);
    const double cyi = std::trunc(circle.cy);
    const double r = circle.r;
    double turn = 1.0;
    orientationSign(x, y, turn);
    const Point a = turn < 0 ? s : e;
    const Point b = turn < 0 ? e : s;

    // The box starts from the two ends: a is the end the arc leaves by increasing angle, and b is
    // the one it arrives at. The axis extremes the arc sweeps past then widen it.
    Box box{std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
    auto widen = [&](double px, double py) {
        box.minX = std::fmin(box.minX, px);
        box.maxX = std::fmax(box.maxX, px);
        box.minY = std::fmin(box.minY, py);
        box.maxY = std::fmax(box.maxY, py);
    };
    auto widenAt = [&](int quarter) {
        switch (quarter) {
        case 0: widen(cxi + r, cyi); break;
        case 1: widen(cxi, cyi + r); break;
        case 2: widen(cxi - r, cyi); break;
        default: widen(cxi, cyi - r); break;
        }
    };
    const double alphaA = angleOf(a.x - cxi, a.y - cyi);
    const double alphaB = angleOf(b.x - cxi, b.y - cyi);
    // Without wrap, the arc covers the angles strictly between alphaA and alphaB; when it wraps
    // past 0, quarter 0 always counts. For s (1,0), t (0,1), e (-1,0): centre (0,0), r 1, turn -1,
    // alphaA 0 and alphaB pi. Only quarter 1 fits, which gives box (-1,0)-(1,1).
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double theta = quarter * Pi / 2;
        if (alphaA < alphaB) {
            if (alphaA < theta && theta < alphaB) widenAt(quarter);
        } else if (quarter == 0 || theta <= alphaB || theta >= alphaA) {
            widenAt(quarter);
        }
    }
    return box;
}

Box arcBounds(const PatternElement& curve) { return arcBounds(curve.points[0], curve.points[1], curve.points[2]); }

double arcSweep(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                std::int32_t y3) {
    const double x[3] = {double(x1), double(x2), double(x3)};
    const double y[3] = {double(y1), double(y2), double(y3)};
    const Circle c = circleThrough3(x, y);
    const double chord = std::hypot(x[2] - x[0], y[2] - y[0]);
    // This is the chord's central angle, at most pi; the clamp keeps asin defined when rounding
    // makes chord/2 exceed r.
    const double theta = 2 * std::asin(std::clamp(chord * 0.5 / c.r, -1.0, 1.0));
    // The arc is the larger one when the through point and the centre lie on the same side
    // of the chord. A comparison of slopes taken from the end point, as once used here,
    // picks the wrong side whenever the two lie on different x-sides of the end point.
    const double chordX = x[2] - x[0];
    const double chordY = y[2] - y[0];
    const double throughSide = chordX * (y[1] - y[0]) - chordY * (x[1] - x[0]);
    const double centreSide = chordX * (c.cy - y[0]) - chordY * (c.cx - x[0]);
    // A centre on the chord counts as not larger, so a semicircle gives theta = pi.
    const bool larger = (throughSide > 0 && centreSide > 0) || (throughSide < 0 && centreSide < 0);
    return larger ? 2 * Pi - theta : theta;
}

namespace {

// Narrows [t0, t1] to the part of the segment on the inner side of one edge, p * t <= q.
bool keepInside(double p, double q, double& t0, double& t1) {
    if (p == 0.0) return q >= 0.0;
    const double t = q / p;
    // A negative p means the segment enters across this edge, so t may only raise t0. A positive p
    // means it leaves, so t may only lower t1.
    if (p < 0.0) {
        if (t > t1) return false;
        if (t > t0) t0 = t;
    } else {
        if (t < t0) return false;
        if (t < t1) t1 = t;
    }
    return true;
}

} // namespace

bool clipSegmentToBox(double x0, double y0, double dx, double dy, const Box& box, double& t0, double& t1) {
    t0 = 0.0;
    t1 = 1.0;
    // The && stops at the first rejecting edge, so on false t0 and t1 are not a range to use. From
    // (-5,0) with dx 10 and dy 0 into box (0,0)-(2,2), the result is t0 0.5 and t1 0.7.
    return keepInside(-dx, x0 - box.minX, t0, t1) && keepInside(dx, box.maxX - x0, t0, t1) &&
           keepInside(-dy, y0 - box.minY, t0, t1) && keepInside(dy, box.maxY - y0, t0, t1) && t0 <= t1;
}

} // namespace korva
