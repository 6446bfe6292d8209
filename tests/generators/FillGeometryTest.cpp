// Rung counts, rung ends and stitch orders of the fills, on boundaries small enough to work
// out by hand.
#include "generators/FillGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace korva;

namespace {

PatternElement line(Point from, Point to) { return PatternElement::line(from, to, 0); }
PatternElement arc(Point start, Point through, Point end) {
    return PatternElement::curve(ElementKind::Arc, start, through, end, 0);
}

std::string text(const std::vector<Point>& points) {
    std::ostringstream out;
    for (const Point& p : points)
        out << "(" << p.x << "," << p.y << ")";
    return out.str();
}

// Stitches by the names of their ends: "A0B0 B0A1 ..." for points named A0.. and B0...
std::string names(const std::vector<FillStitch>& stitches, const std::vector<Point>& a,
                  const std::vector<Point>& b) {
    auto name = [&](Point p) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] == p) return "A" + std::to_string(i);
        for (std::size_t i = 0; i < b.size(); ++i)
            if (b[i] == p) return "B" + std::to_string(i);
        return std::string("?");
    };
    std::string out;
    for (const FillStitch& s : stitches)
        out += (out.empty() ? "" : " ") + name(s.from) + name(s.to);
    return out;
}

// Rung ends along two parallel lines whose points are all distinct: A on y = 0, B on y = 10.
std::vector<Point> rail(std::int32_t y, std::int32_t n) {
    std::vector<Point> points;
    for (std::int32_t i = 0; i <= n; ++i)
        points.push_back({4 * i, y});
    return points;
}

} // namespace

TEST(FillBoundaryCount, FollowsTheMajorExtentOrTheArcLength) {
    struct Case {
        const char* what;
        PatternElement boundary;
        double density;
        std::optional<std::int32_t> count;
    };
    const Case cases[] = {
        {"40 long at density 4", line({0, 0}, {40, 0}), 4.0, 10},
        {"the larger extent counts, sign aside", line({50, 7}, {20, -3}), 4.0, 7},
        {"truncated, not rounded", line({0, 0}, {0, 39}), 4.0, 9},
        {"shorter than the density", line({0, 0}, {3, 3}), 4.0, 0},
        {"a zero-length line still has one interval", line({5, 5}, {5, 5}), 4.0, 1},
        // Quarter circle of radius 100: 157.08 long.
        {"arc length", arc({100, 0}, {60, 80}, {0, 100}), 4.0, 39},
        // Three quarters of the same circle, the long way round through (0, -100): 471.24.
        {"the arc the through point lies on", arc({100, 0}, {0, -100}, {0, 100}), 4.0, 117},
        {"collinear arc: the larger extent of its points", arc({0, 0}, {30, 5}, {60, 10}), 4.0, 15},
        {"arc folding back on itself", arc({0, 0}, {20, 0}, {10, 0}), 4.0, 5},
        {"arc of one point", arc({7, 7}, {7, 7}, {7, 7}), 4.0, 1},
        {"a step is no boundary", PatternElement::step(ElementKind::Step, {0, 0}, {40, 0}, 0), 4.0,
         std::nullopt},
        {"a generated curve is no boundary",
         PatternElement::curve(ElementKind::SCurve, {100, 0}, {60, 80}, {0, 100}, 0), 4.0, std::nullopt},
        {"no density, no count", line({0, 0}, {40, 0}), 0.0, std::nullopt},
        {"more rungs than any work area holds", line({-2000000000, 0}, {2000000000, 0}), 1.0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillBoundaryCount(c.boundary, c.density), c.count) << c.what;
}

TEST(FillBoundaryPoints, StepAlongTheMajorAxisInTruncatedMultiples) {
    struct Case {
        const char* what;
        PatternElement boundary;
        std::int32_t n;
        const char* points;
    };
    const Case cases[] = {
        // Steps of 10/3: x = 0, 3, 6; y = 3x/10 truncated: 0, 0, 1; the end exactly.
        {"along x", line({0, 0}, {10, 3}), 3, "(0,0)(3,0)(6,1)(10,3)"},
        // x = 10 - 0, 3, 6; y = 3 + (-3)(x - 10)/(-10), the division truncating toward zero:
        // at x = 7 the quotient -0.9 is 0, at x = 4 the quotient -1.8 is -1.
        {"backwards along x", line({10, 3}, {0, 0}), 3, "(10,3)(7,3)(4,2)(0,0)"},
        {"along y", line({2, 0}, {5, 20}), 4, "(2,0)(2,5)(3,10)(4,15)(5,20)"},
        {"equal extents go along y", line({1, 5}, {11, -5}), 3, "(1,5)(4,2)(7,-1)(11,-5)"},
        {"one interval", line({0, 0}, {40, 10}), 1, "(0,0)(40,10)"},
        {"no interval: where the path reached the boundary", line({0, 0}, {40, 10}), 0, "(0,0)"},
        {"zero length repeats its point", line({5, 6}, {5, 6}), 3, "(5,6)(5,6)(5,6)(5,6)"},
        {"a step has none", PatternElement::step(ElementKind::Step, {0, 0}, {40, 0}, 0), 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(fillBoundaryPoints(c.boundary, c.n)), c.points) << c.what;
}

TEST(FillBoundaryPoints, ArcTurnsByEqualAnglesAndEndsOnItsEnd) {
    struct Case {
        const char* what;
        PatternElement boundary;
        const char* points;
    };
    // The circle of radius 100 about the origin in steps of a quarter of the sweep:
    // 100 cos 22.5 = 92.39, 100 sin 22.5 = 38.27, 100 cos 45 = 70.71, each truncated.
    const Case cases[] = {
        {"quarter, turning from +x to +y", arc({100, 0}, {60, 80}, {0, 100}),
         "(100,0)(92,38)(70,70)(38,92)(0,100)"},
        {"the same quarter backwards", arc({0, 100}, {60, 80}, {100, 0}),
         "(0,100)(38,92)(70,70)(92,38)(100,0)"},
        // 270 degrees through the top: -67.5, -135, -202.5 degrees.
        {"three quarters the long way", arc({100, 0}, {0, -100}, {0, 100}),
         "(100,0)(38,-92)(-70,-70)(-92,38)(0,100)"},
        // Drawn as its two chords, 20 and 10 long: rung ends every 7.5 along them.
        {"collinear points follow the chords", arc({0, 0}, {20, 0}, {10, 0}), "(0,0)(7,0)(15,0)(17,0)(10,0)"},
        {"one point repeated", arc({7, 7}, {7, 7}, {7, 7}), "(7,7)(7,7)(7,7)(7,7)(7,7)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(fillBoundaryPoints(c.boundary, 4)), c.points) << c.what;
}

TEST(FillBoundaryPoints, ManyArcStepsStillLandOnTheEnd) {
    // An arc whose end is not a whole-number point of the turned start: the truncation of
    // the last turn must not leave the path one unit short of the boundary's end.
    const PatternElement boundary = arc({0, 0}, {37, 91}, {140, 13});
    const std::optional<std::int32_t> n = fillBoundaryCount(boundary, 1.0);
    ASSERT_TRUE(n.has_value());
    const std::vector<Point> points = fillBoundaryPoints(boundary, *n);
    ASSERT_EQ(points.size(), std::size_t(*n) + 1);
    EXPECT_EQ(points.front(), (Point{0, 0}));
    EXPECT_EQ(points.back(), (Point{140, 13}));
    // Equal steps along the circle: neighbours stay about one density apart.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double gap =
            std::hypot(double(points[i].x - points[i - 1].x), double(points[i].y - points[i - 1].y));
        EXPECT_LT(gap, 2.5) << i;
    }
}

TEST(FillBoundaryRecord, MarksAStraightBoundary) {
    EXPECT_EQ(fillBoundaryRecord(line({1, 2}, {3, 4})),
              (std::array<std::int32_t, 6>{1, 2, 3, 4, 0x7FFF, 0x7FFF}));
    EXPECT_EQ(fillBoundaryRecord(arc({1, 2}, {3, 4}, {5, 6})),
              (std::array<std::int32_t, 6>{1, 2, 3, 4, 5, 6}));
}

TEST(FillStitches, ZigzagAndMeanderInSewingOrder) {
    struct Case {
        ElementKind kind;
        std::int32_t n;
        const char* order;
    };
    const Case cases[] = {
        {ElementKind::CloseStitch, 0, "A0B0"},
        {ElementKind::CloseStitch, 2, "A0B0 B0A1 A1B1 B1A2 A2B2"},
        {ElementKind::CloseTatami, 2, "A0B0 B0A1 A1B1 B1A2 A2B2"},
        {ElementKind::Tatami, 0, "A0B0"},
        {ElementKind::Tatami, 1, "A0B0 B0B1 B1A1"},
        {ElementKind::Tatami, 2, "A0B0 B0B1 B1A1 A1A2 A2B2"},
        {ElementKind::Tatami, 3, "A0B0 B0B1 B1A1 A1A2 A2B2 B2B3 B3A3"},
        {ElementKind::Tatami, 4, "A0B0 B0B1 B1A1 A1A2 A2B2 B2B3 B3A3 A3A4 A4B4"},
        {ElementKind::Line, 2, ""},
    };
    for (const Case& c : cases) {
        const std::vector<Point> a = rail(0, c.n);
        const std::vector<Point> b = rail(10, c.n);
        const std::vector<FillStitch> stitches = fillStitches(c.kind, a, b);
        EXPECT_EQ(names(stitches, a, b), c.order) << int(c.kind) << " n=" << c.n;
        // One connected run: every stitch starts where the one before it ended.
        for (std::size_t i = 1; i < stitches.size(); ++i)
            EXPECT_EQ(stitches[i].from, stitches[i - 1].to);
    }
    EXPECT_TRUE(fillStitches(ElementKind::CloseStitch, rail(0, 2), rail(10, 3)).empty());
    EXPECT_TRUE(fillStitches(ElementKind::CloseStitch, {}, {}).empty());
}

TEST(FillStitches, NineMillimetresPassTheCloseStitchLimit) {
    // Metric multi-needle: 0.25 mm per unit, so 36 units are 9 mm.
    const std::vector<FillStitch> stitches = {{{0, 0}, {0, 36}}, {{0, 36}, {0, 0}}, {{0, 0}, {36, 1}}};
    EXPECT_EQ(firstOverlongStitch(stitches, 0.25), std::optional<std::size_t>(2));
    EXPECT_EQ(firstOverlongStitch({stitches[0], stitches[1]}, 0.25), std::nullopt);
    EXPECT_EQ(firstOverlongStitch({}, 0.25), std::nullopt);
}
