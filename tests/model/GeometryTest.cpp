#include "model/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace korva;

namespace {

constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();
constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

struct CircleCase {
    const char* name;
    double x[3];
    double y[3];
    double cx, cy, r;
};

void expectCircle(const CircleCase& c) {
    const double xs[3] = {c.x[0], c.x[1], c.x[2]};
    const double ys[3] = {c.y[0], c.y[1], c.y[2]};
    const Circle circle = circleThrough3(xs, ys);
    EXPECT_NEAR(circle.cx, c.cx, 1e-9);
    EXPECT_NEAR(circle.cy, c.cy, 1e-9);
    EXPECT_NEAR(circle.r, c.r, 1e-9);
    // The inputs belong to the caller (the view's click arrays).
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(xs[i], c.x[i]);
        EXPECT_EQ(ys[i], c.y[i]);
    }
}

} // namespace

// Every shared-coordinate rule and the general solution, on the two worked examples and on
// an off-centre circle (centre (13,-7), radius 25) whose lattice points let each rule be hit
// with no earlier rule matching. A sign slip in any single rule moves its centre.
TEST(CircleThrough3, EachRuleFindsTheCircle) {
    const CircleCase cases[] = {
        {"rule 1 worked example", {0, 0, 50}, {0, 100, 50}, 0, 50, 50},
        {"rule 4 worked example", {0, 100, 50}, {0, 0, 50}, 50, 0, 50},
        {"rule 1 x1=x2", {20, 20, -2}, {17, -31, 13}, 13, -7, 25},
        {"rule 2 x1=x3", {20, -2, 20}, {17, 13, -31}, 13, -7, 25},
        {"rule 3 x2=x3", {-2, 20, 20}, {13, 17, -31}, 13, -7, 25},
        {"rule 4 y1=y2", {37, -11, -2}, {0, 0, 13}, 13, -7, 25},
        {"rule 5 y1=y3", {37, -2, -11}, {0, 13, 0}, 13, -7, 25},
        {"rule 6 y2=y3", {-2, 37, -11}, {13, 0, 0}, 13, -7, 25},
        {"rule 7 general", {20, -2, -7}, {17, 13, -22}, 13, -7, 25},
    };
    for (const CircleCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectCircle(c);
    }
}

// With coincident points several rules match at once; the first in the order x1=x2, x1=x3,
// x2=x3, y1=y2, ... decides. Checking a y rule first would give the centre (0, 50) here.
TEST(CircleThrough3, FirstMatchingRuleWinsForCoincidentPoints) {
    const CircleCase cases[] = {
        {"P1 = P2 takes rule 1", {0, 0, 50}, {0, 0, 50}, 50, 0, 50},
        {"P1 = P3 takes rule 2", {0, 50, 0}, {0, 50, 0}, 50, 0, 50},
        {"P2 = P3 takes rule 3", {50, 0, 0}, {50, 0, 0}, 50, 0, 50},
    };
    for (const CircleCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectCircle(c);
    }
}

TEST(CircleThrough3, GeneralCentreIsEquidistantFromAllThreePoints) {
    const double cases[][6] = {
        {0, 0, 60, 80, 100, 10},
        {-1234, 567, 890, -4321, 3333, 2222},
        {1, 2, 3, 7, 11, 5},
        {-100000, -3, 7, 100000, 250000, -99999},
    };
    for (const auto& p : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << p[0] << "," << p[1] << ") (" << p[2] << "," << p[3] << ") ("
                                          << p[4] << "," << p[5] << ")");
        const double x[3] = {p[0], p[2], p[4]};
        const double y[3] = {p[1], p[3], p[5]};
        const Circle c = circleThrough3(x, y);
        ASSERT_TRUE(std::isfinite(c.cx) && std::isfinite(c.cy) && std::isfinite(c.r));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(std::hypot(x[i] - c.cx, y[i] - c.cy), c.r, 1e-9 * c.r) << "point " << i;
        }
    }
}

TEST(Collinear, CrossProductTest) {
    struct Case {
        double x1, y1, x2, y2, x3, y3;
        bool collinear;
    } const cases[] = {
        {0, 0, 50, 50, 100, 100, true},
        {0, 0, 150, 150, 100, 100, true},    // through point beyond the end
        {10, 10, 10, 10, 30, 5, true},       // coincident points count
        {3, 3, 3, 3, 3, 3, true},
        {0, 0, 50, 51, 100, 100, false},
        {IntMin, IntMin, 1, 1, IntMax, IntMax, true},
        {0, 0, 2147483646, 715827882, -2147483646, -715827882, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(collinear(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3), c.collinear)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " " << c.x3 << "," << c.y3;
    }
}

TEST(OrientationSign, NegatesOnTheNegativeSideOfTheDirectedLine) {
    struct Case {
        const char* name;
        double x[3];
        double y[3];
        double start;
        double expected;
    } const cases[] = {
        {"rightwards, P2 below in y", {0, 10, 5}, {0, 0, 5}, 1.0, 1.0},
        {"rightwards, P2 above in y", {0, 10, 5}, {0, 0, -5}, 1.0, -1.0},
        {"rightwards, P2 on the line", {0, 10, 5}, {0, 0, 0}, 1.0, 1.0},
        {"leftwards, P2 below in y", {10, 0, 5}, {0, 0, 5}, 1.0, -1.0},
        {"leftwards, P2 above in y", {10, 0, 5}, {0, 0, -5}, 1.0, 1.0},
        {"leftwards, P2 on the line", {10, 0, 5}, {0, 0, 0}, 1.0, -1.0},
        // The line's height is taken at X2, beyond P1 or behind P0.
        {"sloped, beyond P1 under the line", {0, 10, 20}, {0, 10, 25}, 1.0, 1.0},
        {"sloped, beyond P1 over the line", {0, 10, 20}, {0, 10, 15}, 1.0, -1.0},
        {"sloped, behind P0", {0, 10, -10}, {0, 10, -5}, 1.0, 1.0},
        {"vertical down, P2 right", {0, 0, 5}, {0, 10, 5}, 1.0, -1.0},
        {"vertical down, P2 left", {0, 0, -5}, {0, 10, 5}, 1.0, 1.0},
        {"vertical down, P2 on the line", {0, 0, 0}, {0, 10, 20}, 1.0, 1.0},
        {"vertical up, P2 left", {0, 0, -5}, {10, 0, 5}, 1.0, -1.0},
        {"vertical up, P2 right", {0, 0, 5}, {10, 0, 5}, 1.0, 1.0},
        {"incoming value is negated, not set", {0, 10, 5}, {0, 0, -5}, -1.0, 1.0},
        {"any magnitude", {0, 10, 5}, {0, 0, -5}, 2.5, -2.5},
    };
    for (const auto& c : cases) {
        double value = c.start;
        orientationSign(c.x, c.y, value);
        EXPECT_EQ(value, c.expected) << c.name;
    }
}

TEST(VectorAngle, IntegerVariantCoversEveryQuadrant) {
    struct Case {
        std::int32_t ax, ay, bx, by;
        double expected;
    } const cases[] = {
        {0, 0, 10, 0, 0.0},
        {0, 0, 0, 10, Pi / 2},
        {0, 0, -10, 0, Pi},
        {0, 0, 0, -10, 3 * Pi / 2},
        {0, 0, 10, 10, Pi / 4},
        {0, 0, -10, -10, 5 * Pi / 4},
        {0, 0, 10, -10, 7 * Pi / 4},
        {10, 20, 10, 10, 3 * Pi / 2},   // measured from A, not from the origin
        {5, 5, 5, 5, 0.0},              // no direction
        {IntMin, IntMin, IntMax, IntMax, Pi / 4},
        {IntMax, 0, IntMin, 0, Pi},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(vectorAngle(c.ax, c.ay, c.bx, c.by), c.expected, 1e-12)
            << "(" << c.ax << "," << c.ay << ")->(" << c.bx << "," << c.by << ")";
    }
}

// The view's variant reads points 1 and 2 of its click arrays; point 0 is the current point
// and must not take part.
TEST(VectorAngle, ViewVariantMeasuresPointOneToPointTwo) {
    struct Case {
        const char* name;
        double x[3];
        double y[3];
        double expected;
    } const cases[] = {
        {"straight down", {1e9, 0, 0}, {-1e9, 0, -10}, 3 * Pi / 2},
        {"leftwards", {0, 0.5, -0.5}, {0, 0.25, 0.25}, Pi},
        {"closer than 1e-6 along x", {0, 1, 1 + 5e-7}, {0, 2, 2}, 0.0},
        {"closer than 1e-6 downwards is 0, not 3pi/2", {0, 0, 0}, {0, 0, -5e-7}, 0.0},
        {"closer than 1e-6 diagonally", {0, 3, 3 + 3e-7}, {0, 4, 4 + 3e-7}, 0.0},
        {"just over 1e-6 downwards", {0, 0, 0}, {0, 0, -2e-6}, 3 * Pi / 2},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(vectorAngle(c.x, c.y), c.expected, 1e-9) << c.name;
    }
}

namespace {
struct ArcCase {
    const char* name;
    Point start, through, end;
    Box expected;
};

void expectBox(const Box& actual, const Box& expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.minX, expected.minX, tolerance);
    EXPECT_NEAR(actual.minY, expected.minY, tolerance);
    EXPECT_NEAR(actual.maxX, expected.maxX, tolerance);
    EXPECT_NEAR(actual.maxY, expected.maxY, tolerance);
}
} // namespace

TEST(ArcBounds, TrueExtentOfTheArc) {
    const ArcCase cases[] = {
        {"upper half circle", {100, 0}, {0, 100}, {-100, 0}, {-100, 0, 100, 100}},
        {"upper half circle, drawn the other way", {-100, 0}, {0, 100}, {100, 0}, {-100, 0, 100, 100}},
        {"lower half circle", {100, 0}, {0, -100}, {-100, 0}, {-100, -100, 100, 0}},
        {"right half circle crosses angle 0", {0, -100}, {100, 0}, {0, 100}, {0, -100, 100, 100}},
        {"short arc across angle 0", {60, -80}, {100, 0}, {60, 80}, {60, -80, 100, 80}},
        {"short arc across angle 0, reversed", {60, 80}, {100, 0}, {60, -80}, {60, -80, 100, 80}},
        {"long arc around the other way", {60, -80}, {-100, 0}, {60, 80}, {-100, -100, 60, 100}},
        {"no extreme inside the arc", {24, 7}, {20, 15}, {15, 20}, {15, 7, 24, 20}},
        // No stored point has y above 40, yet the arc reaches 50.
        {"bulge beyond the stored points", {0, 0}, {20, 40}, {100, 0}, {0, 0, 100, 50}},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectBox(arcBounds(c.start, c.through, c.end), c.expected);
    }
}

// The centre (-2.5, -2.5) is truncated toward zero to (-2, -2) before the circle's extreme
// points are placed; flooring would give (-3, -3) and exact maths (-2.5, -2.5).
TEST(ArcBounds, CentreIsTruncatedTowardZero) {
    const double r = std::sqrt(12.5);
    expectBox(arcBounds({0, 0}, {0, -5}, {-5, -5}), {-5, -2 - r, -2 + r, 0});
}

TEST(ArcBounds, CollinearPointsGiveTheBoxOfThePoints) {
    const ArcCase cases[] = {
        {"diagonal", {0, 0}, {50, 50}, {100, 100}, {0, 0, 100, 100}},
        {"through point beyond the end", {0, 0}, {150, 150}, {100, 100}, {0, 0, 150, 150}},
        {"horizontal", {0, 5}, {10, 5}, {-20, 5}, {-20, 5, 10, 5}},
        {"start and through coincide", {10, 10}, {10, 10}, {30, 5}, {10, 5, 30, 10}},
        {"all three coincide", {7, -7}, {7, -7}, {7, -7}, {7, -7, 7, -7}},
        {"int32 extremes", {IntMin, IntMin}, {1, 1}, {IntMax, IntMax}, {IntMin, IntMin, IntMax, IntMax}},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectBox(arcBounds(c.start, c.through, c.end), c.expected, 0.0);
    }
}

// The curve-element overload reads start, through and end from points[0..2], for every curve kind.
TEST(ArcBounds, CurveElementUsesItsThreePointsInOrder) {
    for (ElementKind kind : {ElementKind::Arc, ElementKind::Arch, ElementKind::WLine, ElementKind::SCurve,
                             ElementKind::WCurve, ElementKind::SLine}) {
        SCOPED_TRACE(std::string(kindName(kind)));
        const PatternElement arc = PatternElement::curve(kind, {0, 0}, {20, 40}, {100, 0}, 0);
        expectBox(arcBounds(arc), {0, 0, 100, 50});
    }
}

// Points at the edge of the coordinate range must still give a finite box that holds them
// (within the one unit the truncated centre may shift the extremes).
TEST(ArcBounds, ExtremeCoordinatesStayFinite) {
    const ArcCase cases[] = {
        {"wide half circle", {IntMin, 0}, {0, IntMax}, {IntMax, 0}, {}},
        {"corner to corner", {IntMin, IntMin}, {IntMax, IntMin}, {IntMax, IntMax}, {}},
        {"almost straight", {0, 0}, {1000000, 1000001}, {2000000, 2000000}, {}},
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Box box = arcBounds(c.start, c.through, c.end);
        ASSERT_TRUE(std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(box.maxX) &&
                    std::isfinite(box.maxY));
        for (Point p : {c.start, c.through, c.end}) {
            EXPECT_LE(box.minX, p.x + 1.0);
            EXPECT_GE(box.maxX, p.x - 1.0);
            EXPECT_LE(box.minY, p.y + 1.0);
            EXPECT_GE(box.maxY, p.y - 1.0);
        }
    }
}

TEST(ArcSweep, SmallOrLargeArcByTheSideOfTheThroughPoint) {
    const double chord160 = 2 * std::asin(0.8); // chord 160 on a circle of radius 100
    struct Case {
        const char* name;
        std::int32_t x1, y1, x2, y2, x3, y3;
        double expected;
    } const cases[] = {
        {"upper half circle", 100, 0, 0, 100, -100, 0, Pi},
        {"lower half circle", 100, 0, 0, -100, -100, 0, Pi},
        {"half circle on a diameter", 0, 0, 20, 40, 100, 0, Pi},
        {"horizontal chord, through point on the short side", -80, 60, 0, 100, 80, 60, chord160},
        {"horizontal chord, through point on the centre's side", -80, 60, 0, -100, 80, 60, 2 * Pi - chord160},
        {"horizontal chord, through point low and right", -80, 60, 60, -80, 80, 60, 2 * Pi - chord160},
        {"vertical chord right of the centre, short", 60, -80, 100, 0, 60, 80, chord160},
        {"vertical chord right of the centre, long", 60, -80, -100, 0, 60, 80, 2 * Pi - chord160},
        {"vertical chord left of the centre, short", -60, -80, -100, 0, -60, 80, chord160},
        {"vertical chord left of the centre, long", -60, -80, 100, 0, -60, 80, 2 * Pi - chord160},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(arcSweep(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3), c.expected, 1e-9) << c.name;
    }
}

TEST(Rounding, HalfDownAgainstTruncation) {
    struct Case {
        double x;
        std::int32_t halfDown;
        std::int32_t truncated;
    } const cases[] = {
        {2.5, 2, 2},     {-2.5, -3, -2},  {2.4, 2, 2},     {2.6, 3, 2},   {-2.4, -2, -2},
        {-2.6, -3, -2},  {0.5, 0, 0},     {-0.5, -1, 0},   {-0.4, 0, 0},  {0.9999, 1, 0},
        {-0.9999, -1, 0}, {7.0, 7, 7},    {-7.0, -7, -7},  {1e-12, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roundHalfDown(c.x), c.halfDown) << c.x;
        EXPECT_EQ(truncToInt(c.x), c.truncated) << c.x;
    }
}

TEST(Rounding, HugeAndNaNValuesSaturate) {
    struct Case {
        double x;
        std::int32_t saturated;
        std::int32_t halfDown;
        std::int32_t truncated;
    } const cases[] = {
        {1e300, IntMax, IntMax, IntMax},
        {-1e300, IntMin, IntMin, IntMin},
        {Inf, IntMax, IntMax, IntMax},
        {-Inf, IntMin, IntMin, IntMin},
        {NaN, 0, 0, 0},
        {3e9, IntMax, IntMax, IntMax},
        {-3e9, IntMin, IntMin, IntMin},
        {2147483647.0, IntMax, IntMax, IntMax},
        {2147483646.7, 2147483646, IntMax, 2147483646},
        {2147483647.4, IntMax, IntMax, IntMax},
        {-2147483648.0, IntMin, IntMin, IntMin},
        {-2147483648.4, IntMin, IntMin, IntMin},
        {-2147483647.5, -2147483647, IntMin, -2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(saturateToInt32(c.x), c.saturated) << c.x;
        EXPECT_EQ(roundHalfDown(c.x), c.halfDown) << c.x;
        EXPECT_EQ(truncToInt(c.x), c.truncated) << c.x;
    }
}

TEST(Rounding, SaturatingAddClampsInsteadOfWrapping) {
    struct Case {
        std::int32_t a, b, sum;
    } const cases[] = {
        {IntMax, 1, IntMax}, {IntMin, -1, IntMin}, {IntMax, IntMax, IntMax},
        {IntMax, IntMin, -1}, {5, -7, -2},
    };
    for (const Case& c : cases) EXPECT_EQ(saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

// A nearly straight arc has a centre far outside the int32 range. The centre is truncated
// toward zero, but clamping it to int32 moves it by orders of magnitude and puts the circle's
// top at y ~ 5e11 for an arc that never leaves 0 <= y <= 1.
TEST(ArcBounds, FarCentreOfANearlyStraightArcIsNotClamped) {
    expectBox(arcBounds({0, 0}, {1000000, 1}, {2000000, 0}), {0, 0, 2000000, 1}, 1.0);
    expectBox(arcBounds({0, 0}, {1000000, -1}, {2000000, 0}), {0, -1, 2000000, 0}, 1.0);
}

// The arc is the larger one exactly when the through point and the centre lie on the same
// side of the chord, wherever the points sit relative to the end point.
TEST(ArcSweep, SideOfTheChordDecidesForOrdinaryArcs) {
    const struct {
        Point s, t, e;
        double sweep;
    } cases[] = {
        // quarter-ish arc on the circle of radius 100 about the origin, 0 to 53.13 degrees
        {{100, 0}, {80, 60}, {60, 80}, std::atan2(80.0, 60.0)},
        // the same chord, through point on the far side of the circle: the larger arc
        {{100, 0}, {-100, 0}, {60, 80}, 2 * Pi - std::atan2(80.0, 60.0)},
        {{60, 80}, {80, 60}, {100, 0}, std::atan2(80.0, 60.0)},
        {{0, 100}, {-60, 80}, {-80, 60}, std::atan2(80.0, 60.0)},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(arcSweep(c.s.x, c.s.y, c.t.x, c.t.y, c.e.x, c.e.y), c.sweep, 1e-9)
            << c.s.x << "," << c.s.y << " " << c.t.x << "," << c.t.y << " " << c.e.x << "," << c.e.y;
    }
}

// Unsaturated, halves step away from zero; a value just under a half stays, even where adding
// 0.5 would round it up.
TEST(RoundHalfAway, HalvesGoAwayFromZeroAndLargeValuesStayWhole) {
    const struct {
        double value;
        double expected;
    } cases[] = {
        {2.5, 3.0}, {-2.5, -3.0}, {2.4999, 2.0}, {-2.4, -2.0}, {0.49999999999999994, 0.0}, {-0.5, -1.0},
        {1e12 + 0.5, 1e12 + 1.0}, {-5e9, -5e9}, {0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfAway(c.value), c.expected);
    }
    EXPECT_EQ(roundHalfAwayFromZero(1e12 + 0.5), IntMax);
    EXPECT_TRUE(std::isnan(roundHalfAway(std::nan(""))));
}

// The part inside the box as parameters along the segment; edges belong to the box.
TEST(ClipSegmentToBox, KeepsThePartInsideTheBox) {
    const Box box{0.0, 0.0, 10.0, 10.0};
    const struct {
        const char* name;
        double x0, y0, dx, dy;
        bool inside;
        double t0, t1;
    } cases[] = {
        {"wholly inside", 1, 1, 8, 8, true, 0.0, 1.0},
        {"crossing from left to right", -10, 5, 30, 0, true, 1.0 / 3.0, 2.0 / 3.0},
        {"diagonal through two corners", -5, -5, 20, 20, true, 0.25, 0.75},
        {"ending on the edge", 5, 5, 5, 0, true, 0.0, 1.0},
        {"along the top edge", -5, 0, 20, 0, true, 0.25, 0.75},
        {"parallel above", -5, -1, 20, 0, false, 0, 0},
        {"stopping short", -5, 5, 4, 0, false, 0, 0},
        {"past a corner", 9, -2, 4, 4, false, 0, 0},
        {"a point inside", 3, 3, 0, 0, true, 0.0, 1.0},
        {"a point outside", 30, 3, 0, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        double t0 = -1.0;
        double t1 = -1.0;
        ASSERT_EQ(clipSegmentToBox(c.x0, c.y0, c.dx, c.dy, box, t0, t1), c.inside);
        if (!c.inside) continue;
        EXPECT_DOUBLE_EQ(t0, c.t0);
        EXPECT_DOUBLE_EQ(t1, c.t1);
    }
}
