// The drawing the tools do between paints on window device contexts: the arc rubber band
// with the tool pen, the vertex markers, and the not-xor drag of grabbed vertices, whose
// second drawing restores the image.

#include "PaintFixture.h"
#include "view/PointBuffers.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::paint_test;

namespace {

// Points without a circle: the rubber band is the two segments, with no markers.
TEST(ArcPreview, PointsWithoutACircleDrawTwoSegmentsAndNoMarkers) {
    const Point cases[][3] = {
        {{200, 200}, {200, 200}, {300, 250}},
        {{200, 200}, {300, 250}, {500, 350}},
    };
    for (const auto& c : cases) {
        PaintFixture preview;
        preview.showWindowAt({0, 0});
        preview.recordWindowDrawing();
        const double x[3] = {double(c[0].x), double(c[1].x), double(c[2].x)};
        const double y[3] = {double(c[0].y), double(c[1].y), double(c[2].y)};
        preview.view->drawArcPreview(x, y, c[2].x, c[2].y, true);
        EXPECT_EQ(preview.windowLines.size(), 2u);
        EXPECT_TRUE(preview.windowEllipses.empty());
    }
}

// An image with some drawing on it, so not-xor has more than one colour to restore.
void paintSomething(PaintFixture& f) {
    f.add(PatternElement::line({0, 250}, {800, 250}, 0));
    f.add(PatternElement::curve(ElementKind::Arc, {100, 400}, {300, 150}, {500, 400}, 0));
    f.paint();
}

TEST(ArcPreview, ANotXorArcPreviewDrawnTwiceLeavesTheImageAsItWas) {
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

TEST(ArcPreview, TheArcPreviewTakesTheToolPenAndItsRasterModeFromTheClickCount) {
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
