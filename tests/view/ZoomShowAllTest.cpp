// Show all: the pattern fitted into the window and moved into view, and back again.

#include "DocumentEntries.h"
#include "KeyboardZoomFixture.h"

#include "model/ElementList.h"

#include <gtest/gtest.h>

namespace korva::test {
namespace {

// Two chained lines whose box runs from `low` to `high` in pattern units.
void addPattern(CMyDoc& document, Point low, Point high) {
    PatternElement first = PatternElement::line(low, {high.x, low.y}, 0);
    first.id = 1;
    PatternElement second = PatternElement::line({high.x, low.y}, high, 0);
    second.id = 2;
    putEntries(document, {first, second});
}

bool enabled(const CMyView& view, CommandId id) { return view.commandState(id).value().enabled; }

bool checked(const KeyboardZoomFixture& f) {
    return f.view->commandState(CommandId::ShowAll).value().checked;
}

Point lowCorner(const CMyDoc& document) {
    const Extents extents = patternExtents(document.elements());
    return {static_cast<std::int32_t>(extents.minX), static_cast<std::int32_t>(extents.minY)};
}

TEST(ShowAll, FitsThePatternIntoTheWindowAndBackToTheOrigin) {
    KeyboardZoomFixture f; // multi-needle, 800 by 600 window
    addPattern(f.document, {100, 50}, {400, 250});
    f.view->chooseTool(ToolMode::Line);
    EXPECT_TRUE(f.view->onCommand(CommandId::ShowAll));
    // (800 - 30) / 300 across, (600 - 30) / 200 down: the smaller serves both axes.
    EXPECT_NEAR(f.view->zoom().state().zoomX, 770.0 / 300.0, 1e-5);
    EXPECT_EQ(f.view->zoom().state().zoomY, f.view->zoom().state().zoomX);
    EXPECT_TRUE(f.view->zoom().state().fitAll);
    EXPECT_TRUE(checked(f));
    EXPECT_FALSE(f.view->machine().state().showGrid);
    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Select);
    // The low corner now shows 15 pixels into the window: pattern (6, 6) at this factor.
    EXPECT_EQ(lowCorner(f.document), (Point{6, 6}));
    EXPECT_EQ(f.view->mapping().toView(lowCorner(f.document)), (Point{15, 15}));

    f.view->onCommand(CommandId::ShowAll);
    EXPECT_EQ(f.view->zoom().state().zoomX, 1.0f);
    EXPECT_EQ(f.view->zoom().state().zoomY, 1.0f);
    EXPECT_FALSE(f.view->zoom().state().fitAll);
    EXPECT_TRUE(f.view->machine().state().showGrid);
    EXPECT_EQ(lowCorner(f.document), (Point{0, 0}));
    // Each move is in the history.
    const std::vector<HistoryRecord> moves = f.history();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].kind, ElementKind::HistoryMove);
    EXPECT_EQ(moves[0].ids, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(moves[0].values[0], -94);
    EXPECT_EQ(moves[0].values[1], -44);
    EXPECT_EQ(moves[1].values[0], -6);
    for (const PatternElement& element : f.liveElements())
        EXPECT_EQ(element.state, 5);
    EXPECT_TRUE(f.document.IsModified());
    // Turning it off scrolls over the work area at zoom 1 again (2560 by 10240 plus the
    // margin), from the corner the pattern went to.
    ASSERT_EQ(f.host.scrollSizeCalls.size(), 1u);
    EXPECT_EQ(f.host.scrollSizeCalls[0], (Size{2592, 10272}));
    EXPECT_EQ(f.host.scroll, (Point{0, 0}));
}

TEST(ShowAll, TurnedOffAfterAZoomScrollsOverTheWorkAreaAgain) {
    KeyboardZoomFixture f; // multi-needle, 800 by 600 window
    addPattern(f.document, {100, 50}, {400, 250});
    f.view->onCommand(CommandId::ZoomIn);
    f.view->onCommand(CommandId::ZoomIn);
    f.host.scroll = {300, 500};
    f.view->onCommand(CommandId::ShowAll);
    f.host.clearRecords();
    f.view->onCommand(CommandId::ShowAll);
    // The zoomed scroll size of the steps is gone: zoom 1 scrolls over the work area.
    EXPECT_EQ(f.host.lastScrollSize(), (Size{2592, 10272}));
    EXPECT_EQ(f.host.scroll, (Point{0, 0}));
    EXPECT_TRUE(enabled(*f.view, CommandId::ZoomIn));
    // A zoom step after it starts from the work area, not from the old zoomed size.
    f.view->onCommand(CommandId::ZoomIn);
    EXPECT_EQ(f.host.lastScrollSize(), (Size{3110, 12326}));
}

TEST(ShowAll, MovesToTheScrollPositionAndBackToTheFarCornerOnSingleNeedles) {
    KeyboardZoomFixture f(1, 0); // single-head, inches: the work area ends at 4800
    addPattern(f.document, {1000, 2000}, {1400, 2300});
    f.host.scroll = {200, 100};
    f.view->onCommand(CommandId::ShowAll);
    const Point shown = f.view->mapping().toView(lowCorner(f.document));
    EXPECT_NEAR(shown.x, 215, 1);
    EXPECT_NEAR(shown.y, 115, 1);
    f.host.clearRecords();
    f.view->onCommand(CommandId::ShowAll);
    const Extents extents = patternExtents(f.document.elements());
    EXPECT_EQ(extents.maxX, 4800.0);
    EXPECT_EQ(extents.maxY, 4800.0);
    // The window shows the far corner of the work area (4810 by 4810 with the margin) where
    // the pattern went.
    EXPECT_EQ(f.host.lastScrollSize(), (Size{4810, 4810}));
    EXPECT_EQ(f.host.scroll, (Point{4810 - 800, 4810 - 600}));
}

TEST(ShowAll, KeepsTheFactorWithinTheZoomRange) {
    const struct {
        const char* label;
        Point low, high;
        float factor;
    } cases[] = {
        {"tiny pattern", {10, 10}, {12, 11}, 30.0f},
        {"one point", {10, 10}, {10, 10}, 30.0f},
        {"very long pattern", {0, 0}, {100000, 10}, 0.3f},
    };
    for (const auto& c : cases) {
        KeyboardZoomFixture f;
        addPattern(f.document, c.low, c.high);
        f.view->onCommand(CommandId::ShowAll);
        EXPECT_FLOAT_EQ(f.view->zoom().state().zoomX, c.factor) << c.label;
        EXPECT_FLOAT_EQ(f.view->zoom().state().zoomY, c.factor) << c.label;
    }
}

TEST(ShowAll, DoesNothingWithoutAPatternOrAWindow) {
    {
        // An empty pattern has nothing to fit: no factor, no grid change, not checked.
        KeyboardZoomFixture f;
        f.view->onCommand(CommandId::ShowAll);
        EXPECT_FALSE(f.view->zoom().state().fitAll);
        EXPECT_FALSE(checked(f));
        EXPECT_TRUE(f.view->machine().state().showGrid);
        EXPECT_EQ(f.view->zoom().state().zoomX, 1.0f);
        EXPECT_TRUE(f.document.elements().empty());
        EXPECT_FALSE(f.document.IsModified());
    }
    {
        KeyboardZoomFixture f;
        PatternElement hidden = PatternElement::line({0, 0}, {100, 0}, 0);
        hidden.state = 0;
        putEntry(f.document, hidden);
        f.view->onCommand(CommandId::ShowAll);
        EXPECT_FALSE(f.view->zoom().state().fitAll);
        EXPECT_TRUE(f.view->machine().state().showGrid);
        EXPECT_EQ(f.view->zoom().state().zoomX, 1.0f);
        EXPECT_TRUE(f.history().empty());
    }
    {
        KeyboardZoomFixture f;
        addPattern(f.document, {100, 50}, {400, 250});
        f.host.client = {0, 0};
        f.view->onCommand(CommandId::ShowAll);
        EXPECT_FALSE(f.view->zoom().state().fitAll);
        EXPECT_EQ(f.view->zoom().state().zoomX, 1.0f);
        EXPECT_EQ(lowCorner(f.document), (Point{100, 50}));
    }
}

} // namespace
} // namespace korva::test
