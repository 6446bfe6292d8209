// Show all: the pattern fitted into the window and moved into view, and back again.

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
    document.elementList.emplace_back(first);
    document.elementList.emplace_back(second);
}

bool checked(const KeyboardZoomFixture& f) { return f.view->commandState(ZoomCommand::ShowAll).value().checked; }

Point lowCorner(const CMyDoc& document) {
    const Extents extents = patternExtents(document.elementList);
    return {static_cast<std::int32_t>(extents.minX), static_cast<std::int32_t>(extents.minY)};
}

TEST(ShowAll, FitsThePatternIntoTheWindowAndBackToTheOrigin) {
    KeyboardZoomFixture f; // multi-needle, 800 by 600 window
    addPattern(f.document, {100, 50}, {400, 250});
    f.view->toolMode = ToolMode::Line;
    EXPECT_TRUE(f.view->onCommand(ZoomCommand::ShowAll));
    // (800 - 30) / 300 across, (600 - 30) / 200 down: the smaller serves both axes.
    EXPECT_NEAR(f.view->zoomX, 770.0 / 300.0, 1e-5);
    EXPECT_EQ(f.view->zoomY, f.view->zoomX);
    EXPECT_TRUE(f.view->fitAll);
    EXPECT_TRUE(checked(f));
    EXPECT_FALSE(f.view->showGrid);
    EXPECT_EQ(f.view->toolMode, ToolMode::Select);
    // The low corner now shows 15 pixels into the window: pattern (6, 6) at this factor.
    EXPECT_EQ(lowCorner(f.document), (Point{6, 6}));
    EXPECT_EQ(f.view->modelToView(lowCorner(f.document)), (Point{15, 15}));

    f.view->onCommand(ZoomCommand::ShowAll);
    EXPECT_EQ(f.view->zoomX, 1.0f);
    EXPECT_EQ(f.view->zoomY, 1.0f);
    EXPECT_FALSE(f.view->fitAll);
    EXPECT_TRUE(f.view->showGrid);
    EXPECT_EQ(lowCorner(f.document), (Point{0, 0}));
    // Each move is in the history, and the scroll sizes were left alone.
    const std::vector<HistoryRecord> moves = f.history();
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].kind, ElementKind::HistoryMove);
    EXPECT_EQ(moves[0].ids, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(moves[0].values[0], -94);
    EXPECT_EQ(moves[0].values[1], -44);
    EXPECT_EQ(moves[1].values[0], -6);
    for (const PatternElement& element : f.liveElements()) EXPECT_EQ(element.state, 5);
    EXPECT_TRUE(f.host.scrollSizeCalls.empty());
    EXPECT_TRUE(f.document.IsModified());
}

TEST(ShowAll, MovesToTheScrollPositionAndBackToTheFarCornerOnSingleNeedles) {
    KeyboardZoomFixture f(1, 0); // single-head, inches: the work area ends at 4800
    addPattern(f.document, {1000, 2000}, {1400, 2300});
    f.host.scroll = {200, 100};
    f.view->onCommand(ZoomCommand::ShowAll);
    const Point shown = f.view->modelToView(lowCorner(f.document));
    EXPECT_NEAR(shown.x, 215, 1);
    EXPECT_NEAR(shown.y, 115, 1);
    f.view->onCommand(ZoomCommand::ShowAll);
    const Extents extents = patternExtents(f.document.elementList);
    EXPECT_EQ(extents.maxX, 4800.0);
    EXPECT_EQ(extents.maxY, 4800.0);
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
        f.view->onCommand(ZoomCommand::ShowAll);
        EXPECT_FLOAT_EQ(f.view->zoomX, c.factor) << c.label;
        EXPECT_FLOAT_EQ(f.view->zoomY, c.factor) << c.label;
    }
}

TEST(ShowAll, DoesNothingWithoutAPatternOrAWindow) {
    {
        KeyboardZoomFixture f;
        PatternElement hidden = PatternElement::line({0, 0}, {100, 0}, 0);
        hidden.state = 0;
        f.document.elementList.emplace_back(hidden);
        f.view->onCommand(ZoomCommand::ShowAll);
        EXPECT_FALSE(f.view->fitAll);
        EXPECT_TRUE(f.view->showGrid);
        EXPECT_EQ(f.view->zoomX, 1.0f);
        EXPECT_TRUE(f.history().empty());
    }
    {
        KeyboardZoomFixture f;
        addPattern(f.document, {100, 50}, {400, 250});
        f.host.client = {0, 0};
        f.view->onCommand(ZoomCommand::ShowAll);
        EXPECT_FALSE(f.view->fitAll);
        EXPECT_EQ(f.view->zoomX, 1.0f);
        EXPECT_EQ(lowCorner(f.document), (Point{100, 50}));
    }
}

} // namespace
} // namespace korva::test
