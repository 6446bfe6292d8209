// The drawing-tool state machine driven by mouse messages: tool commands, click sequences,
// the elements committed, chaining, the right button, and the routing of the mouse to edit
// tools and to an armed zoom.
#include "DocumentEntries.h"
#include "ToolsTestFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace korva;
using namespace korva::test;

namespace {

// Returns the first element and records a non-fatal failure unless the pattern holds exactly one.
// On an empty pattern it returns a default-constructed element, so callers can still read its
// fields without indexing an empty vector.
PatternElement onlyElement(const ToolsFixture& f) {
    const std::vector<PatternElement> all = f.elements();
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? PatternElement{} : all.front();
}

// Copies the three-point array so that a whole point set can be compared with one EXPECT_EQ
// against an array literal.
std::array<Point, 3> pointsOf(const PatternElement& e) { return e.points; }

} // namespace

TEST(ToolCommands, EachToolCommandSetsItsModeAndChecksOnlyItself) {
    // The inner loop walks this same table. A row added here is checked both as the chosen tool
    // and as every other tool's unchecked neighbour.
    const std::vector<std::pair<CommandId, ToolMode>> table = {
        {CommandId::Line, ToolMode::Line},     {CommandId::Arc, ToolMode::Arc},
        {CommandId::Arch, ToolMode::Arch},     {CommandId::Step, ToolMode::Step},
        {CommandId::CStep, ToolMode::CStep},   {CommandId::WLine, ToolMode::WLine},
        {CommandId::SCurve, ToolMode::SCurve}, {CommandId::WCurve, ToolMode::WCurve},
        {CommandId::SLine, ToolMode::SLine},
    };
    for (const auto& [command, mode] : table) {
        SCOPED_TRACE(toInt(command));
        // A fresh fixture for each row, so the mode and repaint records of the previous row cannot
        // leak into this one.
        ToolsFixture f;
        f.tool(command);
        EXPECT_EQ(f.view->tools().state().toolMode, mode);
        // This is an ASSERT so that back() is never called on an empty record.
        ASSERT_FALSE(f.host.invalidations.empty());
        EXPECT_TRUE(f.host.invalidations.back()); // repainted with the background erased
        for (const auto& [other, otherMode] : table) {
            // An empty optional would mean the view does not answer for that id, so the test
            // asserts before dereferencing.
            const std::optional<ViewCommandState> state = f.view->commandState(other);
            ASSERT_TRUE(state);
            EXPECT_TRUE(state->enabled);
            EXPECT_EQ(state->checked, other == command);
        }
        EXPECT_FALSE(f.view->commandState(CommandId::Select)->checked);
    }
}

// Select is checked by default and unchecked while Modify is on. Choosing Select, even after
// another tool came in between, both turns Modify off and checks Select again.
TEST(ToolCommands, SelectEndsModifyAndIsCheckedOnlyInSelectWithoutModify) {
    ToolsFixture f;
    EXPECT_TRUE(f.view->commandState(CommandId::Select)->checked); // the default tool
    putEntry(f.document, PatternElement::line({0, 0}, {10, 10}, 0));
    f.tool(CommandId::Modify);
    EXPECT_FALSE(f.view->commandState(CommandId::Select)->checked);
    f.tool(CommandId::Line);
    f.tool(CommandId::Select);
    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Select);
    EXPECT_FALSE(f.view->modify().on());
    EXPECT_TRUE(f.view->commandState(CommandId::Select)->checked);
    // Ids of other features are not the tools' to answer.
    EXPECT_FALSE(f.view->tools().commandState(CommandId::ShowGrid));
    // The tools return false for a command that is not theirs, leaving it to other handlers.
    EXPECT_FALSE(f.view->tools().onCommand(CommandId::ShowGrid));
}

// The first click of the Line tool survives the switch to Step. The Step's first point is
// therefore 40,48 from before the switch, and the next click at 80,48 commits it.
TEST(ToolCommands, ChoosingAToolKeepsThePendingPoint) {
    ToolsFixture f;
    f.tool(CommandId::Line);
    f.click({40, 48});
    f.tool(CommandId::Step);
    EXPECT_EQ(f.view->tools().state().clickCount, 1);
    f.click({80, 48});
    const PatternElement step = onlyElement(f);
    EXPECT_EQ(step.kind, ElementKind::Step);
    EXPECT_EQ(step.points[0], (Point{40, 48}));
}

TEST(ToolCommits, StraightToolsCommitTheirKindPenAndColour) {
    // The expected colours come from a default-constructed ColourSettings, so the rows match only
    // while the view draws with default colours.
    const ColourSettings palette;
    struct Case {
        CommandId command;
        ElementKind kind;
        std::int32_t penStyle;
        Colour colour;
    };
    // Line draws with pen style 0 in Crline. Step and CStep draw with pen style 1 in Crstep.
    const Case table[] = {
        {CommandId::Line, ElementKind::Line, 0, palette.Crline},
        {CommandId::Step, ElementKind::Step, 1, palette.Crstep},
        {CommandId::CStep, ElementKind::CStep, 1, palette.Crstep},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(toInt(c.command));
        ToolsFixture f;
        f.tool(c.command);
        f.draw({{10, 20}, {90, 70}});
        const PatternElement e = onlyElement(f);
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.state, 1);
        EXPECT_EQ(e.id, 1);
        EXPECT_EQ(e.penWidth, 0); // the paint leaves the tool pen zero wide
        EXPECT_EQ(e.penStyle, c.penStyle);
        EXPECT_EQ(e.colour, c.colour);
        EXPECT_EQ(e.points[0], (Point{10, 20}));
        EXPECT_EQ(e.points[1], (Point{90, 70}));
        // The document's counter reaches 1 with the first commit. That value is the id the element
        // received.
        EXPECT_EQ(f.view->GetDocument().elementCounter(), 1);
        EXPECT_EQ(f.view->pathEnds().startPoint(), (Point{10, 20}));
        EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{90, 70}));
        // After the commit one click is still pending: the end point 90,70 becomes the first point
        // of the next element.
        EXPECT_EQ(f.view->tools().state().clickCount, 1);
        EXPECT_TRUE(f.document.IsModified());
    }
}

TEST(ToolCommits, ViewPointsAreStoredInModelUnitsRoundingHalvesUp) {
    ToolsFixture f;
    // With both zoom factors at 2, a view point halves to model units. For example 100,100 becomes
    // 50,50, and 201 becomes 100.5.
    f.view->zoom().setZoom(2.0f, 2.0f);
    f.tool(CommandId::Line);
    f.draw({{100, 100}, {201, 100}});
    const PatternElement e = onlyElement(f);
    EXPECT_EQ(e.points[0], (Point{50, 50}));
    EXPECT_EQ(e.points[1], (Point{101, 50})); // 100.5 rounds up
}

TEST(ToolCommits, ArcAndArchCommitArcsWithTheirPointRoles) {
    ToolsFixture f;
    const Colour arc = ColourSettings{}.CrArc;
    // The Arc's three clicks are stored in click order.
    f.tool(CommandId::Arc); // Arc: start, through, end
    f.draw({{100, 100}, {150, 50}, {200, 100}});
    EXPECT_TRUE(f.document.IsModified());
    // Clearing the flag here shows that the Arch commit sets it again by itself.
    f.document.SetModifiedFlag(false);
    f.tool(CommandId::Arch); // Arch: start (chained), end, height
    // The Arch's start is the line-free chained end 200,100. Its clicks are the end 300,100 and
    // then the height 250,150. The height is stored in the middle slot and the end last.
    f.draw({{300, 100}, {250, 150}});
    EXPECT_TRUE(f.document.IsModified());
    const std::vector<PatternElement> all = f.elements();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].kind, ElementKind::Arc);
    EXPECT_EQ(pointsOf(all[0]), (std::array<Point, 3>{{{100, 100}, {150, 50}, {200, 100}}}));
    EXPECT_EQ(all[1].kind, ElementKind::Arc); // the Arch tool commits an Arc too
    EXPECT_EQ(pointsOf(all[1]), (std::array<Point, 3>{{{200, 100}, {250, 150}, {300, 100}}}));
    for (const PatternElement& e : all) {
        EXPECT_EQ(e.colour, arc);
        EXPECT_EQ(e.penStyle, 0);
        EXPECT_EQ(e.penWidth, 0);
        EXPECT_EQ(e.state, 1);
    }
    EXPECT_EQ(all[0].id, 1);
    // Ids grow by one with each commit, whichever tool made the element.
    EXPECT_EQ(all[1].id, 2);
    // The arch ends at its second click, where the path goes on.
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{300, 100}));
    // At zoom 1 a view point and a model point coincide. The pending first click of the next
    // element is therefore 300.0 in view units.
    EXPECT_EQ(f.view->tools().state().clickX[0], 300.0);
    EXPECT_EQ(f.view->tools().state().clickCount, 1);
    EXPECT_EQ(f.view->tools().state().bandPoint, (Point{300, 100}));
}

// After a Line commit the line's end is click 1. A single Arc click then becomes the through
// point, and clickCount reads 3, as it does after an arc's own two clicks. One more click commits
// the arc from 200,100.
TEST(ToolChaining, ALineThenTheArcToolTakesTheNextClickAsThroughPoint) {
    ToolsFixture f;
    f.tool(CommandId::Line);
    f.draw({{100, 100}, {200, 100}});
    f.tool(CommandId::Arc);
    f.draw({{250, 50}});
    EXPECT_EQ(f.view->tools().state().clickCount, 3);
    f.draw({{300, 100}});
    const std::vector<PatternElement> all = f.elements();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(pointsOf(all[1]), (std::array<Point, 3>{{{200, 100}, {250, 50}, {300, 100}}}));
    EXPECT_EQ(all[1].id, 2);
}

TEST(ToolChaining, ARightClickEndsTheToolAndAnEmptyPatternStartsAfresh) {
    struct Case {
        const char* name;
        bool drawFirst;
        int clicksForNextLine;
    };
    // With a committed line, the right click keeps the line's end as the pending point, so one
    // click makes the next line. With only a first click down and nothing drawn, the point is
    // dropped and two clicks are needed.
    const Case table[] = {{"non-empty pattern keeps the chain", true, 1},
                          {"empty pattern starts afresh", false, 2}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        ToolsFixture f;
        f.tool(CommandId::Line);
        f.draw({{100, 100}});
        if (c.drawFirst) f.draw({{200, 100}});
        // Only the right click's repaints are counted from here.
        f.host.clearRecords();
        f.rightClick({400, 400});
        EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Select);
        EXPECT_EQ(f.view->tools().state().clickCount, c.drawFirst ? 1 : 0);
        // The right click moves both the band and the click point back to the path's current
        // point.
        EXPECT_EQ(f.view->tools().state().bandPoint, f.view->pathEnds().currentPoint());
        EXPECT_EQ(f.view->tools().state().clickPoint, f.view->pathEnds().currentPoint());
        // The right click repaints exactly once, with the background erased.
        EXPECT_EQ(f.host.invalidations, std::vector<bool>{true});

        const std::size_t before = f.elements().size();
        f.tool(CommandId::Line);
        f.draw({{300, 200}});
        EXPECT_EQ(f.elements().size(), before + (c.clicksForNextLine == 1 ? 1 : 0));
        if (c.clicksForNextLine == 2) f.draw({{350, 250}});
        const PatternElement last = f.elements().back();
        // Expected start of the newest line: the old end 200,100 when the chain was kept, or the
        // new first click 300,200 when it started afresh.
        EXPECT_EQ(last.points[0], c.drawFirst ? (Point{200, 100}) : (Point{300, 200}));
    }
}

TEST(ToolChaining, ARightClickAtTheThirdPointDropsItAndTheArcStartsAgainAtP0) {
    // This holds for every three-point tool: a right click while the third point is awaited drops
    // only the through point.
    for (const CommandId command : {CommandId::Arc, CommandId::Arch, CommandId::SCurve, CommandId::WCurve}) {
        SCOPED_TRACE(toInt(command));
        ToolsFixture f;
        f.tool(CommandId::Line);
        f.draw({{100, 100}, {200, 100}});
        f.tool(command);
        f.draw({{250, 50}});
        ASSERT_EQ(f.view->tools().state().clickCount, 3);
        f.rightClick();
        EXPECT_EQ(f.view->tools().state().clickCount, 1);
        // The right click committed nothing: only the line is there.
        EXPECT_EQ(f.elements().size(), 1u);
        f.tool(command);
        f.draw({{260, 160}});
        EXPECT_EQ(f.view->tools().state().clickCount, 3);
        // clickX[0] still holds 200, the line's end. The new click at 260,160 becomes the through
        // point.
        EXPECT_EQ(f.view->tools().state().clickX[0], 200.0);
        EXPECT_EQ(f.view->tools().state().clickX[1], 260.0);
        EXPECT_EQ(f.view->tools().state().clickY[1], 160.0);
    }
}

// The mirror line leaves clickCount at 3. The next Line still commits from the path end 200,100
// with a single click, not from the mirror point 150,300.
TEST(ToolChaining, AMirrorLineLeftPendingDoesNotStickTheNextTool) {
    ToolsFixture f;
    f.tool(CommandId::Line);
    f.draw({{100, 100}, {200, 100}});
    f.view->chooseTool(ToolMode::MirrorLine);
    f.draw({{150, 300}});
    ASSERT_EQ(f.view->tools().state().clickCount, 3);
    f.tool(CommandId::Line);
    f.draw({{200, 200}});
    ASSERT_EQ(f.elements().size(), 2u);
    EXPECT_EQ(f.elements().back().points[0], (Point{200, 100}));
}

// A click is ignored when it lands, in model units, on a point the element already has. At zoom 4,
// 101,101 maps to 25.25,25.25, which rounds to 25,25 and matches 100,100. 104 maps to 26, so that
// line commits. The arc end 101,98 maps to 25.25,24.5, which rounds half up to 25,25: its start.
TEST(ToolClicks, RepeatedPointsAreIgnored) {
    struct Case {
        const char* name;
        float zoom;
        CommandId command;
        std::vector<Point> clicks;
        int clickCount; // after the clicks
        std::size_t committed;
    };
    const Case table[] = {
        {"same spot twice", 1.0f, CommandId::Line, {{100, 100}, {100, 100}}, 1, 0},
        {"one model point at zoom 4", 4.0f, CommandId::Line, {{100, 100}, {101, 101}}, 1, 0},
        {"next model point at zoom 4", 4.0f, CommandId::Line, {{100, 100}, {104, 100}}, 1, 1},
        {"arc through point on its start", 1.0f, CommandId::Arc, {{100, 100}, {100, 100}}, 1, 0},
        {"arc end on its start", 1.0f, CommandId::Arc, {{100, 100}, {150, 50}, {100, 100}}, 3, 0},
        {"arc end on its through point", 1.0f, CommandId::Arc, {{100, 100}, {150, 50}, {150, 50}}, 3, 0},
        {"arc end one model point from its start at zoom 4",
         4.0f,
         CommandId::Arc,
         {{100, 100}, {200, 40}, {101, 98}},
         3,
         0},
        {"arch height point on its start", 1.0f, CommandId::Arch, {{100, 100}, {200, 100}, {100, 100}}, 3, 0},
        {"arch height point on its end", 1.0f, CommandId::Arch, {{100, 100}, {200, 100}, {200, 100}}, 3, 0},
        {"undee line on one spot", 1.0f, CommandId::SLine, {{100, 100}, {100, 100}}, 1, 0},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        ToolsFixture f;
        f.view->zoom().setZoom(c.zoom, c.zoom);
        f.tool(c.command);
        // Every click but the last is drawn, so the last can be tested on its own.
        f.draw({c.clicks.begin(), c.clicks.end() - 1});
        // Both values are taken before the last click so that an ignored click can be shown to
        // change neither.
        const double lastX = f.view->tools().state().clickX[2];
        const Point bandBefore = f.view->tools().state().bandPoint;
        f.click(c.clicks.back());
        EXPECT_EQ(f.view->tools().state().clickCount, c.clickCount);
        EXPECT_EQ(f.elements().size(), c.committed);
        if (c.committed == 0) {
            EXPECT_FALSE(f.document.IsModified());
            EXPECT_EQ(f.view->tools().state().bandPoint, bandBefore); // the band on the window stays as it is
            EXPECT_EQ(f.view->tools().state().clickX[2], lastX);
        }
    }
}

TEST(ToolClicks, ClicksSnapToTheGridAndKeepTheRawClick) {
    // 13 lies nearer 16 than 8, and 3 nearer 0 than 8. The stored click is snapped, while
    // clickPoint keeps the raw window point.
    ToolsFixture f; // multi-needle, English, 1/8 inch: sub-grid of 8 units
    f.view->machine().setSnapToGrid(true);
    f.tool(CommandId::Line);
    f.click({13, 3});
    EXPECT_EQ(f.view->tools().state().clickX[0], 16.0);
    EXPECT_EQ(f.view->tools().state().clickY[0], 0.0);
    EXPECT_EQ(f.view->tools().state().clickPoint, (Point{13, 3}));
    EXPECT_EQ(f.view->tools().state().bandPoint, (Point{16, 0}));
}

TEST(ToolCommits, TheUndoneEntriesGoWithTheNextCommit) {
    ToolsFixture f;
    // A path of three lines of which an Undo hid the second, an undone move record behind
    // them and a live record after that.
    std::vector<Entry> entries;
    // Four ends give three connected lines: 100 to 200, 200 to 300, and 300 to 350.
    const Point ends[] = {{100, 100}, {200, 100}, {300, 100}, {350, 100}};
    for (std::int32_t i = 0; i < 3; ++i) {
        PatternElement line = PatternElement::line(ends[i], ends[i + 1], 0);
        line.id = i + 1;
        line.state = i == 1 ? ElementState::Undone : ElementState::Normal;
        entries.push_back(line);
    }
    HistoryRecord move;
    move.kind = ElementKind::HistoryMove;
    move.active = 0;
    entries.push_back(move);
    HistoryRecord live;
    live.kind = ElementKind::HistoryRotate;
    live.active = 1;
    entries.push_back(live);
    putEntries(f.document, entries);
    // With undo pending, the next commit first drops what was undone.
    f.view->GetDocument().setUndoPending(true);
    f.tool(CommandId::Line);
    // The first click sits on the path's end and commits nothing. The records are cleared after it
    // so that only the commit's repaint is counted.
    f.draw({{350, 100}});
    f.host.clearRecords();

    f.draw({{400, 100}});
    std::vector<std::int32_t> ids;
    int records = 0;
    for (const Entry& entry : f.document.elements()) {
        if (const PatternElement* e = asElement(entry)) ids.push_back(e->id);
        if (asHistory(entry)) ++records;
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 3, 4}));
    // The inactive move record went with the undone line.
    EXPECT_EQ(records, 1); // only the active record stays
    EXPECT_FALSE(f.view->GetDocument().undoPending());
    EXPECT_EQ(f.host.invalidations, std::vector<bool>{true});
}

// CloseStitch, armed with one Line click down, turns the next click into a dashed boundary in the
// arc colour. It then drops the pending point and moves fillStage to 2. An arc drawn from three
// fresh clicks ends the fill and resumes chaining.
TEST(ToolCommits, ArmedFillBoundariesAreDashedInTheArcColourAndTheSecondStartsAfresh) {
    ToolsFixture f;
    f.tool(CommandId::Line);
    f.draw({{100, 100}});
    f.tool(CommandId::CloseStitch); // armed with the first point already down
    f.draw({{300, 100}});
    const PatternElement boundary = onlyElement(f);
    EXPECT_EQ(boundary.kind, ElementKind::Line);
    EXPECT_EQ(boundary.penStyle, 1);
    EXPECT_EQ(boundary.colour, ColourSettings{}.CrArc);
    EXPECT_EQ(f.view->tools().state().clickCount, 0); // the second boundary is not chained on
    EXPECT_EQ(f.view->tools().state().fillStage, 2);
    EXPECT_EQ(f.view->tools().state().fillKind, FillKind::CloseStitch);

    f.tool(CommandId::Arc);
    // Three clicks are needed because clickCount was 0, leaving no chained start.
    f.draw({{100, 140}, {200, 160}, {300, 140}});
    EXPECT_EQ(f.view->tools().state().fillKind, FillKind::None);
    EXPECT_EQ(f.view->tools().state().fillStage, 0);
    EXPECT_EQ(f.view->tools().state().clickCount, 1);
}

// Pending clicks are kept in view units and rescaled on a zoom change. 150,50 at zoom 1 becomes
// 300,100 at zoom 2. The third click at 400,200 maps back to model 200,100, so the arc equals its
// zoom-1 clicks.
TEST(ToolZoom, PendingPointsFollowAZoomChange) {
    ToolsFixture f;
    f.tool(CommandId::Arc);
    f.draw({{100, 100}, {150, 50}});
    f.view->zoom().setZoom(2.0f, 2.0f); // the pending points follow from zoom 1
    EXPECT_EQ(f.view->tools().state().clickX[1], 300.0);
    EXPECT_EQ(f.view->tools().state().clickY[1], 100.0);
    f.draw({{400, 200}});
    const PatternElement arc = onlyElement(f);
    EXPECT_EQ(pointsOf(arc), (std::array<Point, 3>{{{100, 100}, {150, 50}, {200, 100}}}));
}

TEST(ToolZoom, AnArmedZoomOrDragTakesTheClickFromTheTool) {
    // Once either command has armed a drag (viewDragMode is not None), the next click belongs to
    // the zoom. The tool keeps its single pending point, nothing is committed, and no band is
    // drawn.
    for (const CommandId command : {CommandId::RectangleZoom, CommandId::ViewDrag}) {
        SCOPED_TRACE(toInt(command));
        ToolsFixture f;
        f.view->zoom().setZoom(2.0f, 2.0f); // only a zoomed view has anywhere to be dragged to
        f.tool(CommandId::Line);
        f.draw({{100, 100}});
        ASSERT_TRUE(f.view->onCommand(command));
        ASSERT_NE(f.view->zoom().state().viewDragMode, DragMode::None);
        // Only lines drawn after arming are checked.
        f.window.clear();
        f.draw({{200, 100}});
        EXPECT_EQ(f.view->tools().state().clickCount, 1);
        EXPECT_TRUE(f.elements().empty());
        EXPECT_TRUE(f.window.lines.empty()); // no band follows the mouse either
    }
}

TEST(ToolMouse, LeftButtonUpRepaintsOnlyOutsideTheDrawingTools) {
    struct Case {
        ToolMode toolMode;
        bool modify;
        bool repaint;
    };
    // Line and SLine release without a repaint. Select, Move, and Line with Modify on each repaint
    // once with an erase.
    const Case table[] = {{ToolMode::Line, false, false},
                          {ToolMode::SLine, false, false},
                          {ToolMode::Select, false, true},
                          {ToolMode::Move, false, true},
                          {ToolMode::Line, true, true}};
    for (const Case& c : table) {
        SCOPED_TRACE(static_cast<int>(c.toolMode));
        ToolsFixture f;
        // On an empty pattern a release repaints nothing, whatever the tool.
        f.view->onLeftButtonUp({5, 5}, {});
        EXPECT_TRUE(f.host.invalidations.empty()); // nothing to show on an empty pattern
        putEntry(f.document, PatternElement::line({0, 0}, {10, 10}, 0));
        f.view->chooseTool(c.toolMode);
        if (c.modify) f.tool(CommandId::Modify);
        // Choosing a tool repaints for its own reasons: only the release's repaint counts here.
        f.host.invalidations.clear();
        f.view->onLeftButtonUp({5, 5}, {});
        EXPECT_EQ(f.host.invalidations, c.repaint ? std::vector<bool>{true} : std::vector<bool>{});
    }
}

namespace {

// One mouse event as the edit tool received it: the event name, the key flags packed into bits,
// and view coordinates.
struct ToolCall {
    std::string what;
    // Each KeyFlags field maps to one bit in order: 1, 2, 4, 8. So {false,true,false,true} gives
    // 2+8=10.
    std::uint32_t flags;
    std::int32_t x;
    std::int32_t y;
};

// An edit tool that logs every mouse call into the caller's vector and reports its own lifetime
// through a flag. On a left click it removes itself from the view.
class ScriptedTool final : public EditTool {
  public:
    // The flag turns true here and false in the destructor, which lets the test see when the view
    // deletes the tool. The vector and flag must outlive the tool.
    ScriptedTool(CMyView& view, std::vector<ToolCall>& calls, bool* alive)
        : view_(view), calls_(calls), alive_(alive) {
        *alive_ = true;
    }
    ~ScriptedTool() override { *alive_ = false; }
    int kind() const override { return 1; }
    void leftButtonDown(std::uint32_t flags, std::int32_t x, std::int32_t y) override {
        calls_.push_back({"down", flags, x, y});
        // A tool that has done its job takes itself out, then still looks at itself.
        view_.tools().removeEditTool();
        calls_.back().what += kind() == 1 ? "+removed" : "";
    }
    void mouseMove(std::uint32_t flags, std::int32_t x, std::int32_t y) override {
        calls_.push_back({"move", flags, x, y});
    }
    void rightButtonDown(std::uint32_t flags, std::int32_t x, std::int32_t y) override {
        calls_.push_back({"right", flags, x, y});
    }
    void activate() override {}

  private:
    // Held so that the tool can remove itself from the view's tools.
    CMyView& view_;
    std::vector<ToolCall>& calls_;
    bool* alive_;
};

} // namespace

TEST(ToolEditTool, AnInstalledToolTakesTheMouseInViewCoordinatesAndMayRemoveItself) {
    ToolsFixture f;
    // The scroll offset turns window point 5,6 into view point 1005,2006 before the tool sees it.
    f.host.scroll = {1000, 2000};
    f.tool(CommandId::Line);
    std::vector<ToolCall> calls;
    bool alive = false;
    f.view->tools().installEditTool(std::make_unique<ScriptedTool>(*f.view, calls, &alive));
    f.view->onMouseMove({5, 6}, KeyFlags{false, false, true, false});
    // The second and fourth flags give 2+8=10.
    f.view->onRightButtonDown({7, 8}, KeyFlags{false, true, false, true});
    EXPECT_TRUE(alive);
    f.view->onLeftButtonDown({9, 10}, KeyFlags{true, false, false, false});
    EXPECT_FALSE(alive);
    EXPECT_FALSE(f.view->tools().installedEditTool());
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].what, "move");
    EXPECT_EQ(calls[0].flags, 4u);
    EXPECT_EQ(calls[0].x, 1005);
    EXPECT_EQ(calls[0].y, 2006);
    EXPECT_EQ(calls[1].what, "right");
    EXPECT_EQ(calls[1].flags, 10u);
    EXPECT_EQ(calls[2].what, "down+removed");
    EXPECT_EQ(calls[2].flags, 1u);
    // The click point is still recorded in view units even though the edit tool took the click.
    EXPECT_EQ(f.view->tools().state().clickPoint, (Point{1009, 2010}));
    // The tool had the clicks: the drawing tool saw none, and the right button did not end it.
    EXPECT_EQ(f.view->tools().state().clickCount, 0);
    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Line);

    bool secondAlive = false;
    std::vector<ToolCall> ignored;
    // This reuses the first flag, which the removal left false. The constructor sets it true
    // again, and the next install must then clear it.
    f.view->tools().installEditTool(std::make_unique<ScriptedTool>(*f.view, ignored, &alive));
    f.view->tools().installEditTool(std::make_unique<ScriptedTool>(*f.view, ignored, &secondAlive));
    EXPECT_FALSE(alive); // installing another deletes the old one
    EXPECT_TRUE(secondAlive);
}

// A line from 100,100 to 200,100 is moved by a click at 130,140, a shift of +30,+40. The path's
// start, its end, and the pending, band and click points all follow the end to 230,140. The tool
// then goes back to Select. A single click then completes a Rotate in the same way.
TEST(ToolTransforms, ClicksCompleteMoveAndRotateAndReturnToSelect) {
    ToolsFixture f;
    f.tool(CommandId::Line);
    f.draw({{100, 100}, {200, 100}});
    // A Move goes from P1, which its command puts on the start of the path. Here an arc
    // through point taken back with the right button leaves P1 there.
    f.tool(CommandId::Arc);
    // The path start 100,100 is not a repeat of the arc's chained first point 200,100, so it is
    // stored as the through point.
    f.draw({f.view->pathEnds().startPoint()});
    f.rightClick();
    ASSERT_EQ(f.view->tools().state().clickX[1], 100.0);
    ASSERT_EQ(f.view->tools().state().clickY[1], 100.0);
    f.view->chooseTool(ToolMode::Move);
    // Ten points fill drag buffer 0 so that the completed Move can be seen emptying it.
    f.view->tools().pointBufferForDrag(0).assign(10, Point{});
    f.draw({{130, 140}});
    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Select);
    EXPECT_EQ(f.view->pathEnds().startPoint(), (Point{130, 140}));
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{230, 140}));
    EXPECT_EQ(f.view->tools().state().clickX[0], 230.0);
    EXPECT_EQ(f.view->tools().state().bandPoint, (Point{230, 140}));
    EXPECT_EQ(f.view->tools().state().clickPoint, (Point{230, 140}));
    EXPECT_TRUE(f.view->tools().pointBufferForDrag(0).empty());

    f.view->chooseTool(ToolMode::Rotate);
    f.draw({{300, 300}});
    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Select);
    EXPECT_EQ(f.view->tools().state().clickCount, 1);
    // The Rotate's click is kept in the third click slot.
    EXPECT_EQ(f.view->tools().state().clickX[2], 300.0);
}

TEST(ToolTransforms, TheMirrorLineStretchesFromItsFirstPointAndCompletesOnTheNextClick) {
    ToolsFixture f;
    f.tool(CommandId::Line);
    f.draw({{100, 100}, {200, 100}});
    f.view->chooseTool(ToolMode::MirrorLine);
    // After the line, the mirror line's first click goes into slot 1, with clickCount at 3.
    f.draw({{150, 300}});
    EXPECT_EQ(f.view->tools().state().clickCount, 3);
    EXPECT_EQ(f.view->tools().state().clickX[1], 150.0);
    f.window.clear();
    f.move({180, 320});
    // The band is drawn with NotXor. Its latest segment runs from the mirror line's first point to
    // the mouse.
    const std::vector<DrawnLine> band = f.window.linesIn(RasterMode::NotXor);
    ASSERT_FALSE(band.empty());
    EXPECT_EQ(band.back().from, (Point{150, 300}));
    EXPECT_EQ(band.back().to, (Point{180, 320}));
    f.click({180, 320});
    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Select);
    EXPECT_EQ(f.view->tools().state().clickCount, 1);
}

// A guide that yields no arch adds nothing and leaves the end of the path where it was.
TEST(ToolChaining, ACurveGuideWithoutArchesKeepsTheEndOfThePath) {
    // Each guide tool follows a line that ends at 192,96. None of these guides yields an arch:
    // SLine clicks back on that end, and SCurve/WCurve get collinear points with the through point
    // 160 outside the span 192 to 288.
    for (const CommandId tool : {CommandId::SCurve, CommandId::WCurve, CommandId::SLine}) {
        SCOPED_TRACE(toInt(tool));
        ToolsFixture f;
        f.tool(CommandId::Line);
        f.draw({{96, 96}, {192, 96}});
        f.tool(tool);
        if (tool == CommandId::SLine) {
            // A straight guide back onto its own start point: shorter than one model unit.
            f.draw({{192, 96}});
        } else {
            // Three points on one line with the through point outside the ends: no arc.
            f.draw({{160, 96}, {288, 96}});
        }
        // Only the first line is there, and the path still ends where that line ended.
        EXPECT_EQ(f.elements().size(), 1u);
        EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{192, 96}));
    }
}
