// Three-point arcs as polylines: where they run and end, the straight fallbacks and the
// bounded segment count.

#include "PainterFixture.h"
#include "model/Geometry.h"
#include "render/ArcDrawing.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korva;
using namespace korva::paint_test;

namespace {

double distance(double ax, double ay, double bx, double by) { return std::hypot(bx - ax, by - ay); }

ClipWindow windowAt(Point scroll, Size client = {800, 600}) { return ViewTransform{1.0f, 1.0f, scroll}.clipWindow(client); }

// Each case is drawn through a window large enough for its whole circle. The recorded polyline is
// then checked against the circle found from its three points.
TEST(ArcDrawing, ArcsRunThroughTheirThroughPointTheRightWayRoundAndEndOnTheirEndPoint) {
    struct Case {
        const char* name;
        Point p1, p2, p3;
    };
    // Circles about (400, 300) with radius 100 unless said otherwise.
    const Case cases[] = {
        {"upper half, clockwise on screen", {300, 300}, {400, 200}, {500, 300}},
        {"upper half, anticlockwise", {500, 300}, {400, 200}, {300, 300}},
        {"three quarters: the through point beyond the centre", {400, 200}, {300, 300}, {500, 300}},
        {"a quarter", {500, 300}, {471, 229}, {400, 200}},
        {"vertical chord", {400, 200}, {500, 300}, {400, 400}},
        {"start and through point share x", {100, 100}, {100, 200}, {200, 150}},
        {"through and end share y", {120, 40}, {60, 130}, {190, 130}},
        {"nearly a full circle", {500, 300}, {300, 300}, {500, 302}},
        {"radius 3000", {1000, 3300}, {4000, 300}, {7000, 3300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a scroll of -10000 and a 30000-pixel client, the window spans -10000 to 20000 on
        // both axes. That holds even the largest circle here: radius 3000 about (4000, 3300),
        // reaching from 1000 to 7000 in x and from 300 to 6300 in y.
        const ClipWindow window = windowAt({-10000, -10000}, {30000, 30000});
        const double x[3] = {double(c.p1.x), double(c.p2.x), double(c.p3.x)};
        const double y[3] = {double(c.p1.y), double(c.p2.y), double(c.p3.y)};
        const Circle circle = circleThrough3(x, y);
        RecordingDC dc;
        ASSERT_TRUE(drawArcPolyline(dc, window, x, y, c.p3.x, c.p3.y));
        ASSERT_FALSE(dc.lines.empty());
        EXPECT_EQ(dc.lines.front().from, c.p1);
        EXPECT_EQ(dc.lines.back().to, c.p3);
        EXPECT_EQ(dc.currentPosition(), c.p3);

        // turned sums the signed angle each segment sweeps about the centre. closestToThrough
        // tracks how near any vertex comes to the through point.
        double turned = 0.0;
        double closestToThrough = 1e9;
        Point previous = c.p1;
        for (const RecordedLine& line : dc.lines) {
            ASSERT_EQ(line.from, previous) << "the polyline is continuous";
            // Vertices are rounded to whole pixels, so they may sit up to about a pixel off the
            // true circle.
            EXPECT_NEAR(distance(circle.cx, circle.cy, line.to.x, line.to.y), circle.r, 1.5);
            EXPECT_LE(distance(line.from.x, line.from.y, line.to.x, line.to.y), 3.0);
            closestToThrough = std::min(closestToThrough, distance(line.to.x, line.to.y, x[1], y[1]));
            const double a0 = std::atan2(line.from.y - circle.cy, line.from.x - circle.cx);
            const double a1 = std::atan2(line.to.y - circle.cy, line.to.x - circle.cx);
            // std::remainder folds each step into [-pi, pi]. A step crossing atan2's cut, from 179
            // to -179 degrees, then adds +2 degrees, not -358.
            turned += std::remainder(a1 - a0, 2.0 * Pi);
            previous = line.to;
        }
        // An arc drawn the wrong way round would miss the through point by up to the diameter.
        // Passing within 1.5 pixels shows the right side was taken.
        EXPECT_LT(closestToThrough, 1.5);
        const double sweep = arcSweep(c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.p3.x, c.p3.y);
        // fabs drops the sign, so clockwise and anticlockwise arcs compare alike.
        EXPECT_NEAR(std::fabs(turned), sweep, 0.01) << "the sweep the model computes";
        EXPECT_NEAR(planArc(x, y).sweep, sweep, 1e-9);
    }
}

// With no circle through the points, drawArcPolyline returns false and draws straight from p1 to
// p2, then to p3, whatever the degeneracy.
TEST(ArcDrawing, PointsWithoutACircleDrawTwoSegmentsAndNoMarkers) {
    struct Case {
        const char* name;
        Point p1, p2, p3;
    };
    const Case cases[] = {
        {"all three equal", {200, 200}, {200, 200}, {200, 200}},
        {"start on the through point", {200, 200}, {200, 200}, {300, 250}},
        {"start on the end", {200, 200}, {300, 250}, {200, 200}},
        {"through point on the end", {200, 200}, {300, 250}, {300, 250}},
        {"collinear", {200, 200}, {300, 250}, {500, 350}},
        {"collinear, through point outside", {300, 250}, {500, 350}, {200, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double x[3] = {double(c.p1.x), double(c.p2.x), double(c.p3.x)};
        const double y[3] = {double(c.p1.y), double(c.p2.y), double(c.p3.y)};
        RecordingDC dc;
        EXPECT_FALSE(drawArcPolyline(dc, windowAt({0, 0}), x, y, c.p3.x, c.p3.y));
        ASSERT_EQ(dc.lines.size(), 2u);
        EXPECT_EQ(dc.lines[0].from, c.p1);
        EXPECT_EQ(dc.lines[0].to, c.p2);
        EXPECT_EQ(dc.lines[1].from, c.p2);
        EXPECT_EQ(dc.lines[1].to, c.p3);

        // Painting the same points as an arc element through the painter must give no Red pixels.
        PainterFixture painted;
        painted.scene.startPoint = c.p1;
        painted.add(PatternElement::curve(ElementKind::Arc, c.p1, c.p2, c.p3, 0));
        painted.paint();
        EXPECT_EQ(painted.countOf(Red), 0);
    }
}

// The first segment leaves the window, so only its start and the far end are exact; its cut point
// lands on the window's edge.
TEST(ArcDrawing, PointsTooFarOutForAFiniteCircleAreDrawnStraight) {
    // The squares of 1e200 overflow: the circle's centre is not finite.
    const double x[3] = {10.0, 1e200, 10.0};
    const double y[3] = {10.0, 20.0, 30.0};
    RecordingDC dc;
    EXPECT_FALSE(drawArcPolyline(dc, windowAt({0, 0}), x, y, 10, 30));
    ASSERT_EQ(dc.lines.size(), 2u);
    EXPECT_EQ(dc.lines[0].from, (Point{10, 10}));
    EXPECT_EQ(dc.lines[1].to, (Point{10, 30}));
    EXPECT_EQ(dc.lines[0].to.x, 804) << "cut at the window's edge";
}

// The first case works as 100 pi = 314.16, divided by 1.6 is 196.35, rounded up to 197. Very large
// radii are held at MaxArcSegments.
TEST(ArcDrawing, TheSegmentCountIsBoundedAndNeverZero) {
    const struct {
        const char* name;
        double x[3], y[3];
        std::int64_t segments;
    } cases[] = {
        {"half circle of radius 100", {300, 400, 500}, {300, 200, 300}, 197}, // ceil(100 pi / 1.6)
        {"half circle of radius a million", {-1e6, 0, 1e6}, {0, -1e6, 0}, MaxArcSegments},
        {"radius a thousand billion", {-1e15, 0, 1e15}, {0, 1e15, 0}, MaxArcSegments},
        {"under a pixel", {0, 0.5, 1}, {0, 0.5, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The under-a-pixel case is the circle about (0.5, 0) with radius 0.5. Its half circle of
        // length 1.57 gives ceil(0.98) = 1 segment, not 0.
        const ArcPlan plan = planArc(c.x, c.y);
        ASSERT_TRUE(plan.curved);
        EXPECT_EQ(plan.segments, c.segments);
    }

    // The capped arc still ends on its end point, through the window it crosses.
    const double x[3] = {-1e6, 0, 1e6};
    const double y[3] = {0, -1e6, 0};
    RecordingDC dc;
    // The scroll puts the window around the arc's top at (0, -1000000). Only the segments crossing
    // it are checked against the window.
    EXPECT_TRUE(drawArcPolyline(dc, windowAt({-400, -1000400}), x, y, 1000000, 0));
    // Segments of about 31 pixels: some 26 of them cross the window's 808 pixels.
    EXPECT_GE(dc.lines.size(), 20u);
    EXPECT_LE(dc.lines.size(), 40u);
    // The pen still finishes on the end point, even though that point lies far outside the window.
    EXPECT_EQ(dc.currentPosition(), (Point{1000000, 0}));
}

} // namespace

// An arc whose whole circle lies in the window goes out without a test per vertex; one whose
// circle the window cuts is tested vertex by vertex. Where the window still holds every vertex
// both must send the same polyline.
TEST(ArcDrawing, AnArcSentWholeMatchesTheSameArcTestedVertexByVertex) {
    // The loose window sends the arc whole. The tight window, cut to the polyline's own box,
    // forces the vertex-by-vertex path over the same points.
    struct Case {
        const char* name;
        Point p1, p2, p3;
    };
    const Case cases[] = {
        {"upper half", {300, 300}, {400, 200}, {500, 300}},
        {"a quarter", {500, 300}, {471, 229}, {400, 200}},
        {"through and end share y", {120, 40}, {60, 130}, {190, 130}},
        {"radius 3000, shallow", {1000, 3300}, {4000, 300}, {7000, 3300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double x[3] = {double(c.p1.x), double(c.p2.x), double(c.p3.x)};
        const double y[3] = {double(c.p1.y), double(c.p2.y), double(c.p3.y)};
        RecordingDC whole;
        ASSERT_TRUE(drawArcPolyline(whole, windowAt({-10000, -10000}, {30000, 30000}), x, y, c.p3.x, c.p3.y));
        ASSERT_FALSE(whole.lines.empty());
        // The box starts inverted, so the first vertex sets every edge. Each edge is then widened
        // by one pixel so no vertex sits on it.
        ClipWindow tight{1e9, 1e9, -1e9, -1e9};
        for (const RecordedLine& line : whole.lines) {
            for (const Point p : {line.from, line.to}) {
                tight.left = std::min(tight.left, double(p.x) - 1.0);
                tight.top = std::min(tight.top, double(p.y) - 1.0);
                tight.right = std::max(tight.right, double(p.x) + 1.0);
                tight.bottom = std::max(tight.bottom, double(p.y) + 1.0);
            }
        }
        RecordingDC tested;
        ASSERT_TRUE(drawArcPolyline(tested, tight, x, y, c.p3.x, c.p3.y));
        // Both paths must give the same number of segments and the same endpoints, in the same
        // order.
        ASSERT_EQ(tested.lines.size(), whole.lines.size());
        for (std::size_t i = 0; i < whole.lines.size(); ++i) {
            EXPECT_EQ(tested.lines[i].from, whole.lines[i].from) << i;
            EXPECT_EQ(tested.lines[i].to, whole.lines[i].to) << i;
        }
    }
}
