// The zoom commands: steps with their limits and scroll caps, free zoom, original size,
// rectangle zoom, view drag, and the tool points that must follow a zoom change.

#include "KeyboardZoomFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korva::test {
namespace {

bool enabled(const CMyView& view, CommandId id) { return view.commandState(id).value().enabled; }
bool checked(const CMyView& view, CommandId id) { return view.commandState(id).value().checked; }

// The helpers above read one flag of the state the view reports for a command, so the tests below
// can check which commands are offered and which show as checked.
TEST(StepZoom, MultipliesBothAxesAndTheScrollSize) {
    KeyboardZoomFixture f;
    // Each step multiplies the last scroll size by 1.2 and drops the fraction: 2562 × 1.2 = 3074.4
    // gives 3074, then 3074 × 1.2 = 3688.8 gives 3688, so the sizes fall a little below 1.44 or
    // 1.728 times the work area.
    const Size expected[] = {{3074, 12290}, {3688, 14748}, {4425, 17697}};
    for (const Size& size : expected) {
        EXPECT_TRUE(f.view->onCommand(CommandId::ZoomIn));
        EXPECT_EQ(f.host.lastScrollSize().width, size.width);
        EXPECT_EQ(f.host.lastScrollSize().height, size.height);
    }
    // Three steps of 1.2 give 1.2³ = 1.728, and both axes share that one factor.
    EXPECT_NEAR(f.view->zoom().state().zoomX, 1.728, 1e-5);
    EXPECT_EQ(f.view->zoom().state().zoomY, f.view->zoom().state().zoomX);
    // The rulers learn the new factor and the window is painted anew.
    ASSERT_FALSE(f.host.rulerUpdates.empty());
    EXPECT_EQ(f.host.rulerUpdates.back().kind, RulerKind::Setting);
    EXPECT_FLOAT_EQ(f.host.rulerUpdates.back().zoomX, f.view->zoom().state().zoomX);
    EXPECT_TRUE(f.host.invalidations.back());

    // Stepping back divides by 1.2 and truncates again: 4425 / 1.2 = 3687.5 gives 3687, one pixel
    // short of the 3688 reached on the way up.
    f.view->onCommand(CommandId::ZoomOut);
    EXPECT_NEAR(f.view->zoom().state().zoomX, 1.44, 1e-5);
    EXPECT_EQ(f.host.lastScrollSize().width, 3687);
    EXPECT_EQ(f.host.lastScrollSize().height, 14747);
}

TEST(StepZoom, ZoomInStopsAtTheLimitOfTheMachine) {
    const struct {
        int machine, grid;
        double limit;
    } cases[] = {{0, 0, 11.0}, {0, 1, 11.0}, {1, 0, 5.0}, {1, 1, 6.0}, {2, 1, 6.0}};
    for (const auto& c : cases) {
        KeyboardZoomFixture f(c.machine, c.grid);
        // Forty steps run well past every limit, and the two checks that follow bracket the stop:
        // the factor has reached the limit, while one step less was still below it.
        for (int i = 0; i < 40; ++i) f.view->onCommand(CommandId::ZoomIn);
        EXPECT_GE(f.view->zoom().state().zoomX, c.limit) << c.machine << c.grid;
        EXPECT_LT(f.view->zoom().state().zoomX / 1.2, c.limit) << c.machine << c.grid;
        EXPECT_FALSE(enabled(*f.view, CommandId::ZoomIn));
        // The scroll size never passes its cap.
        EXPECT_LE(f.host.lastScrollSize().height, 27729);
    }
}

TEST(StepZoom, ZoomInIsDisabledOnceTheScrollSizeReachesItsCap) {
    KeyboardZoomFixture f; // 10242 high: capped after six steps, long before factor 11
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(enabled(*f.view, CommandId::ZoomIn)) << i;
        f.view->onCommand(CommandId::ZoomIn);
    }
    // 10242 × 1.2⁵ ≈ 25485 still fits, while 10242 × 1.2⁶ ≈ 30582 is held at 27729, at a factor
    // near 2.986.
    EXPECT_EQ(f.host.lastScrollSize().height, 27729);
    EXPECT_LT(f.view->zoom().state().zoomX, 3.0f);
    EXPECT_FALSE(enabled(*f.view, CommandId::ZoomIn));
}

TEST(StepZoom, ZoomOutStopsBelowTheFloor) {
    KeyboardZoomFixture f;
    // Each step divides by 1.2: 1 / 1.2 = 0.833333, down to 1 / 1.2⁵ = 0.401878.
    const double factors[] = {0.833333, 0.694444, 0.578704, 0.482253, 0.401878};
    for (double factor : factors) {
        EXPECT_TRUE(enabled(*f.view, CommandId::ZoomOut));
        f.view->onCommand(CommandId::ZoomOut);
        EXPECT_NEAR(f.view->zoom().state().zoomX, factor, 1e-5);
    }
    EXPECT_FALSE(enabled(*f.view, CommandId::ZoomOut));
    // Once the command is disabled, it leaves the factor alone and sets no scroll size.
    f.host.clearRecords();
    f.view->onCommand(CommandId::ZoomOut);
    EXPECT_NEAR(f.view->zoom().state().zoomX, 0.401878, 1e-5);
    EXPECT_TRUE(f.host.scrollSizeCalls.empty());
}

TEST(FreeZoom, TakesTheFactorsAndScrollsOverTheZoomedWorkArea) {
    const struct {
        int machine, grid;
        FreeZoomData factors;
        Size scrollSize;
    } cases[] = {
        {0, 0, {2.0, 3.0}, {5120, 30720}},     // 2560 by 10240 units
        {1, 1, {2.5, 0.5}, {9525, 1905}},      // 3810 by 3810 mm
        {0, 1, {30.0, 30.0}, {32767, 32767}},  // capped
    };
    // Free zoom scales the work area without the margin: 2560 × 2 = 5120 and 10240 × 3 = 30720.
    // That height passes the 27729 seen for steps; here only 32767 clips, as with 30 on both axes.
    for (const auto& c : cases) {
        KeyboardZoomFixture f(c.machine, c.grid);
        f.host.client = {300, 200}; // the window's size plays no part
        f.host.freeZoomAnswers.push_back(c.factors);
        f.view->onCommand(CommandId::FreeZoom);
        EXPECT_FLOAT_EQ(f.view->zoom().state().zoomX, static_cast<float>(c.factors.x));
        EXPECT_FLOAT_EQ(f.view->zoom().state().zoomY, static_cast<float>(c.factors.y));
        EXPECT_EQ(f.host.lastScrollSize().width, c.scrollSize.width);
        EXPECT_EQ(f.host.lastScrollSize().height, c.scrollSize.height);
    }
}

TEST(FreeZoom, AsksWithTheCurrentFactorsAndTheirRanges) {
    KeyboardZoomFixture f;
    f.view->onCommand(CommandId::ZoomIn);
    f.view->onCommand(CommandId::FreeZoom); // cancelled
    ASSERT_EQ(f.host.freeZoomShown.size(), 1u);
    EXPECT_NEAR(f.host.freeZoomShown[0].x, 1.2, 1e-6);
    // The two entries bound the horizontal and vertical fields alike.
    const std::vector<DialogRange>& ranges = f.host.freeZoomRanges[0];
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].controlId, 1068);
    EXPECT_EQ(ranges[1].controlId, 1049);
    for (const DialogRange& range : ranges) {
        EXPECT_EQ(range.minimum, 0.3);
        EXPECT_EQ(range.maximum, 30.0);
        EXPECT_FALSE(range.integer);
    }
    EXPECT_NEAR(f.view->zoom().state().zoomX, 1.2, 1e-6);
    // A factor outside the range never takes effect, even if a dialog let it through.
    f.host.clearRecords();
    // Each command takes one queued answer in order. The first is refused for its horizontal 50,
    // above 30. The second is refused for its NaN vertical factor, which passes no range
    // comparison.
    f.host.freeZoomAnswers.push_back(FreeZoomData{50.0, 2.0});
    f.host.freeZoomAnswers.push_back(FreeZoomData{2.0, std::nan("")});
    f.view->onCommand(CommandId::FreeZoom);
    f.view->onCommand(CommandId::FreeZoom);
    EXPECT_NEAR(f.view->zoom().state().zoomX, 1.2, 1e-6);
    EXPECT_TRUE(f.host.scrollSizeCalls.empty());
}

TEST(FreeZoom, AStepFromUnequalFactorsTakesTheHorizontalOne) {
    KeyboardZoomFixture f;
    f.host.freeZoomAnswers.push_back(FreeZoomData{2.0, 3.0});
    f.view->onCommand(CommandId::FreeZoom);
    f.view->onCommand(CommandId::ZoomOut);
    // The step starts from zoomX alone: 2.0 / 1.2 = 1.6667. zoomY takes that same value, not 3.0 /
    // 1.2.
    EXPECT_NEAR(f.view->zoom().state().zoomX, 1.6667, 1e-4);
    EXPECT_EQ(f.view->zoom().state().zoomY, f.view->zoom().state().zoomX);
}

TEST(OriginalSize, ReturnsToOneOnlyWhenNeitherFactorIsOne) {
    KeyboardZoomFixture f;
    // setZoom sets both axes, so each call passes the other axis's current value back to change
    // only one.
    f.view->zoom().setZoom(1.0f, f.view->zoom().state().zoomY);
    f.view->zoom().setZoom(f.view->zoom().state().zoomX, 2.0f);
    // One factor is already 1, so the command does nothing: zoomY stays 2 and no scroll size is
    // set.
    f.view->onCommand(CommandId::OriginalSize);
    EXPECT_EQ(f.view->zoom().state().zoomY, 2.0f);
    EXPECT_TRUE(f.host.scrollSizeCalls.empty());

    f.view->zoom().setZoom(3.0f, f.view->zoom().state().zoomY);
    f.view->onCommand(CommandId::OriginalSize);
    EXPECT_EQ(f.view->zoom().state().zoomX, 1.0f);
    EXPECT_EQ(f.view->zoom().state().zoomY, 1.0f);
    // The window's size first, then the work area with its margin at zoom 1.
    ASSERT_EQ(f.host.scrollSizeCalls.size(), 2u);
    // 2592 by 10272 is the 2560 by 10240 work area plus a 32-pixel margin on each axis.
    EXPECT_EQ(f.host.scrollSizeCalls[0].width, 800);
    EXPECT_EQ(f.host.scrollSizeCalls[1].width, 2592);
    EXPECT_EQ(f.host.scrollSizeCalls[1].height, 10272);
    // At zoom 1 there is nothing to drag, so view drag is not offered.
    EXPECT_FALSE(enabled(*f.view, CommandId::ViewDrag));
}

TEST(ZoomChange, PendingToolPointsKeepTheirPatternPositions) {
    KeyboardZoomFixture f;
    f.view->onCommand(CommandId::Line);
    f.click({100, 60});
    f.view->onCommand(CommandId::ZoomIn);
    // The pending click at view (100, 60) is rescaled with the factor, 100 × 1.2 = 120 and 60 ×
    // 1.2 = 72, so it stays over the same pattern point.
    EXPECT_NEAR(f.view->tools().state().clickX[0], 120.0, 1e-3);
    EXPECT_NEAR(f.view->tools().state().clickY[0], 72.0, 1e-3);
    // At 1.2, view (240, 120) maps back to pattern (200, 100), and the first point is still
    // pattern (100, 60).
    f.click({240, 120});
    const std::vector<PatternElement> lines = f.liveElements();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[0], (Point{100, 60}));
    EXPECT_EQ(lines[0].points[1], (Point{200, 100}));
}

TEST(RectangleZoom, TheArmingClickDoesNotReachTheTool) {
    KeyboardZoomFixture f;
    f.view->onCommand(CommandId::Line);
    f.view->onCommand(CommandId::RectangleZoom);
    EXPECT_TRUE(checked(*f.view, CommandId::RectangleZoom));
    // The armed zoom takes the click, so the line tool counts none and makes no element.
    f.click({100, 100});
    EXPECT_EQ(f.view->tools().state().clickCount, 0);
    EXPECT_TRUE(f.liveElements().empty());
}

TEST(RectangleZoom, ZoomsToTheDraggedRectangle) {
    // 800 by 600 window; the rectangle's height gives the factor for both axes.
    const struct {
        const char* label;
        Point from, to;
    } cases[] = {{"down right", {100, 100}, {300, 250}}, {"up left", {300, 250}, {100, 100}}};
    for (const auto& c : cases) {
        KeyboardZoomFixture f;
        f.view->onCommand(CommandId::RectangleZoom);
        f.view->zoom().buttonDown(c.from);
        f.view->zoom().mouseMove({200, 180});
        f.view->zoom().mouseMove(c.to);
        f.view->zoom().buttonUp(c.to);
        EXPECT_FLOAT_EQ(f.view->zoom().state().zoomX, 4.0f) << c.label;
        EXPECT_FLOAT_EQ(f.view->zoom().state().zoomY, 4.0f) << c.label;
        // 2562 by 10242 times 4, the height capped.
        EXPECT_EQ(f.host.lastScrollSize().width, 10248) << c.label;
        EXPECT_EQ(f.host.lastScrollSize().height, 22000) << c.label;
        // The rectangle's top-left corner (100, 100) times 4 becomes the scroll position (400,
        // 400).
        EXPECT_EQ(f.host.scroll, (Point{400, 400})) << c.label;
        EXPECT_EQ(f.view->zoom().state().viewDragMode, DragMode::None) << c.label;
        // The frame is drawn, each move erases and redraws it, the release erases it.
        const Rect small = ZoomRectangle{c.from, {200, 180}}.frame();
        const Rect whole{100, 100, 300, 250};
        const Rect start{c.from.x, c.from.y, c.from.x, c.from.y};
        // Each frame appears twice, once to show it and once to erase it, because drawing the same
        // not-xor frame again restores the pixels. The start frame is the empty rectangle at the
        // press point.
        const std::vector<Rect> frames{start, start, small, small, whole, whole};
        EXPECT_EQ(f.host.focusFrames, frames) << c.label;
    }
}

TEST(RectangleZoom, StaysArmedForARectangleItCannotUse) {
    const struct {
        const char* label;
        Point to;
    } cases[] = {{"no width", {100, 300}}, {"no height", {300, 100}}, {"too small", {120, 120}}, {"too wide", {950, 300}}};
    for (const auto& c : cases) {
        KeyboardZoomFixture f;
        f.view->onCommand(CommandId::RectangleZoom);
        f.view->zoom().buttonDown({100, 100});
        f.view->zoom().buttonUp(c.to);
        EXPECT_EQ(f.view->zoom().state().zoomX, 1.0f) << c.label;
        // A refused rectangle leaves the zoom armed, with the button no longer held, so the next
        // press can try again.
        EXPECT_EQ(f.view->zoom().state().viewDragMode, DragMode::RectangleZoom) << c.label;
        EXPECT_FALSE(f.view->zoom().state().viewDragHeld) << c.label;
        EXPECT_TRUE(f.host.scrollSizeCalls.empty()) << c.label;
    }
}

TEST(RectangleZoom, IsTakenBackByEscapeTheRightButtonAToolOrTheCommandAgain) {
    const struct {
        const char* label;
        void (*takeBack)(KeyboardZoomFixture&);
    } cases[] = {
        {"Escape", [](KeyboardZoomFixture& f) { f.view->onKeyDown(0x1B, KeyFlags{}); }},
        {"right button", [](KeyboardZoomFixture& f) { f.view->onRightButtonDown({400, 300}, KeyFlags{}); }},
        {"a tool", [](KeyboardZoomFixture& f) { f.view->onCommand(CommandId::Arc); }},
        {"the command again", [](KeyboardZoomFixture& f) { f.view->onCommand(CommandId::RectangleZoom); }},
    };
    for (const auto& c : cases) {
        KeyboardZoomFixture f;
        f.view->onCommand(CommandId::Line);
        f.view->onCommand(CommandId::RectangleZoom);
        // Each case arms the zoom over the line tool and then takes it back one way.
        c.takeBack(f);
        EXPECT_EQ(f.view->zoom().state().viewDragMode, DragMode::None) << c.label;
        EXPECT_FALSE(checked(*f.view, CommandId::RectangleZoom)) << c.label;
        // A drag that would have zoomed is no rectangle any more.
        KeyFlags held;
        held.leftButton = true;
        f.view->onLeftButtonDown({100, 100}, held);
        f.view->onMouseMove({300, 250}, held);
        // With the zoom taken back, this press and release go to the line tool instead, so the
        // factor stays 1 and no frame is drawn.
        f.view->onLeftButtonUp({300, 250}, KeyFlags{});
        EXPECT_EQ(f.view->zoom().state().zoomX, 1.0f) << c.label;
        EXPECT_TRUE(f.host.focusFrames.empty()) << c.label;
        EXPECT_TRUE(f.host.scrollSizeCalls.empty()) << c.label;
    }
    // Escape with the button still down erases the frame on the window.
    KeyboardZoomFixture f;
    f.view->onCommand(CommandId::RectangleZoom);
    KeyFlags held;
    held.leftButton = true;
    f.view->onLeftButtonDown({100, 100}, held);
    f.view->onMouseMove({200, 180}, held);
    // The press drew the start frame and the move replaced it with the small one. Escape erases
    // that last frame, so the list ends with the small frame twice.
    f.view->onKeyDown(0x1B, KeyFlags{});
    EXPECT_EQ(f.view->zoom().state().viewDragMode, DragMode::None);
    EXPECT_FALSE(f.view->zoom().state().viewDragHeld);
    const Rect start{100, 100, 100, 100};
    const Rect small{100, 100, 200, 180};
    EXPECT_EQ(f.host.focusFrames, (std::vector<Rect>{start, start, small, small}));
    // The release after Escape finds no armed zoom and changes nothing.
    f.view->onLeftButtonUp({300, 250}, KeyFlags{});
    EXPECT_EQ(f.view->zoom().state().zoomX, 1.0f);
}

TEST(RectangleZoom, CapsEachFactorAtEleven) {
    KeyboardZoomFixture f;
    f.host.freeZoomAnswers.push_back(FreeZoomData{3.0, 2.0});
    f.view->onCommand(CommandId::FreeZoom);
    f.view->onCommand(CommandId::RectangleZoom);
    f.view->zoom().buttonDown({0, 0});
    // Each factor is multiplied by 4 from its own value: 2 × 4 = 8, while 3 × 4 = 12 passes the
    // cap and becomes 11.
    f.view->zoom().buttonUp({100, 150}); // ratio 4 on both axes
    EXPECT_FLOAT_EQ(f.view->zoom().state().zoomX, 11.0f);
    EXPECT_FLOAT_EQ(f.view->zoom().state().zoomY, 8.0f);
}

TEST(ViewDrag, MovesTheContentWithTheMouse) {
    KeyboardZoomFixture f;
    // Only a zoomed view can be dragged.
    EXPECT_FALSE(enabled(*f.view, CommandId::ViewDrag));
    f.view->onCommand(CommandId::ViewDrag);
    EXPECT_EQ(f.view->zoom().state().viewDragMode, DragMode::None);

    f.view->onCommand(CommandId::ZoomIn);
    f.view->onCommand(CommandId::ViewDrag);
    EXPECT_TRUE(checked(*f.view, CommandId::ViewDrag));
    f.host.scroll = {100, 100};
    f.view->zoom().buttonDown({500, 400});
    f.view->zoom().buttonUp({450, 380});
    // The scroll moves by press minus release, (500 - 450, 400 - 380) = (50, 20), added to (100,
    // 100). The mode ends with the release, so each drag needs the command again.
    EXPECT_EQ(f.host.scroll, (Point{150, 120}));
    EXPECT_EQ(f.view->zoom().state().viewDragMode, DragMode::None);

    // Past the edge the view stops at it; a release without a press does nothing.
    f.view->onCommand(CommandId::ViewDrag);
    f.view->zoom().buttonDown({100, 100});
    f.view->zoom().buttonUp({400, 100});
    // 150 - 300 = -150 is held at the left edge 0, and y stays 120 because this drag had no
    // vertical movement.
    EXPECT_EQ(f.host.scroll, (Point{0, 120}));
    f.host.scrollCalls.clear();
    // With the mode already ended, this release has no press to pair with and scrolls nothing.
    f.view->zoom().buttonUp({0, 0});
    EXPECT_TRUE(f.host.scrollCalls.empty());
}

} // namespace
} // namespace korva::test
