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

    // The curve through fit points passes through every one of them and, with end tangents,
    // is the curve CAD programs draw (values from a current DXF library's interpolation).
    const std::vector<Vec2> points = {{0, 0}, {30, 40}, {70, 10}, {100, 60}, {140, 20}};
    Nurbs through;
    ASSERT_TRUE(interpolatingSpline(points, std::array<Vec2, 2>{Vec2{1, 1}, Vec2{1, -1}}, through));
    const struct {
        double t;
        Vec2 p;
    } drawnByCad[] = {{0.1, {13.099149, 20.974741}}, {0.25, {32.696637, 39.377478}}, {0.4, {59.347963, 15.214862}},
                      {0.5, {74.724524, 12.362234}}, {0.6, {85.697456, 33.275504}},  {0.75, {101.665398, 60.468995}},
                      {0.9, {124.117924, 40.087081}}};
    for (const auto& expected : drawnByCad) {
        const Vec2 p = through.at(expected.t);
        EXPECT_NEAR(p.x, expected.p.x, 1e-5) << expected.t;
        EXPECT_NEAR(p.y, expected.p.y, 1e-5) << expected.t;
    }
    // Without tangents, through every point at its chord-length parameter; repeated points
    // count once; fewer than two distinct points give no curve.
    Nurbs plain;
    ASSERT_TRUE(interpolatingSpline({{0, 0}, {30, 40}, {30, 40}, {70, 10}, {100, 60}, {140, 20}}, std::nullopt, plain));
    const double chords[] = {0, 50, 100, 158.309518948453, 214.8780614433768};
    for (std::size_t k = 0; k < points.size(); ++k) {
        const Vec2 p = plain.at(chords[k] / chords[4]);
        EXPECT_NEAR(p.x, points[k].x, 1e-9) << k;
        EXPECT_NEAR(p.y, points[k].y, 1e-9) << k;
    }
    Nurbs none;
    EXPECT_FALSE(interpolatingSpline({{5, 5}, {5, 5}}, std::nullopt, none));
    EXPECT_FALSE(interpolatingSpline({{0, 0}, {5, 5}}, std::array<Vec2, 2>{Vec2{0, 0}, Vec2{1, 0}}, none));
    // Two points make the straight line between them.
    Nurbs two;
    ASSERT_TRUE(interpolatingSpline({{0, 0}, {10, 20}}, std::nullopt, two));
    EXPECT_NEAR(two.at(0.5).x, 5.0, 1e-12);
    EXPECT_NEAR(two.at(0.5).y, 10.0, 1e-12);
}

namespace {

Vec2 onGrid(Vec2 p) { return {std::ceil(p.x - 0.5), std::ceil(p.y - 0.5)}; }

// The pieces as the import draws them: points on the grid; an arc that closes there becomes
// two lines, one that is straight there a line.
std::vector<CurvePiece> drawn(const std::vector<CurvePiece>& pieces) {
    std::vector<CurvePiece> out;
    for (const CurvePiece& p : pieces) {
        const Vec2 s = onGrid(p.start), m = onGrid(p.through), e = onGrid(p.end);
        if (!p.arc) {
            out.push_back({false, s, s, e});
        } else if (s.x == e.x && s.y == e.y) {
            out.push_back({false, s, s, m});
            out.push_back({false, m, m, e});
        } else if ((m.x - s.x) * (e.y - s.y) == (m.y - s.y) * (e.x - s.x)) {
            out.push_back({false, s, s, e});
        } else {
            out.push_back({true, s, m, e});
        }
    }
    return out;
}

// Points along a piece, its arc swept from start through the through point to the end.
std::vector<Vec2> alongPiece(const CurvePiece& piece, int count) {
    std::vector<Vec2> out;
    const std::optional<CircularArc> arc = piece.arc ? arcThrough(piece.start, piece.through, piece.end) : std::nullopt;
    for (int k = 0; k <= count; ++k) {
        const double f = static_cast<double>(k) / count;
        if (arc) {
            const double a = arc->startAngle + (arc->positive ? 1.0 : -1.0) * arc->sweep * f;
            out.push_back({arc->centre.x + arc->radius * std::cos(a), arc->centre.y + arc->radius * std::sin(a)});
        } else {
            out.push_back(piece.start + f * (piece.end - piece.start));
        }
    }
    return out;
}

double distanceToPolyline(Vec2 p, const std::vector<Vec2>& line) {
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Vec2 d = line[i] - line[i - 1];
        const double length2 = d.x * d.x + d.y * d.y;
        const double t = length2 > 0 ? std::clamp(((p.x - line[i - 1].x) * d.x + (p.y - line[i - 1].y) * d.y) / length2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(p.x - (line[i - 1].x + t * d.x), p.y - (line[i - 1].y + t * d.y)));
    }
    return best;
}

} // namespace

TEST(CurveFitting, RoundedOnTheGridTheOutputStaysOnTheCurveBothWays) {
    // Random cubics (loops and cusps among them) and elliptical arcs run either way, put on a
    // grid of one unit: every point of the curve lies near the drawn pieces, and every point
    // of the drawn pieces near the curve, so no arc runs the long way round.
    const double tolerance = 0.25;
    const GridRounding grid{onGrid, std::sqrt(0.5)};
    const double allowed = tolerance + grid.slack + 0.05;
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    const auto random = [&](double from, double to) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return from + (to - from) * static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (int round = 0; round < 3000; ++round) {
        CurveFunction curve;
        double t0 = 0.0, t1 = 1.0;
        const double size = round % 3 == 0 ? random(1, 15) : random(10, 400);
        if (round % 2 == 0) {
            const Vec2 p0{random(-size, size), random(-size, size)}, p1{random(-size, size), random(-size, size)},
                p2{random(-size, size), random(-size, size)}, p3{random(-size, size), random(-size, size)};
            curve = [=](double t) { return cubicBezier(p0, p1, p2, p3, t); };
        } else {
            const Vec2 c{random(-size, size), random(-size, size)};
            const double rx = random(0.5, size), ry = random(0.5, size), phi = random(0, Pi);
            const Vec2 u{rx * std::cos(phi), rx * std::sin(phi)}, v{-ry * std::sin(phi), ry * std::cos(phi)};
            curve = [=](double t) { return c + std::cos(t) * u + std::sin(t) * v; };
            t0 = random(-2 * Pi, 2 * Pi);
            t1 = t0 + random(-1.9 * Pi, 1.9 * Pi);
        }
        std::vector<CurvePiece> pieces;
        ASSERT_TRUE(fitCurve(curve, t0, t1, tolerance, pieces, 1, &grid)) << round;
        ASSERT_FALSE(pieces.empty()) << round;
        std::vector<Vec2> path;
        for (const CurvePiece& piece : drawn(pieces)) {
            const std::vector<Vec2> along = alongPiece(piece, 16);
            path.insert(path.end(), along.begin(), along.end());
        }
        std::vector<Vec2> exact;
        for (int k = 0; k <= 400; ++k) exact.push_back(curve(t0 + (t1 - t0) * k / 400.0));
        // The drawn path starts where the curve starts, even run backwards.
        EXPECT_LE(std::hypot(path.front().x - exact.front().x, path.front().y - exact.front().y), grid.slack + 1e-9) << round;
        double worstFromCurve = 0.0, worstFromPath = 0.0;
        for (const Vec2& p : exact) worstFromCurve = std::max(worstFromCurve, distanceToPolyline(p, path));
        for (const Vec2& p : path) worstFromPath = std::max(worstFromPath, distanceToPolyline(p, exact));
        ASSERT_LE(worstFromCurve, allowed) << "round " << round;
        ASSERT_LE(worstFromPath, allowed) << "round " << round;
    }
}

TEST(CurveFitting, ARangeRunBackwardsIsFittedFromItsStart) {
    const CurveFunction circle = [](double t) { return Vec2{100 * std::cos(t), 100 * std::sin(t)}; };
    std::vector<CurvePiece> pieces;
    ASSERT_TRUE(fitCurve(circle, Pi / 2, -Pi / 2, 0.25, pieces, 1));
    ASSERT_FALSE(pieces.empty());
    EXPECT_NEAR(pieces.front().start.y, 100.0, 1e-9);
    EXPECT_NEAR(pieces.back().end.y, -100.0, 1e-9);
    // Through the right-hand side, where the parameter runs.
    for (const CurvePiece& p : pieces) EXPECT_GT(p.through.x, 0.0);
    EXPECT_LE(worstDistance(circle, Pi / 2, -Pi / 2, pieces), 0.25);
}
