// The paint of a pattern window: what the window hands the painter and what it keeps from a
// paint (the path's ends, the extents, the grid pens and the tool pen, the paint count), its
// markers on window device contexts, the credit screen behind the access code.

#include "PaintFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace korva;
using namespace korva::paint_test;

namespace {

// The line colour the fixture's default settings use, so pattern lines paint in it until the
// settings change.
constexpr Colour Green = 0x00BE00; // the built-in line colour, RGB(0, 190, 0)
constexpr Colour Pink = 0x8000FF;  // arcs, RGB(255, 0, 128)

// The paint reads the line colour from the shared settings at each paint, so a change made between
// two paints shows without re-adding the element.
TEST(WindowPaint, ColourSettingsChangedBetweenPaintsShowAtTheNextPaint) {
    PaintFixture f;
    f.add(PatternElement::line({100, 100}, {300, 100}, Green));
    f.paint();
    EXPECT_EQ(f.at(200, 100), Green);
    // The element still carries Green, so a pixel of 0x123456 at the next paint shows that the
    // painted colour follows the setting.
    colours().Crline = 0x123456;
    f.paint();
    EXPECT_EQ(f.at(200, 100), Colour{0x123456});
    // colours() is shared by every test, so the defaults go back or later tests would inherit
    // 0x123456.
    installDefaultColours(colours());
}

TEST(WindowPaint, MarkersAreSkippedWithoutAWindowDeviceContext) {
    PaintFixture f;
    // With no factory there is no window device context, so the paint draws the pattern but no Red
    // markers.
    f.host.windowDCFactory = nullptr;
    f.add(PatternElement::line({100, 100}, {200, 100}, Green));
    f.paint();
    EXPECT_EQ(f.at(150, 100), Green);
    EXPECT_EQ(f.countOf(Red), 0);
}

TEST(WindowPaint, TheFirstElementSetsTheStartPointAfterItIsDrawn) {
    PaintFixture f;
    // Zoomed before the pattern comes, so that no start point is known before the first paint.
    f.view->zoom().setZoom(2.0f, 2.0f);
    f.add(PatternElement::line({50, 60}, {200, 60}, Green));
    f.add(PatternElement::line({200, 60}, {200, 200}, Green));
    f.paint();
    // Zoom 2 maps the first line's start (50, 60) to (100, 120); the start point is taken after
    // the element is drawn.
    EXPECT_EQ(f.view->pathEnds().startPoint(), (Point{100, 120}));
    EXPECT_FALSE(f.markerAt(100, 120)) << "this pass compared with the start point known before";
    f.paint();
    // The second paint compares with the start point the first paint stored, so the marker now
    // appears there.
    EXPECT_TRUE(f.markerAt(100, 120));

    // A first entry that is not a live element leaves the start point alone.
    for (const bool history : {true, false}) {
        PaintFixture g;
        // (-1, -1) stands in for an unset start point, so any write by the paint would show.
        g.view->pathEnds().setStartPoint({-1, -1});
        if (history) {
            test::putEntry(g.document, HistoryRecord{});
        } else {
            g.add(PatternElement::line({10, 10}, {20, 20}, Green), ElementState::Undone);
        }
        g.add(PatternElement::line({50, 60}, {200, 60}, Green));
        g.paint();
        // A history record or an undone first entry leaves the start point untouched even though a
        // live line follows.
        EXPECT_EQ(g.view->pathEnds().startPoint(), (Point{-1, -1}));
    }
}

TEST(WindowPaint, TheCurrentPointFollowsTheLastVisibleElementAfterAnUndo) {
    PaintFixture f;
    f.add(PatternElement::line({10, 10}, {100, 50}, Green));
    f.add(PatternElement::curve(ElementKind::Arc, {100, 50}, {150, 20}, {200, 50}, Pink));
    f.add(PatternElement::line({200, 50}, {250, 150}, Green), ElementState::Undone);
    f.add(PatternElement::fill(ElementKind::CloseStitch, 1.0, 1.0, 0, {}, {}));
    test::putEntry(f.document, HistoryRecord{});
    // Each axis is set on its own, passing the other axis's current factor, giving zoomX 2 and
    // zoomY 3.
    f.view->zoom().setZoom(2.0f, f.view->zoom().state().zoomY);
    f.view->zoom().setZoom(f.view->zoom().state().zoomX, 3.0f);
    RecordingDC dc;
    f.view->OnDraw(dc);
    EXPECT_TRUE(f.view->pathEnds().currentPointSet());
    // The arc ends at (200, 50), which maps to (200*2, 50*3) = (400, 150); the undone line, the
    // fill and the history record after it do not move the point.
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{400, 150})) << "the arc's end, mapped";
    // The tool's first click is set to the same mapped current point.
    EXPECT_EQ(f.view->tools().state().clickX[0], 400.0);
    EXPECT_EQ(f.view->tools().state().clickY[0], 150.0);
    EXPECT_TRUE(f.view->pathEnds().currentPointSet());
    // The undone line would end at 250*2 = 500, so any line past x 400 would mean it was drawn.
    for (const RecordedLine& line : dc.lines) EXPECT_LE(line.to.x, 400) << "the undone line is not drawn";
}

TEST(WindowPaint, AnEmptyDocumentPaintsNothingAndKeepsTheCurrentPoint) {
    PaintFixture f;
    f.view->pathEnds().setCurrentPoint({7, 9});
    f.paint();
    // Every pixel of the 800 by 600 window is fabric.
    EXPECT_EQ(f.countOf(Fabric), 800 * 600);
    EXPECT_EQ(f.view->paintState().extents.minX, 0.0);
    EXPECT_EQ(f.view->paintState().extents.minY, 0.0);
    EXPECT_EQ(f.view->paintState().extents.maxX, 0.0);
    EXPECT_EQ(f.view->paintState().extents.maxY, 0.0);
    RecordingDC dc;
    f.view->OnDraw(dc);
    // With no elements the paint leaves a current point set before it as it was.
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{7, 9}));
}

TEST(WindowPaint, EveryPaintRefillsTheExtentsFromTheElements) {
    PaintFixture f;
    // The three points give x from -100 to 100 and y from 0 to 100, which the extents must match
    // after the paint.
    f.add(PatternElement::curve(ElementKind::Arc, {100, 0}, {0, 100}, {-100, 0}, Pink));
    f.paint();
    EXPECT_EQ(f.view->paintState().extents.minX, -100.0);
    EXPECT_EQ(f.view->paintState().extents.maxX, 100.0);
    EXPECT_EQ(f.view->paintState().extents.minY, 0.0);
    EXPECT_EQ(f.view->paintState().extents.maxY, 100.0);
}

// Pixels in the rectangle (view coordinates, right and bottom excluded) that are not fabric.
int markedPixels(const PaintFixture& f, Rect r) {
    // Used to tell whether the credit screen drew inside a region; anything but fabric counts.
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (f.at(x, y) != Fabric) ++count;
    return count;
}

TEST(WindowPaint, TheAccessCodeShowsTheCreditScreenOnceThenThePaintIsNormal) {
    const Rect square{200, 65, 380, 245};
    const Rect needle{200, 285, 420, 325};
    const Rect lines{200, 350, 500, 410};
    PaintFixture f;
    f.add(PatternElement::line({500, 500}, {700, 500}, Green));
    f.type("TQWNAPLORE73");
    f.paint();
    // More than half of the 180 by 180 square, that is over 16200 pixels, must be drawn.
    EXPECT_GT(markedPixels(f, square), 180 * 180 / 2);
    EXPECT_GT(markedPixels(f, needle), 200);
    EXPECT_GT(markedPixels(f, lines), 100) << "the two lines of text";
    // The pattern line from x 500 to 700 at y 500 is still drawn after the credit screen.
    EXPECT_EQ(f.at(600, 500), Green) << "the paint goes on with the pattern";
    // The typed code is cleared once shown, which is why the next paint is normal.
    EXPECT_TRUE(f.view->keyboard().state().typedCode.empty());

    f.paint();
    EXPECT_EQ(markedPixels(f, square), 0);
    EXPECT_EQ(markedPixels(f, needle), 0);
    EXPECT_EQ(markedPixels(f, lines), 0);
    EXPECT_EQ(f.at(600, 500), Green);

    // Each near miss differs by case, a trailing space, a missing last character or an extra first
    // character, so only the exact code shows the screen.
    for (const std::string near : {"tqwnaplore73", "TQWNAPLORE73 ", "TQWNAPLORE7", "XTQWNAPLORE73"}) {
        SCOPED_TRACE(near);
        f.type(near);
        f.paint();
        EXPECT_EQ(markedPixels(f, square), 0);
        // A code that does not match is kept as typed.
        EXPECT_EQ(f.view->keyboard().state().typedCode, near);
        f.view->onChar(U'\r'); // Enter forgets what was typed
    }
}

TEST(WindowPaint, PaintCountersArePerView) {
    PaintFixture a;
    PaintFixture b;
    a.paint();
    a.paint();
    b.paint();
    // Two paints of one view count 2 while the other view's single paint counts 1, so the counter
    // is not shared.
    EXPECT_EQ(a.view->paintState().paintCounter, 2);
    EXPECT_EQ(b.view->paintState().paintCounter, 1);
}

TEST(WindowPaint, DevicePixelsPerHundredthOfAMillimetreFallBackTo96DpiOnADeviceWithoutSize) {
    const struct {
        int dpi;
        double expected;
    } cases[] = {{0, 96.0 / 2540.0}, {-3, 96.0 / 2540.0}, {96, 96.0 / 2540.0}, {600, 600.0 / 2540.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        PaintFixture f;
        RecordingDC dc;
        dc.reportedDpi = c.dpi;
        f.view->OnDraw(dc);
        EXPECT_DOUBLE_EQ(f.view->paintState().devicePixelsPer001mm, c.expected);
    }
}

TEST(WindowPaint, APaintRefreshesGridPensWindowAndSettingsAndLeavesTheToolPenDotted) {
    PaintFixture f;
    f.host.bar[BarCombo::Machine] = 1; // single-head
    // A tool's own pen is solid until the paint passes the grid pens through it.
    f.view->onCommand(CommandId::Line);
    f.view->onMouseMove({1, 1});
    ASSERT_EQ(f.view->tools().state().drawPenStyle, 0);
    RecordingDC dc;
    f.view->OnDraw(dc);
    // The paint applies the pending bar settings to the document.
    EXPECT_FALSE(f.view->machine().state().settingsPending);
    EXPECT_EQ(f.view->GetDocument().settings().machineType, 2);
    EXPECT_EQ(f.view->paintState().clientRect, (Rect{0, 0, 800, 600}));

    // The next paint must pick up the new scroll position and client size rather than keep those
    // of the first paint.
    f.host.scroll = {40, 70};
    f.host.client = {300, 200};
    // Changing the sub-grid colour shows the grid pens are rebuilt at each paint.
    colours().GridSub = 0x010203;
    f.view->OnDraw(dc);
    EXPECT_EQ(f.view->paintState().scrollPosition, (Point{40, 70}));
    EXPECT_EQ(f.view->paintState().clientRect, (Rect{0, 0, 300, 200}));
    EXPECT_EQ(f.view->paintState().gridPenSub.colour, Colour{0x010203});
    EXPECT_EQ(f.view->paintState().gridPenSub.style, PenStyle::Solid);
    EXPECT_EQ(f.view->paintState().gridPenSub.width, 1);
    EXPECT_EQ(f.view->paintState().gridPenMain.colour, colours().GridMain);
    EXPECT_EQ(f.view->paintState().gridPenMain.width, 1);
    EXPECT_EQ(f.view->paintState().gridPenDotted.style, PenStyle::Dot);
    EXPECT_EQ(f.view->paintState().gridPenDotted.width, 0);
    // The tool pen, solid before, now takes style 2 and width 0 from the paint.
    EXPECT_EQ(f.view->tools().state().drawPenStyle, 2);
    EXPECT_EQ(f.view->tools().state().drawPenWidth, 0);
    // Restores the shared colours changed above.
    installDefaultColours(colours());
}

TEST(WindowPaint, WhilePrintingOrPreviewingThePaintDrawsNoElements) {
    for (const bool printing : {true, false}) {
        SCOPED_TRACE(printing ? "printing" : "preview");
        PaintFixture f;
        f.add(PatternElement::line({100, 100}, {200, 100}, Green));
        f.view->setPrinting(printing);
        // Each pass turns on exactly one of printing and preview.
        f.view->setPreview(!printing);
        f.view->pathEnds().setCurrentPoint({1, 2});
        RecordingDC dc;
        f.view->OnDraw(dc);
        EXPECT_TRUE(dc.lines.empty());
        EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{1, 2}));
        EXPECT_EQ(f.view->pathEnds().startPoint(), (Point{-1, -1}));
        EXPECT_EQ(f.view->paintState().extents.maxX, 200.0) << "the extents are refilled all the same";
        // Only a printed page leaves the bar settings pending; the preview applies them.
        EXPECT_EQ(f.view->machine().state().settingsPending, printing) << "a printed page does not apply the bar";
    }
}

TEST(WindowPaint, ASegmentCrossingTheWindowIsPaintedFromEdgeToEdgeAfterAScroll) {
    PaintFixture f;
    // Colour 0 is given, yet the pixels below are the line colour, since the paint takes it from
    // the settings.
    f.add(PatternElement::line({-100000, 2300}, {100000, 2300}, 0));
    f.paint();                   // applies the bar, which scrolls to the origin
    f.host.scroll = {1000, 2000}; // then the user scrolls
    f.paint();
    // After scrolling to (1000, 2000) the 800-wide window spans x 1000 to 1799, so its left edge,
    // a middle column and its last column must all be line.
    for (const int x : {1000, 1400, 1799}) EXPECT_EQ(f.at(x, 2300), Colour{0x00BE00}) << x;
}

} // namespace
