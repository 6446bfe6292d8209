// Three-point arcs as polylines: where they run and end, the straight fallbacks, the bounded
// segment count, and the not-xor previews of the arc tools and of a vertex drag.

#include "PaintFixture.h"
#include "model/Geometry.h"
#include "render/ArcDrawing.h"
#include "render/PointBuffers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace korva;
using namespace korva::paint_test;

namespace {

double distance(double ax, double ay, double bx, double by) { return std::hypot(bx - ax, by - ay); }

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
        PaintFixture f;
        f.showWindowAt({-10000, -10000}, {30000, 30000});
        const double x[3] = {double(c.p1.x), double(c.p2.x), double(c.p3.x)};
        const double y[3] = {double(c.p1.y), double(c.p2.y), double(c.p3.y)};
        const Circle circle = circleThrough3(x, y);
        RecordingDC dc;
        ASSERT_TRUE(f.view->drawThreePointArc(dc, x, y, c.p3));
        ASSERT_FALSE(dc.lines.empty());
        EXPECT_EQ(dc.lines.front().from, c.p1);
        EXPECT_EQ(dc.lines.back().to, c.p3);
        EXPECT_EQ(dc.currentPosition(), c.p3);

        double turned = 0.0;
        double closestToThrough = 1e9;
        Point previous = c.p1;
        for (const RecordedLine& line : dc.lines) {
            ASSERT_EQ(line.from, previous) << "the polyline is continuous";
            EXPECT_NEAR(distance(circle.cx, circle.cy, line.to.x, line.to.y), circle.r, 1.5);
            EXPECT_LE(distance(line.from.x, line.from.y, line.to.x, line.to.y), 3.0);
            closestToThrough = std::min(closestToThrough, distance(line.to.x, line.to.y, x[1], y[1]));
            const double a0 = std::atan2(line.from.y - circle.cy, line.from.x - circle.cx);
            const double a1 = std::atan2(line.to.y - circle.cy, line.to.x - circle.cx);
            turned += std::remainder(a1 - a0, 2.0 * Pi);
            previous = line.to;
        }
        EXPECT_LT(closestToThrough, 1.5);
        const double sweep = arcSweep(c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.p3.x, c.p3.y);
        EXPECT_NEAR(std::fabs(turned), sweep, 0.01) << "the sweep the model computes";
        EXPECT_NEAR(planArc(x, y).sweep, sweep, 1e-9);
    }
}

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
        PaintFixture f;
        f.showWindowAt({0, 0});
        const double x[3] = {double(c.p1.x), double(c.p2.x), double(c.p3.x)};
        const double y[3] = {double(c.p1.y), double(c.p2.y), double(c.p3.y)};
        RecordingDC dc;
        EXPECT_FALSE(f.view->drawThreePointArc(dc, x, y, c.p3));
        ASSERT_EQ(dc.lines.size(), 2u);
        EXPECT_EQ(dc.lines[0].from, c.p1);
        EXPECT_EQ(dc.lines[0].to, c.p2);
        EXPECT_EQ(dc.lines[1].from, c.p2);
        EXPECT_EQ(dc.lines[1].to, c.p3);

        PaintFixture painted;
        painted.view->startPoint = c.p1;
        painted.add(PatternElement::curve(ElementKind::Arc, c.p1, c.p2, c.p3, 0));
        painted.paint();
        EXPECT_EQ(painted.countOf(Red), 0);

        PaintFixture preview;
        preview.showWindowAt({0, 0});
        preview.recordWindowDrawing();
        preview.view->drawArcPreview(x, y, c.p3.x, c.p3.y, true);
        EXPECT_EQ(preview.windowLines.size(), 2u);
        EXPECT_TRUE(preview.windowEllipses.empty());
    }
}

TEST(ArcDrawing, PointsTooFarOutForAFiniteCircleAreDrawnStraight) {
    PaintFixture f;
    f.showWindowAt({0, 0});
    // The squares of 1e200 overflow: the circle's centre is not finite.
    const double x[3] = {10.0, 1e200, 10.0};
    const double y[3] = {10.0, 20.0, 30.0};
    RecordingDC dc;
    EXPECT_FALSE(f.view->drawThreePointArc(dc, x, y, {10, 30}));
    ASSERT_EQ(dc.lines.size(), 2u);
    EXPECT_EQ(dc.lines[0].from, (Point{10, 10}));
    EXPECT_EQ(dc.lines[1].to, (Point{10, 30}));
    EXPECT_EQ(dc.lines[0].to.x, 804) << "cut at the window's edge";
}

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
        const ArcPlan plan = planArc(c.x, c.y);
        ASSERT_TRUE(plan.curved);
        EXPECT_EQ(plan.segments, c.segments);
    }

    // The capped arc still ends on its end point, through the window it crosses.
    PaintFixture f;
    f.showWindowAt({-400, -1000400});
    const double x[3] = {-1e6, 0, 1e6};
    const double y[3] = {0, -1e6, 0};
    RecordingDC dc;
    EXPECT_TRUE(f.view->drawThreePointArc(dc, x, y, {1000000, 0}));
    // Segments of about 31 pixels: some 26 of them cross the window's 808 pixels.
    EXPECT_GE(dc.lines.size(), 20u);
    EXPECT_LE(dc.lines.size(), 40u);
    EXPECT_EQ(dc.currentPosition(), (Point{1000000, 0}));
}

// An image with some drawing on it, so not-xor has more than one colour to restore.
void paintSomething(PaintFixture& f) {
    f.add(PatternElement::line({0, 250}, {800, 250}, 0));
    f.add(PatternElement::curve(ElementKind::Arc, {100, 400}, {300, 150}, {500, 400}, 0));
    f.paint();
}

TEST(ArcDrawing, ANotXorArcPreviewDrawnTwiceLeavesTheImageAsItWas) {
    const struct {
        int clickCount;
        bool markers;
        int penWidth;
    } cases[] = {{1, false, 0}, {1, false, 3}, {3, true, 0}, {3, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "clickCount " << c.clickCount << " width " << c.penWidth);
        PaintFixture f;
        paintSomething(f);
        const QImage before = f.image.copy();
        f.view->clickCount = c.clickCount;
        f.view->drawColour = 0x8000FF;
        f.view->drawPenStyle = 0;
        f.view->drawPenWidth = c.penWidth;
        f.view->startPoint = {-1, -1};
        const double x[3] = {150.5, 320.25, 610.0};
        const double y[3] = {420.0, 180.75, 330.0};
        f.view->drawArcPreview(x, y, 610, 330, c.markers);
        EXPECT_NE(f.image, before);
        f.view->drawArcPreview(x, y, 610, 330, c.markers);
        EXPECT_EQ(f.image, before);
    }
}

TEST(ArcDrawing, TheArcPreviewTakesTheToolPenAndItsRasterModeFromTheClickCount) {
    const struct {
        int clickCount;
        RasterMode mode;
    } cases[] = {{0, RasterMode::Copy}, {1, RasterMode::NotXor}, {2, RasterMode::Copy}, {3, RasterMode::NotXor}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clickCount);
        PaintFixture f;
        f.showWindowAt({0, 0});
        f.recordWindowDrawing();
        f.view->clickCount = c.clickCount;
        f.view->drawColour = 0x123456;
        f.view->drawPenStyle = 1;
        f.view->drawPenWidth = 2;
        f.view->startPoint = {100, 300};
        const double x[3] = {100, 200, 300};
        const double y[3] = {300, 200, 300};
        f.view->drawArcPreview(x, y, 300, 300, true);
        ASSERT_FALSE(f.windowLines.empty());
        for (const RecordedLine& line : f.windowLines) {
            EXPECT_EQ(line.mode, c.mode);
            EXPECT_EQ(line.pen.colour, Colour{0x123456});
            EXPECT_EQ(line.pen.style, PenStyle::Dash);
            EXPECT_EQ(line.pen.width, 2);
        }
        EXPECT_EQ(f.windowLines.back().to, (Point{300, 300}));
        ASSERT_EQ(f.windowEllipses.size(), 3u);
        EXPECT_EQ(f.windowEllipses[0].bounds, (Rect{98, 298, 102, 302}));
        EXPECT_EQ(f.windowEllipses[1].bounds, (Rect{198, 198, 202, 202}));
        EXPECT_EQ(f.windowEllipses[2].bounds, (Rect{298, 298, 302, 302}));

        // A start elsewhere than the pattern's start gets no marker.
        f.windowEllipses.clear();
        f.view->startPoint = {100, 301};
        f.view->drawArcPreview(x, y, 300, 300, true);
        EXPECT_EQ(f.windowEllipses.size(), 2u);
    }
}

TEST(VertexMarker, IsARedDiscInNotXorWhileSomethingWillDrawOverIt) {
    const struct {
        int toolMode;
        int clickCount;
        bool undoAware;
        RasterMode mode;
    } cases[] = {
        {ToolMode::Select, 0, false, RasterMode::Copy},
        {ToolMode::Line, 1, true, RasterMode::Copy},
        {ToolMode::Arc, 3, false, RasterMode::NotXor},
        {ToolMode::Move, 0, false, RasterMode::NotXor},
        {ToolMode::Rotate, 0, false, RasterMode::NotXor},
        {ToolMode::PointDrag, 0, false, RasterMode::NotXor},
        {ToolMode::UndoInProgress, 0, false, RasterMode::Copy},
        {ToolMode::UndoInProgress, 0, true, RasterMode::NotXor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.toolMode << " clicks " << c.clickCount << " undo "
                                        << c.undoAware);
        PaintFixture f;
        f.recordWindowDrawing();
        f.view->toolMode = c.toolMode;
        f.view->clickCount = c.clickCount;
        f.view->drawVertexMarker(30, 40, 2, c.undoAware);
        ASSERT_EQ(f.windowEllipses.size(), 1u);
        const RecordedEllipse& marker = f.windowEllipses[0];
        EXPECT_EQ(marker.bounds, (Rect{28, 38, 32, 42}));
        EXPECT_EQ(marker.mode, c.mode);
        EXPECT_FALSE(marker.brush.hollow);
        EXPECT_EQ(marker.brush.colour, Red);
        EXPECT_EQ(marker.pen.colour, Colour{0});
        EXPECT_EQ(marker.pen.style, PenStyle::Solid);
    }
}

TEST(DragGrabbedPoints, GrabbedVerticesMoveInTheirBuffersAndTheDragBackRestoresTheImage) {
    using namespace PointBuffer;
    PaintFixture f;
    paintSomething(f);
    // Two lines meeting at (200, 200), the end of the first and the start of the second
    // grabbed, an arc grabbed by its through point at the same place, a step grabbed at its
    // end, and two elements that stay: one not grabbed, one line marked as a through point,
    // which lines do not have.
    f.document.elementList.clear();
    f.add(PatternElement::line({100, 100}, {200, 200}, 0x00FF00)).state = GrabState::End;
    f.add(PatternElement::line({200, 200}, {300, 100}, 0x00FF00)).state = GrabState::Start;
    f.add(PatternElement::curve(ElementKind::Arc, {150, 300}, {200, 200}, {250, 300}, 0)).state = GrabState::Through;
    f.add(PatternElement::line({600, 500}, {700, 500}, 0x00FF00));
    f.add(PatternElement::line({600, 550}, {700, 550}, 0x00FF00)).state = GrabState::Through;
    f.add(PatternElement::step(ElementKind::Step, {400, 100}, {200, 200}, 0xFF0000)).state = GrabState::End;
    f.view->pointBuffers[LineStart] = {{100, 100}, {200, 200}};
    f.view->pointBuffers[LineEnd] = {{200, 200}, {300, 100}};
    f.view->pointBuffers[ArcStart] = {{150, 300}};
    f.view->pointBuffers[ArcThrough] = {{200, 200}};
    f.view->pointBuffers[ArcEnd] = {{250, 300}};
    f.view->pointBuffers[StepStart] = {{400, 100}};
    f.view->pointBuffers[StepEnd] = {{200, 200}};
    f.view->toolMode = ToolMode::PointDrag;
    f.view->clickCount = 1;
    f.view->drawColour = 0x8000FF;
    f.view->drawPenWidth = 0;
    f.view->startPoint = {-1, -1};
    const QImage before = f.image.copy();

    f.view->dragGrabbedPoints(260, 240);
    EXPECT_EQ(f.view->pointBuffers[LineEnd][0], (Point{260, 240}));
    EXPECT_EQ(f.view->pointBuffers[LineStart][1], (Point{260, 240}));
    EXPECT_EQ(f.view->pointBuffers[ArcThrough][0], (Point{260, 240}));
    EXPECT_EQ(f.view->pointBuffers[StepEnd][0], (Point{260, 240}));
    EXPECT_EQ(f.view->pointBuffers[LineStart][0], (Point{100, 100}));
    EXPECT_EQ(f.view->pointBuffers[LineEnd][1], (Point{300, 100}));
    EXPECT_EQ(f.view->pointBuffers[ArcStart][0], (Point{150, 300}));
    EXPECT_EQ(f.view->pointBuffers[ArcEnd][0], (Point{250, 300}));
    EXPECT_EQ(f.view->pointBuffers[StepStart][0], (Point{400, 100}));
    EXPECT_NE(f.image.pixel(180, 170), before.pixel(180, 170)) << "the first line towards its new end";
    EXPECT_EQ(f.image.pixel(650, 500), before.pixel(650, 500)) << "elements not grabbed stay";
    EXPECT_EQ(f.image.pixel(650, 550), before.pixel(650, 550));

    f.view->dragGrabbedPoints(200, 200);
    EXPECT_EQ(f.image, before);
    EXPECT_EQ(f.view->pointBuffers[LineEnd][0], (Point{200, 200}));
}

TEST(DragGrabbedPoints, GrabbedElementsWithoutBufferedPointsAreSkipped) {
    PaintFixture f;
    f.recordWindowDrawing();
    f.add(PatternElement::line({100, 100}, {200, 200}, 0)).state = GrabState::Start;
    f.add(PatternElement::curve(ElementKind::Arc, {150, 300}, {200, 200}, {250, 300}, 0)).state = GrabState::End;
    f.view->pointBuffers[PointBuffer::LineStart] = {{100, 100}};
    f.view->dragGrabbedPoints(5, 5);
    EXPECT_TRUE(f.windowLines.empty());
    EXPECT_TRUE(f.windowEllipses.empty());
    EXPECT_EQ(f.view->pointBuffers[PointBuffer::LineStart][0], (Point{100, 100}));
}

} // namespace
