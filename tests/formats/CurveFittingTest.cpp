// Curves into arcs and lines: within the tolerance everywhere, few pieces for smooth
// curves, pieces that meet exactly, bounded work on curves that never fit.

#include "formats/CurveFitting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using namespace korva;

namespace {

constexpr double Pi = 3.14159265358979323846;

double distanceToPiece(const CurvePiece& piece, Vec2 p) {
    if (piece.arc) {
        if (const std::optional<CircularArc> arc = arcThrough(piece.start, piece.through, piece.end)) {
            return std::fabs(std::hypot(p.x - arc->centre.x, p.y - arc->centre.y) - arc->radius);
        }
    }
    const Vec2 d = piece.end - piece.start;
    const double length2 = d.x * d.x + d.y * d.y;
    const double t = length2 > 0 ? std::clamp(((p.x - piece.start.x) * d.x + (p.y - piece.start.y) * d.y) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (piece.start.x + t * d.x), p.y - (piece.start.y + t * d.y));
}

// The largest distance from points of the curve to the nearest piece.
double worstDistance(const CurveFunction& curve, double t0, double t1, const std::vector<CurvePiece>& pieces) {
    double worst = 0.0;
    for (int k = 0; k <= 2000; ++k) {
        const Vec2 p = curve(t0 + (t1 - t0) * k / 2000.0);
        double best = std::numeric_limits<double>::infinity();
        for (const CurvePiece& piece : pieces) best = std::min(best, distanceToPiece(piece, p));
        worst = std::max(worst, best);
    }
    return worst;
}

} // namespace

TEST(CurveFitting, CurvesStayWithinTheToleranceInAFewPieces) {
    struct Case {
        const char* name;
        CurveFunction curve;
        double t0, t1;
        int minimumPieces;
        std::size_t mostPieces;
    };
    const Case cases[] = {
        {"circle of radius 1000", [](double t) { return Vec2{1000 * std::cos(t), 1000 * std::sin(t)}; }, 0, 2 * Pi, 2, 2},
        {"ellipse 100 by 40", [](double t) { return Vec2{100 * std::cos(t), 40 * std::sin(t)}; }, 0, 2 * Pi, 4, 24},
        {"ellipse 1000 by 10", [](double t) { return Vec2{1000 * std::cos(t), 10 * std::sin(t)}; }, 0, 2 * Pi, 4, 48},
        {"cubic with an inflection",
         [](double t) { return cubicBezier({0, 0}, {100, 150}, {200, -150}, {300, 0}, t); }, 0, 1, 1, 12},
        {"cubic with a cusp", [](double t) { return cubicBezier({0, 0}, {200, 100}, {-100, 100}, {100, 0}, t); }, 0, 1, 1, 40},
        {"straight cubic", [](double t) { return cubicBezier({0, 0}, {10, 10}, {20, 20}, {30, 30}, t); }, 0, 1, 1, 1},
    };
    const double tolerance = 0.25;
    for (const Case& c : cases) {
        std::vector<CurvePiece> pieces;
        ASSERT_TRUE(fitCurve(c.curve, c.t0, c.t1, tolerance, pieces, c.minimumPieces)) << c.name;
        EXPECT_GE(pieces.size(), static_cast<std::size_t>(c.minimumPieces)) << c.name;
        EXPECT_LE(pieces.size(), c.mostPieces) << c.name;
        EXPECT_LE(worstDistance(c.curve, c.t0, c.t1, pieces), tolerance) << c.name;
        // The pieces run from the curve's start to its end and meet exactly.
        const Vec2 start = c.curve(c.t0);
        EXPECT_EQ(pieces.front().start.x, start.x) << c.name;
        EXPECT_EQ(pieces.front().start.y, start.y) << c.name;
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            EXPECT_EQ(pieces[i].start.x, pieces[i - 1].end.x) << c.name << " " << i;
            EXPECT_EQ(pieces[i].start.y, pieces[i - 1].end.y) << c.name << " " << i;
        }
    }
}

TEST(CurveFitting, WorkIsBoundedAndNonFinitePointsRefuse) {
    std::vector<CurvePiece> pieces;
    // A curve that no arc follows at this tolerance: the halvings stop, and so does the work.
    const CurveFunction noise = [](double t) { return Vec2{t * 1e6, std::sin(t * 1e9) * 1e3}; };
    ASSERT_TRUE(fitCurve(noise, 0, 1, 1e-6, pieces, 1));
    EXPECT_LE(pieces.size(), std::size_t{4} << MaxDepth);

    pieces = {CurvePiece{}};
    const CurveFunction broken = [](double t) { return Vec2{t > 0.5 ? std::nan("") : t, 0}; };
    EXPECT_FALSE(fitCurve(broken, 0, 1, 0.1, pieces, 1));
    EXPECT_EQ(pieces.size(), 1U); // nothing of the broken curve was left behind
}

TEST(CurveFitting, SplinesAndCurvesThroughPoints) {
    // A rational quadratic B-spline with weights 1, 1/sqrt(2), 1 is an exact quarter circle.
    Nurbs quarter;
    ASSERT_TRUE(quarter.set(2, {{100, 0}, {100, 100}, {0, 100}}, {0, 0, 0, 1, 1, 1}, {1, std::sqrt(0.5), 1}));
    for (int k = 0; k <= 10; ++k) {
        const Vec2 p = quarter.at(k / 10.0);
        EXPECT_NEAR(std::hypot(p.x, p.y), 100.0, 1e-9) << k;
    }
    std::vector<CurvePiece> pieces;
    ASSERT_TRUE(fitCurve([&](double t) { return quarter.at(t); }, 0, 1, 0.01, pieces, 1));
    EXPECT_EQ(pieces.size(), 1U);
    EXPECT_TRUE(pieces[0].arc);

    // Data that describe no spline are refused.
    Nurbs bad;
    EXPECT_FALSE(bad.set(3, {{0, 0}, {1, 1}}, {0, 0, 0, 0, 1, 1}, {}));          // too few points
    EXPECT_FALSE(bad.set(1, {{0, 0}, {1, 1}}, {0, 1, 0.5, 1}, {}));              // knots go back
    EXPECT_FALSE(bad.set(1, {{0, 0}, {1, 1}}, {0, 0, 1, 1}, {1, -1}));           // negative weight
    EXPECT_FALSE(bad.set(1, {{0, 0}, {1, 1}}, {0, 0, 0, 0}, {}));                // no parameter range

    // A uniform cubic spline breaks at its inner knots.
    Nurbs cubic;
    ASSERT_TRUE(cubic.set(3, {{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}}, {0, 0, 0, 0, 1, 2, 2, 2, 2}, {}));
    EXPECT_EQ(cubic.breakpoints(), (std::vector<double>{0, 1, 2}));

    // The curve through fit points passes through every one of them.
    std::vector<std::array<Vec2, 4>> spans;
    const std::vector<Vec2> points = {{0, 0}, {10, 20}, {30, 20}, {40, 0}};
    curveThroughPoints(points, false, spans);
    ASSERT_EQ(spans.size(), 3U);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(spans[i][0].x, points[i].x);
        EXPECT_EQ(spans[i][3].y, points[i + 1].y);
    }
    spans.clear();
    curveThroughPoints(points, true, spans);
    EXPECT_EQ(spans.size(), 4U);
}
