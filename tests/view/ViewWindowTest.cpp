// The view's side of its window: scroll sizes, rulers, scroll messages and the status texts of
// a mouse move.
#include "DocumentEntries.h"
#include "ViewFixture.h"

#include "context/StatusTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace korva;
using namespace korva::test;

namespace {

const char* const Degrees = "\xC2\xB0";

void clickAt(CMyView& view, Point client) {
    view.onLeftButtonDown(client, KeyFlags{true});
    view.onLeftButtonUp(client, KeyFlags{});
}

// Brings the tools to `mode` with `clicks` points down the way the user gets there: the Line
// or Arc command and clicks on grid corners; Move, which its command puts the tools into, and
// Select after a first point of a line. The records start empty.
void reachPhase(ViewFixture& f, ToolMode mode, int clicks) {
    CMyView& view = *f.view;
    ASSERT_TRUE(view.onCommand(mode == ToolMode::Arc ? CommandId::Arc : CommandId::Line));
    const Point points[] = {{0, 0}, {64, 0}};
    for (int i = 0; i < (clicks == 3 ? 2 : clicks); ++i)
        clickAt(view, points[i]);
    if (mode == ToolMode::Move) view.chooseTool(ToolMode::Move);
    if (mode == ToolMode::Select) {
        ASSERT_TRUE(view.onCommand(CommandId::Select));
    }
    ASSERT_EQ(view.tools().state().toolMode, mode);
    ASSERT_EQ(view.tools().state().clickCount, clicks);
    f.host.clearRecords();
}

} // namespace

TEST(ViewWindow, InitialUpdateSizesTheScrollAreaAndShowsTheRulers) {
    const struct {
        int machineType;
        GridSystem grid;
        Size scrollSize;
        Size workArea;
    } cases[] = {
        {1, GridSystem::English, {2592, 10272}, {2560, 10240}},
        {1, GridSystem::Metric, {4132, 16432}, {4100, 16400}},
        {2, GridSystem::English, {4810, 4810}, {4800, 4800}},
        {2, GridSystem::Metric, {3820, 3820}, {3810, 3810}},
        {4, GridSystem::English, {4810, 4810}, {4800, 4800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.machineType << (c.grid == GridSystem::English ? " English" : " Metric"));
        ViewFixture f(2, false);
        test::changeSettings(f.view->GetDocument(), [&](PatternSettings& s) {
            s.machineType = c.machineType;
            s.grid = c.grid;
        });
        f.host.scroll = {5, 7};
        f.view->onInitialUpdate();
        ASSERT_EQ(f.host.scrollSizeCalls.size(), 1u);
        EXPECT_EQ(f.host.scrollSizeCalls[0].width, c.scrollSize.width);
        EXPECT_EQ(f.host.scrollSizeCalls[0].height, c.scrollSize.height);
        EXPECT_EQ(f.host.rulersShown, std::vector<bool>{true});
        ASSERT_EQ(f.host.rulerUpdates.size(), 1u);
        const RulerUpdate& update = f.host.rulerUpdates[0];
        EXPECT_EQ(update.kind, RulerKind::MouseMove);
        EXPECT_EQ(update.scrollX, 5);
        EXPECT_EQ(update.scrollY, 7);
        EXPECT_EQ(update.workWidth, c.workArea.width);
        EXPECT_EQ(update.workHeight, c.workArea.height);
        EXPECT_EQ(update.machineType, c.machineType);
        EXPECT_EQ(update.gridEnglish, c.grid == GridSystem::English);
        EXPECT_EQ(update.mouseX, 0);
        EXPECT_EQ(update.mouseY, 0);
    }
}

// Before its initial update the view has no frame: rulers hear nothing, the status bar does.
TEST(ViewWindow, RulersHearNothingBeforeTheInitialUpdate) {
    ViewFixture f(2, false);
    f.view->machine().applyGridSystem(); // the setting the bar shows, taken again
    f.view->onScroll(ScrollBar::Vertical);
    f.view->onMouseMove({10, 10});
    EXPECT_TRUE(f.host.rulerUpdates.empty());
    EXPECT_EQ(f.host.paneTexts[3], "(0-10/64),(0-10/64)");
}

TEST(ViewWindow, ScrollMessagesTellTheRulersThenRepaintWithoutErasing) {
    ViewFixture f;
    f.view->zoom().setZoom(2.0f, f.view->zoom().state().zoomY);
    f.host.scroll = {40, 300};
    f.view->onScroll(ScrollBar::Vertical);
    f.view->onScroll(ScrollBar::Horizontal);
    ASSERT_EQ(f.host.rulerUpdates.size(), 2u);
    EXPECT_EQ(f.host.rulerUpdates[0].kind, RulerKind::VerticalScroll);
    EXPECT_EQ(f.host.rulerUpdates[1].kind, RulerKind::HorizontalScroll);
    EXPECT_EQ(f.host.rulerUpdates[1].scrollX, 40);
    EXPECT_EQ(f.host.rulerUpdates[1].scrollY, 300);
    EXPECT_EQ(f.host.rulerUpdates[1].zoomX, 2.0f);
    EXPECT_EQ(f.host.invalidations, (std::vector<bool>{false, false}));
}

TEST(ViewWindow, MouseMoveWritesCoordinateAndPromptPanes) {
    ViewFixture f;
    f.view->onMouseMove({0, 0});
    EXPECT_EQ(f.host.paneTexts[3], "(0-0/64),(0-0/64)");
    EXPECT_EQ(f.host.paneTexts[1], "Keyboard");
    EXPECT_EQ(f.host.paneTexts.count(5), 0u); // no angle outside a drawing tool
    EXPECT_EQ(f.host.paneInfos[3].width, 140);
    EXPECT_EQ(f.host.paneInfos[3].style, PaneStyle::Normal);
    EXPECT_EQ(f.host.paneInfos[1].width, 100);
    EXPECT_EQ(f.host.paneInfos[1].style, PaneStyle::NoBorders);
    ASSERT_EQ(f.host.rulerUpdates.size(), 1u);
    EXPECT_EQ(f.host.rulerUpdates[0].kind, RulerKind::MouseMove);

    // The client position is offset by the scroll position; the rulers get both apart.
    f.host.clearRecords();
    f.host.scroll = {64, 128};
    f.view->onMouseMove({3, 4});
    EXPECT_EQ(f.host.paneTexts[3], "(1-3/64),(2-4/64)");
    EXPECT_EQ(f.view->tools().state().mousePoint, (Point{67, 132}));
    ASSERT_EQ(f.host.rulerUpdates.size(), 1u);
    EXPECT_EQ(f.host.rulerUpdates[0].scrollX, 64);
    EXPECT_EQ(f.host.rulerUpdates[0].mouseX, 3);
    EXPECT_EQ(f.host.rulerUpdates[0].mouseY, 4);

    // A prompt per tool phase.
    const struct {
        ToolMode tool;
        int clicks;
        const char* prompt;
    } prompts[] = {{ToolMode::Line, 0, "First Point"},
                   {ToolMode::Arc, 1, "Second Point"},
                   {ToolMode::Arc, 3, "Third Point"},
                   {ToolMode::Move, 1, "Aim Point"}};
    for (const auto& p : prompts) {
        SCOPED_TRACE(p.prompt);
        ViewFixture g;
        reachPhase(g, p.tool, p.clicks);
        g.host.paneTexts[1] = "unchanged";
        g.view->onMouseMove({0, 0});
        EXPECT_EQ(g.host.paneTexts[1], p.prompt);
    }
    // Between the second and third point the pane is left alone. A click passes through that
    // phase within one message, so no mouse move meets it: what holds is the prompt table's
    // answer, no prompt, which the move takes as leaving the pane as it is.
    EXPECT_EQ(promptStringId(ToolMode::Arc, 2), 0);
}

// Straight above the first point is 90 degrees, straight below 270. With the grid shown and
// snapping on, the snapped point's angle replaces the raw one with one decimal less.
TEST(ViewWindow, AngleOfTheRubberBandWhileDrawing) {
    const struct {
        bool showGrid, snap;
        Point mouse;
        std::string raw;
        std::string final;
    } cases[] = {
        {false, true, {96, 50}, std::string("90.00") + Degrees, std::string("90.00") + Degrees},
        {true, false, {96, 150}, std::string("270.00") + Degrees, std::string("270.00") + Degrees},
        // The first point sits on a grid corner (1/8 inch = 8 units), so the snapped mouse
        // point keeps the direction: (96, 50) snaps to (96, 48).
        {true, true, {96, 50}, std::string("90.00") + Degrees, std::string("90.0") + Degrees},
        {true, true, {192, 0}, std::string("45.00") + Degrees, std::string("45.0") + Degrees},
        // Off the corners the snapped point turns the direction: (100, 50) snaps to (104, 48).
        {true, true, {100, 50}, std::string("85.03") + Degrees, std::string("80.5") + Degrees},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.final);
        ViewFixture f;
        ASSERT_TRUE(f.view->onCommand(CommandId::Line));
        clickAt(*f.view, {96, 96}); // a grid corner: snapping leaves it there
        ASSERT_EQ(f.view->tools().state().clickX[0], 96.0);
        ASSERT_EQ(f.view->tools().state().clickY[0], 96.0);
        f.host.clearRecords();
        f.view->machine().setGridShown(c.showGrid);
        f.view->machine().setSnapToGrid(c.snap);
        f.view->onMouseMove(c.mouse);
        EXPECT_EQ(f.host.paneTexts[5], c.final);
        EXPECT_EQ(f.host.paneInfos[5].width, 40);
        const auto angleWrites = std::count(f.host.paneWrites.begin(), f.host.paneWrites.end(), 5);
        EXPECT_EQ(angleWrites, c.raw == c.final ? 1 : 2);
    }
}

// Without a first point there is no angle to show, whatever the tool.
TEST(ViewWindow, NoAngleBeforeTheFirstPointOrOutsideDrawingTools) {
    for (const auto& [tool, clicks] : {std::pair{ToolMode::Line, 0}, std::pair{ToolMode::Arc, 3},
                                       std::pair{ToolMode::Move, 1}, std::pair{ToolMode::Select, 1}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(tool) << "/" << clicks);
        ViewFixture f;
        reachPhase(f, tool, clicks);
        f.view->onMouseMove({10, 10});
        EXPECT_EQ(f.host.paneTexts.count(5), 0u);
    }
}
