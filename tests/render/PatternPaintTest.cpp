// The pattern painter read back from the painted image: family colours, the red of a
// selection, the vertex markers, what is not drawn, and the path's ends it returns.

#include "PainterFixture.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::paint_test;

namespace {

constexpr Colour Green = 0x00BE00; // the built-in line colour, RGB(0, 190, 0)
constexpr Colour Pink = 0x8000FF;  // arcs, RGB(255, 0, 128)
constexpr Colour Blue = 0xFF0000;  // steps, RGB(0, 0, 255)

PatternElement selected(PatternElement element) {
    element.state = ElementState::Selected;
    return element;
}

// True when the pixel or one of its eight neighbours shows the colour: tessellated arcs are
// within a pixel of the true circle.
bool nearColour(const PainterFixture& f, Point p, Colour colour) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (f.at(p.x + dx, p.y + dy) == colour) return true;
    return false;
}

TEST(PatternPaint, ElementsShowTheirFamilyColourOrSelectionRedWhateverTheirRecordSays) {
    // Every record carries a colour of another family (or black): the paint must not use it.
    // Lines run from x 100 to 300; arcs are half circles of radius 100 over the chord from
    // (100, 300) to (300, 300), probed 45 degrees from the top; steps dash 18 on, 6 off
    // from their start, so x 105 is stitched and x 120 is a gap.
    const Point arcProbe{271, 229};
    struct Case {
        const char* name;
        PatternElement element;
        Point probe;
        Colour expected;
        Point gap; // a point that must stay fabric, or (0, 0)
    };
    const Case cases[] = {
        {"line", PatternElement::line({100, 100}, {300, 100}, Pink), {200, 100}, Green, {}},
        {"arc", PatternElement::curve(ElementKind::Arc, {100, 300}, {200, 200}, {300, 300}, Green), arcProbe, Pink, {}},
        {"wave line drawn as an arc", PatternElement::curve(ElementKind::WLine, {100, 300}, {200, 200}, {300, 300}, 0),
         arcProbe, Pink, {}},
        {"s-line drawn as an arc", PatternElement::curve(ElementKind::SLine, {100, 300}, {200, 200}, {300, 300}, 0),
         arcProbe, Pink, {}},
        {"step, dashed", PatternElement::step(ElementKind::Step, {100, 500}, {300, 500}, Green), {105, 500}, Blue,
         {120, 500}},
        {"crosshead step", PatternElement::step(ElementKind::CStep, {100, 500}, {300, 500}, Pink), {105, 500}, Blue,
         {120, 500}},
        {"selected line", selected(PatternElement::line({100, 100}, {300, 100}, Green)), {200, 100}, Red, {}},
        {"selected dashed line drawn solid red", selected(PatternElement::line({100, 100}, {300, 100}, Green, 1, 1)),
         {120, 100}, Red, {}},
        {"selected arc", selected(PatternElement::curve(ElementKind::Arc, {100, 300}, {200, 200}, {300, 300}, Pink)),
         arcProbe, Red, {}},
        {"selected step, dashed red", selected(PatternElement::step(ElementKind::Step, {100, 500}, {300, 500}, Blue, 1, 0)),
         {105, 500}, Red, {120, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PainterFixture f;
        f.add(c.element);
        f.paint();
        EXPECT_TRUE(nearColour(f, c.probe, c.expected));
        if (c.gap != Point{}) {
            EXPECT_EQ(f.at(c.gap.x, c.gap.y), Fabric);
        }
    }

    // The colours are the scene's, not the records'.
    PainterFixture f;
    f.scene.palette.Crline = 0x123456;
    f.add(PatternElement::line({100, 100}, {300, 100}, Green));
    f.paint();
    EXPECT_EQ(f.at(200, 100), Colour{0x123456});
}

TEST(PatternPaint, UndoneHiddenAndUnknownEntriesAreNotDrawnAndEndNoPath) {
    PainterFixture f;
    PatternElement undone = PatternElement::line({100, 100}, {300, 100}, Green);
    undone.state = ElementState::Undone;
    f.add(undone);
    PatternElement cut = PatternElement::step(ElementKind::Step, {100, 200}, {300, 200}, Blue);
    cut.state = ElementState::Cut;
    f.add(cut);
    f.elements.emplace_back(HistoryRecord{});
    f.add(PatternElement::fill(ElementKind::Tatami, 1.0, 1.0, 0, {}, {}));
    const PathEnds ends = f.paint();
    EXPECT_EQ(f.countOf(Fabric), 800 * 600);
    EXPECT_FALSE(ends.start);
    EXPECT_FALSE(ends.end);
}

TEST(PatternPaint, MarkersSitAtEndsAndThroughPointsAndAtTheStartOnlyWhereThePatternStarts) {
    PainterFixture f;
    f.scene.startPoint = {100, 100};
    f.add(PatternElement::line({100, 100}, {200, 100}, Green));
    f.add(PatternElement::line({300, 100}, {400, 100}, Green));
    f.add(PatternElement::step(ElementKind::Step, {500, 100}, {600, 100}, Blue));
    f.add(PatternElement::curve(ElementKind::Arc, {100, 300}, {150, 250}, {200, 300}, Pink));
    f.paint();

    EXPECT_TRUE(f.markerAt(100, 100)) << "start of the pattern";
    EXPECT_TRUE(f.markerAt(200, 100));
    EXPECT_FALSE(f.markerAt(300, 100)) << "a start elsewhere gets none";
    EXPECT_EQ(f.at(301, 100), Green);
    EXPECT_TRUE(f.markerAt(400, 100));
    EXPECT_FALSE(f.markerAt(500, 100));
    EXPECT_TRUE(f.markerAt(600, 100));
    EXPECT_FALSE(f.markerAt(100, 300));
    EXPECT_TRUE(f.markerAt(150, 250)) << "through point";
    EXPECT_TRUE(f.markerAt(200, 300));
}

// Markers go where the scene says, in the raster mode it gives for their kind; on the paint's
// own device the lines after a not-xor marker are still drawn in the device's own mode.
TEST(PatternPaint, MarkersGoToTheirDeviceInTheirModeAndLeaveThePaintsModeAlone) {
    PainterFixture f;
    f.scene.startPoint = {100, 100};
    f.scene.undoAwareMarkerMode = RasterMode::NotXor;
    f.add(PatternElement::line({100, 100}, {200, 100}, Green));
    f.add(PatternElement::curve(ElementKind::Arc, {200, 100}, {250, 50}, {300, 100}, Pink));
    f.add(PatternElement::line({300, 100}, {400, 100}, Green));

    RecordingDC paintDC;
    paintPattern(paintDC, f.scene);
    ASSERT_EQ(paintDC.ellipses.size(), 5u) << "start, end; through, end; end";
    EXPECT_EQ(paintDC.ellipses[0].mode, RasterMode::NotXor);
    EXPECT_EQ(paintDC.ellipses[2].mode, RasterMode::Copy) << "the arc's markers";
    EXPECT_EQ(paintDC.ellipses[0].bounds, (Rect{98, 98, 102, 102}));
    EXPECT_EQ(paintDC.ellipses[0].brush.colour, Red);
    for (const RecordedLine& line : paintDC.lines) EXPECT_EQ(line.mode, RasterMode::Copy);

    RecordingDC lineDC;
    RecordingDC markerDC;
    f.scene.markerDevice = [&markerDC]() -> DeviceContext* { return &markerDC; };
    paintPattern(lineDC, f.scene);
    EXPECT_TRUE(lineDC.ellipses.empty());
    EXPECT_EQ(markerDC.ellipses.size(), 5u);
    EXPECT_EQ(lineDC.lines.size(), paintDC.lines.size());

    // A source that answers nothing, or markers switched off: none anywhere.
    f.scene.markerDevice = []() -> DeviceContext* { return nullptr; };
    RecordingDC none;
    paintPattern(none, f.scene);
    EXPECT_TRUE(none.ellipses.empty());
    f.scene.markerDevice = nullptr;
    f.scene.markers = false;
    paintPattern(none, f.scene);
    EXPECT_TRUE(none.ellipses.empty());
    EXPECT_FALSE(none.lines.empty());
}

// The path's ends come back mapped by the zoom: the first entry's start when it is drawn, the
// end of the last element still shown (after an undo, before a fill and a history record).
TEST(PatternPaint, ThePathsEndsComeBackMappedByTheZoom) {
    PainterFixture f;
    f.add(PatternElement::line({10, 10}, {100, 50}, Green));
    f.add(PatternElement::curve(ElementKind::Arc, {100, 50}, {150, 20}, {200, 50}, Pink));
    f.add(PatternElement::line({200, 50}, {250, 150}, Green)).state = ElementState::Undone;
    f.add(PatternElement::fill(ElementKind::CloseStitch, 1.0, 1.0, 0, {}, {}));
    f.elements.emplace_back(HistoryRecord{});
    f.scene.transform.zoomX = 2.0f;
    f.scene.transform.zoomY = 3.0f;
    RecordingDC dc;
    const PathEnds ends = paintPattern(dc, f.scene);
    EXPECT_EQ(ends.start, (Point{20, 30}));
    EXPECT_EQ(ends.end, (Point{400, 150})) << "the arc's end, mapped";
    for (const RecordedLine& line : dc.lines) EXPECT_LE(line.to.x, 400) << "the undone line is not drawn";

    // A first entry that is not a live element gives no start.
    for (const bool history : {true, false}) {
        PainterFixture g;
        if (history) {
            g.elements.emplace_back(HistoryRecord{});
        } else {
            g.add(PatternElement::line({10, 10}, {20, 20}, Green)).state = ElementState::Undone;
        }
        g.add(PatternElement::line({50, 60}, {200, 60}, Green));
        const PathEnds later = g.paint();
        EXPECT_FALSE(later.start);
        EXPECT_EQ(later.end, (Point{200, 60}));
    }
}

} // namespace
