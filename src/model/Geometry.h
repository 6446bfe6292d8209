#pragma once
// Plane geometry of three-point arcs and the rounding rules shared by the model, the file
// formats and the view. Pure functions; no state.

#include "model/PatternElement.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace korva {

inline constexpr double Pi = 3.14159265358979323846;

struct Circle {
    double cx = 0.0;
    double cy = 0.0;
    double r = 0.0;
};

struct Box {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    friend bool operator==(const Box&, const Box&) = default;
};

// Centre and radius of the circle through three points, with the shared-coordinate rules
// applied first. Collinear points have no circle: the result is then not finite, and
// callers test `collinear` before relying on it.
Circle circleThrough3(const double x[3], const double y[3]);

// The arc-drawing code's collinearity test (coincident points count as collinear).
bool collinear(double x1, double y1, double x2, double y2, double x3, double y3);

// Negates `value` when P2 lies on the negative side of P0->P1.
void orientationSign(const double x[3], const double y[3], double& value);

// Direction of A->B in radians, in [0, 2*pi); 0 for points closer than 1e-6.
double vectorAngle(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by);
// The view's variant: measures from point 1 to point 2 of its click arrays.
double vectorAngle(const double x[3], const double y[3]);

// True extent of the arc start -> through -> end (the box of the points when collinear).
Box arcBounds(Point start, Point through, Point end);
Box arcBounds(const PatternElement& curve);

// Swept angle of the arc from start through the through point to the end, in (0, 2*pi).
double arcSweep(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                std::int32_t y3);

inline double min3(double a, double b, double c) { return std::fmin(std::fmin(a, b), c); }
inline double max3(double a, double b, double c) { return std::fmax(std::fmax(a, b), c); }

// A double clamped into the int32 range (NaN becomes 0): every conversion of computed
// coordinates goes through here, so no geometry can overflow an integer.
inline std::int32_t saturateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Nearest integer with halves toward minus infinity: ceil(x - 0.5). The file readers use it.
inline std::int32_t roundHalfDown(double x) { return saturateToInt32(std::ceil(x - 0.5)); }

// Nearest whole number with halves away from zero (2.5 -> 3, -2.5 -> -3, -2.4 -> -2), as a
// double and without saturation, so that a value past the coordinate range stays apart from
// one at its edge. Truncates, then steps one further when the dropped fraction is a half or
// more: the subtraction is exact, where adding 0.5 first would round 0.49999999999999994 up.
inline double roundHalfAway(double value) {
    double whole = std::trunc(value);
    const double dropped = value - whole;
    if (dropped >= 0.5)
        whole += 1.0;
    else if (dropped <= -0.5)
        whole -= 1.0;
    return whole;
}

// The same as a coordinate, saturated to the int32 range (NaN gives 0): the model-to-view
// mapping in both directions and the grid positions round this way.
inline std::int32_t roundHalfAwayFromZero(double value) { return saturateToInt32(roundHalfAway(value)); }

// Truncation toward zero: every other conversion of a model double to a coordinate.
inline std::int32_t truncToInt(double x) { return saturateToInt32(std::trunc(x)); }

// The part of the segment from (x0, y0) to (x0 + dx, y0 + dy) inside the box, edges included,
// as the parameter range [t0, t1] within [0, 1] (Liang-Barsky); false when none of it is inside.
// The painter, the line rasterizer and the Qt device context all cut lines with it.
bool clipSegmentToBox(double x0, double y0, double dx, double dy, const Box& box, double& t0, double& t1);

// a + b clamped to the int32 range.
inline std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    return saturateToInt32(static_cast<double>(a) + static_cast<double>(b));
}

} // namespace korva
