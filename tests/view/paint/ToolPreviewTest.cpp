// The drawing the tools do between paints on window device contexts: the arc rubber band
// with the tool pen, the vertex markers, and the not-xor drag of grabbed vertices, whose
// second drawing restores the image.

#include "PaintFixture.h"
#include "tools/PointBuffers.h"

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
        preview.window().drawArcPreview(x, y, c[2], true);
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
    // The arc tool with one click (the band) and with two (the third point follows).
    const struct {
        int clicks;
        bool markers;
    } cases[] = {{1, false}, {2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "clicks " << c.clicks);
        PaintFixture f;
        paintSomething(f);
        f.view->onCommand(CommandId::Arc);
        f.view->machine().setSnapToGrid(false);
        for (int i = 0; i < c.clicks; ++i) {
            const Point at{60 + 40 * i, 500};
            f.view->onLeftButtonDown(at, KeyFlags{true});
            f.view->onLeftButtonUp(at, KeyFlags{});
        }
        f.paint();
        f.view->pathEnds().setStartPoint({-1, -1});
        const QImage before = f.image.copy();
        const double x[3] = {150.5, 320.25, 610.0};
        const double y[3] = {420.0, 180.75, 330.0};
        f.window().drawArcPreview(x, y, {610, 330}, c.markers);
        EXPECT_NE(f.image, before);
        f.window().drawArcPreview(x, y, {610, 330}, c.markers);
        EXPECT_EQ(f.image, before);
    }
}

TEST(ArcPreview, TheArcPreviewTakesTheToolPenAndItsRasterModeFromTheClickCount) {
    // The step tool's pen (dashed, in the step colour) with 0, 1 and 3 clicks: the pen of the
    // tool in force is the preview's, whatever draws with it.
    const struct {
        int clicks;
        int clickCount;
        RasterMode mode;
    } cases[] = {{0, 0, RasterMode::Copy}, {1, 1, RasterMode::NotXor}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clickCount);
        PaintFixture f;
        colours().Crstep = 0x123456;
        f.showWindowAt({0, 0});
        f.view->machine().setSnapToGrid(false);
        f.view->onCommand(CommandId::Step);
        for (int i = 0; i < c.clicks; ++i) {
            f.view->onLeftButtonDown({500, 500}, KeyFlags{true});
            f.view->onLeftButtonUp({500, 500}, KeyFlags{});
        }
        f.view->onMouseMove({510, 510});
        ASSERT_EQ(f.view->tools().state().clickCount, c.clickCount);
        f.recordWindowDrawing();
        f.view->pathEnds().setStartPoint({100, 300});
        const double x[3] = {100, 200, 300};
        const double y[3] = {300, 200, 300};
        f.window().drawArcPreview(x, y, {300, 300}, true);
        ASSERT_FALSE(f.windowLines.empty());
        for (const RecordedLine& line : f.windowLines) {
            EXPECT_EQ(line.mode, c.mode);
            EXPECT_EQ(line.pen.colour, Colour{0x123456});
            EXPECT_EQ(line.pen.style, PenStyle::Dash);
            EXPECT_EQ(line.pen.width, 0);
        }
        EXPECT_EQ(f.windowLines.back().to, (Point{300, 300}));
        ASSERT_EQ(f.windowEllipses.size(), 3u);
        EXPECT_EQ(f.windowEllipses[0].bounds, (Rect{98, 298, 102, 302}));
        EXPECT_EQ(f.windowEllipses[1].bounds, (Rect{198, 198, 202, 202}));
        EXPECT_EQ(f.windowEllipses[2].bounds, (Rect{298, 298, 302, 302}));

        // A start elsewhere than the pattern's start gets no marker.
        f.windowEllipses.clear();
        f.view->pathEnds().setStartPoint({100, 301});
        f.window().drawArcPreview(x, y, {300, 300}, true);
        EXPECT_EQ(f.windowEllipses.size(), 2u);
    }
}

TEST(VertexMarker, IsARedDiscInNotXorWhileSomethingWillDrawOverIt) {
    const struct {
        ToolMode toolMode;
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
        SCOPED_TRACE(testing::Message() << "tool " << static_cast<int>(c.toolMode) << " clicks "
                                        << c.clickCount << " undo " << c.undoAware);
        PaintFixture f;
        f.recordWindowDrawing();
        f.view->machine().setSnapToGrid(false);
        // The arc tool waits for its third point after two clicks.
        if (c.clickCount == 3) {
            f.view->onCommand(CommandId::Arc);
            for (const Point at : {Point{100, 100}, Point{200, 150}}) {
                f.view->onLeftButtonDown(at, KeyFlags{true});
                f.view->onLeftButtonUp(at, KeyFlags{});
            }
        } else if (c.clickCount == 1) {
            f.view->onCommand(CommandId::Line);
            f.view->onLeftButtonDown({100, 100}, KeyFlags{true});
            f.view->onLeftButtonUp({100, 100}, KeyFlags{});
        }
        // A vertex drag and an Undo are operations that run, not modes that are chosen.
        if (c.toolMode == ToolMode::PointDrag || c.toolMode == ToolMode::UndoInProgress)
            f.view->beginOperation(c.toolMode);
        else
            f.view->chooseTool(c.toolMode);
        ASSERT_EQ(f.view->tools().state().clickCount, c.clickCount);
        f.windowEllipses.clear();
        f.window().drawVertexMarker({30, 40}, 2, c.undoAware);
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
    f.document.replaceAll({}, 0);
    f.add(PatternElement::line({100, 100}, {200, 200}, 0x00FF00), GrabState::End);
    f.add(PatternElement::line({200, 200}, {300, 100}, 0x00FF00), GrabState::Start);
    f.add(PatternElement::curve(ElementKind::Arc, {150, 300}, {200, 200}, {250, 300}, 0), GrabState::Through);
    f.add(PatternElement::line({600, 500}, {700, 500}, 0x00FF00));
    f.add(PatternElement::line({600, 550}, {700, 550}, 0x00FF00), GrabState::Through);
    f.add(PatternElement::step(ElementKind::Step, {400, 100}, {200, 200}, 0xFF0000), GrabState::End);
    f.view->tools().pointBufferForDrag(LineStart) = {{100, 100}, {200, 200}};
    f.view->tools().pointBufferForDrag(LineEnd) = {{200, 200}, {300, 100}};
    f.view->tools().pointBufferForDrag(ArcStart) = {{150, 300}};
    f.view->tools().pointBufferForDrag(ArcThrough) = {{200, 200}};
    f.view->tools().pointBufferForDrag(ArcEnd) = {{250, 300}};
    f.view->tools().pointBufferForDrag(StepStart) = {{400, 100}};
    f.view->tools().pointBufferForDrag(StepEnd) = {{200, 200}};
    // A drag draws its arcs in not-xor, as a tool with a click pending does.
    f.view->machine().setSnapToGrid(false);
    f.view->onCommand(CommandId::Line);
    f.view->onLeftButtonDown({700, 20}, KeyFlags{true});
    f.view->onLeftButtonUp({700, 20}, KeyFlags{});
    f.paint();
    f.view->beginOperation(ToolMode::PointDrag);
    f.view->pathEnds().setStartPoint({-1, -1});
    const QImage before = f.image.copy();

    f.view->tools().dragGrabbedPoints({260, 240});
    EXPECT_EQ(f.view->tools().pointBufferForDrag(LineEnd)[0], (Point{260, 240}));
    EXPECT_EQ(f.view->tools().pointBufferForDrag(LineStart)[1], (Point{260, 240}));
    EXPECT_EQ(f.view->tools().pointBufferForDrag(ArcThrough)[0], (Point{260, 240}));
    EXPECT_EQ(f.view->tools().pointBufferForDrag(StepEnd)[0], (Point{260, 240}));
    EXPECT_EQ(f.view->tools().pointBufferForDrag(LineStart)[0], (Point{100, 100}));
    EXPECT_EQ(f.view->tools().pointBufferForDrag(LineEnd)[1], (Point{300, 100}));
    EXPECT_EQ(f.view->tools().pointBufferForDrag(ArcStart)[0], (Point{150, 300}));
    EXPECT_EQ(f.view->tools().pointBufferForDrag(ArcEnd)[0], (Point{250, 300}));
    EXPECT_EQ(f.view->tools().pointBufferForDrag(StepStart)[0], (Point{400, 100}));
    EXPECT_NE(f.image.pixel(180, 170), before.pixel(180, 170)) << "the first line towards its new end";
    EXPECT_EQ(f.image.pixel(650, 500), before.pixel(650, 500)) << "elements not grabbed stay";
    EXPECT_EQ(f.image.pixel(650, 550), before.pixel(650, 550));

    f.view->tools().dragGrabbedPoints({200, 200});
    EXPECT_EQ(f.image, before);
    EXPECT_EQ(f.view->tools().pointBufferForDrag(LineEnd)[0], (Point{200, 200}));
}

TEST(DragGrabbedPoints, GrabbedElementsWithoutBufferedPointsAreSkipped) {
    PaintFixture f;
    f.recordWindowDrawing();
    f.add(PatternElement::line({100, 100}, {200, 200}, 0), GrabState::Start);
    f.add(PatternElement::curve(ElementKind::Arc, {150, 300}, {200, 200}, {250, 300}, 0), GrabState::End);
    f.view->tools().pointBufferForDrag(PointBuffer::LineStart) = {{100, 100}};
    f.view->tools().dragGrabbedPoints({5, 5});
    EXPECT_TRUE(f.windowLines.empty());
    EXPECT_TRUE(f.windowEllipses.empty());
    EXPECT_EQ(f.view->tools().pointBufferForDrag(PointBuffer::LineStart)[0], (Point{100, 100}));
}

} // namespace
