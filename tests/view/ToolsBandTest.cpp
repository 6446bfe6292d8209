// The rubber bands of the drawing tools as the window device contexts receive them: drawn in
// not-xor with the tool pen, each move erasing the band of the move before by drawing it
// again, no erase after a paint has wiped the window, and nothing but the band drawn.
#include "DocumentEntries.h"
#include "ToolsTestFixture.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

// The not-xor lines of one mouse move.
std::vector<DrawnLine> bandOfMove(ToolsFixture& f, Point to) {
    f.window.clear();
    f.move(to);
    EXPECT_TRUE(f.window.linesIn(RasterMode::Copy).empty());
    return f.window.linesIn(RasterMode::NotXor);
}

} // namespace

TEST(ToolBands, AStraightBandIsErasedAndRedrawnWithTheToolPen) {
    const ColourSettings palette;
    struct Case {
        CommandId command;
        Pen pen;
    };
    const Case table[] = {
        {CommandId::Line, {PenStyle::Solid, 0, palette.Crline}}, {CommandId::Step, {PenStyle::Dash, 0, palette.Crstep}},
        {CommandId::CStep, {PenStyle::Dash, 0, palette.Crstep}},  {CommandId::Arc, {PenStyle::Solid, 0, palette.CrArc}},
        {CommandId::SLine, {PenStyle::Solid, 0, palette.CrArc}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(toInt(c.command));
        ToolsFixture f;
        f.tool(c.command);
        f.draw({{100, 100}});
        const std::vector<DrawnLine> first = bandOfMove(f, {200, 150});
        ASSERT_EQ(first.size(), 2u);
        EXPECT_EQ(first[0].from, first[0].to); // the band the click left has no length
        EXPECT_EQ(first[1], (DrawnLine{{100, 100}, {200, 150}, c.pen, RasterMode::NotXor}));
        const std::vector<DrawnLine> second = bandOfMove(f, {300, 50});
        ASSERT_EQ(second.size(), 2u);
        EXPECT_EQ(second[0], first[1]); // drawn again: erased
        EXPECT_EQ(second[1], (DrawnLine{{100, 100}, {300, 50}, c.pen, RasterMode::NotXor}));
        EXPECT_EQ(f.view->tools().state().bandPoint, (Point{300, 50}));
    }
}

TEST(ToolBands, NoBandWithoutAClickAndTheBandFollowsTheSnappedMouse) {
    ToolsFixture f;
    f.tool(CommandId::Line);
    EXPECT_TRUE(bandOfMove(f, {200, 150}).empty());
    f.draw({{96, 96}});
    f.view->machine().setSnapToGrid(true);
    const std::vector<DrawnLine> band = bandOfMove(f, {203, 149});
    ASSERT_EQ(band.size(), 2u);
    EXPECT_EQ(band[1].to, (Point{200, 152}));
    EXPECT_EQ(f.view->tools().state().mousePoint, (Point{200, 152}));
}

TEST(ToolBands, APaintSinceTheLastMoveSkipsTheEraseExceptOnSingleNeedleMachinesWithTheGrid) {
    struct Case {
        const char* name;
        int machine; // bar index: 0 multi-needle, 1 single-head, 2 rotating-head
        bool gridShown;
        CommandId command;
        bool erased;
    };
    const Case table[] = {
        {"multi-needle line", 0, true, CommandId::Line, false},
        {"single-head line, grid shown", 1, true, CommandId::Line, true},
        {"rotating-head step, grid shown", 2, true, CommandId::Step, true},
        {"single-head line, grid hidden", 1, false, CommandId::Line, false},
        {"single-head arc band", 1, true, CommandId::Arc, false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        ToolsFixture f(c.machine);
        f.view->machine().setGridShown(c.gridShown);
        f.tool(c.command);
        f.draw({{100, 100}});
        const std::vector<DrawnLine> before = bandOfMove(f, {200, 150});
        f.paint();
        const std::vector<DrawnLine> after = bandOfMove(f, {300, 50});
        ASSERT_EQ(after.size(), c.erased ? 2u : 1u);
        if (c.erased) {
            EXPECT_EQ(after[0], before.back());
        }
        EXPECT_EQ(after.back().to, (Point{300, 50}));
        // The move after that erases as usual.
        EXPECT_EQ(bandOfMove(f, {310, 60}).size(), 2u);
    }
}

// Three moves of an arc band: each erases the arc of the move before by drawing it again.
// The first erases the band it grew out of: the arc through P0, P1 and an end still on P1,
// which is the straight band P0-P1 and a dot.
static void expectArcBandsEraseExactly(ToolsFixture& f, const std::vector<DrawnLine>& straight, Point a,
                                       Point b, Point c, Point end) {
    const std::vector<DrawnLine> m1 = bandOfMove(f, a);
    ASSERT_GT(m1.size(), 12u); // a curve of short segments
    EXPECT_EQ(m1[0], straight.back());
    EXPECT_EQ(m1[1].from, m1[1].to);
    const std::vector<DrawnLine> d1(m1.begin() + 2, m1.end());
    const std::vector<DrawnLine> m2 = bandOfMove(f, b);
    ASSERT_GT(m2.size(), d1.size());
    EXPECT_EQ(std::vector<DrawnLine>(m2.begin(), m2.begin() + static_cast<long>(d1.size())), d1);
    const std::vector<DrawnLine> d2(m2.begin() + static_cast<long>(d1.size()), m2.end());
    const std::vector<DrawnLine> m3 = bandOfMove(f, c);
    ASSERT_GT(m3.size(), d2.size());
    EXPECT_EQ(std::vector<DrawnLine>(m3.begin(), m3.begin() + static_cast<long>(d2.size())), d2);
    EXPECT_EQ(d2.front().from, (Point{100, 300}));
    EXPECT_EQ(m3.back().to, end);
    for (const DrawnLine& line : m3)
        EXPECT_EQ(line.pen.colour, ColourSettings{}.CrArc);
}

TEST(ToolBands, TheArcBandFollowsItsEndAndErasesItselfExactly) {
    ToolsFixture f;
    f.tool(CommandId::Arc);
    f.draw({{100, 300}});
    const std::vector<DrawnLine> straight = bandOfMove(f, {300, 200});
    f.click({300, 200});
    EXPECT_EQ(f.view->tools().state().clickCount, 3);
    expectArcBandsEraseExactly(f, straight, {500, 300}, {480, 250}, {460, 320}, {460, 320});
    EXPECT_EQ(f.view->tools().state().clickX[2], 460.0);
    EXPECT_EQ(f.view->tools().state().bandPoint, (Point{460, 320}));
}

TEST(ToolBands, TheArchBandMovesItsHeightPointBetweenFixedEnds) {
    ToolsFixture f;
    f.tool(CommandId::Arch);
    f.draw({{100, 300}});
    const std::vector<DrawnLine> straight = bandOfMove(f, {500, 300});
    f.click({500, 300});
    expectArcBandsEraseExactly(f, straight, {300, 200}, {300, 400}, {320, 380}, {500, 300});
    EXPECT_EQ(f.view->tools().state().bandPoint, (Point{500, 300}));
    EXPECT_EQ(f.view->tools().state().clickX[1], 320.0);
    EXPECT_EQ(f.view->tools().state().clickY[1], 380.0);
}

TEST(ToolBands, ACommitDrawsInCopyModeWithMarkersAndLeavesAZeroBand) {
    ToolsFixture f;
    f.tool(CommandId::Line);
    f.draw({{100, 100}});
    f.move({200, 100});
    f.window.clear();
    f.click({200, 100});
    const std::vector<DrawnLine> copied = f.window.linesIn(RasterMode::Copy);
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0].from, (Point{100, 100}));
    EXPECT_EQ(copied[0].to, (Point{200, 100}));
    // The start marker of a new pattern and the end marker, both plain discs.
    ASSERT_EQ(f.window.discs.size(), 2u);
    EXPECT_EQ(f.window.discs[0].bounds, (Rect{98, 98, 102, 102}));
    EXPECT_EQ(f.window.discs[1].bounds, (Rect{198, 98, 202, 102}));
    for (const DrawnDisc& disc : f.window.discs)
        EXPECT_EQ(disc.mode, RasterMode::Copy);
    // The next line starts at the end: its first erase is a line of no length.
    const std::vector<DrawnLine> next = bandOfMove(f, {250, 150});
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].from, next[0].to);
    EXPECT_EQ(next[1], (DrawnLine{{200, 100}, {250, 150}, next[1].pen, RasterMode::NotXor}));
}

TEST(ToolBands, AMoveDrawsTheBandAloneWhateverThePatternHolds) {
    ToolsFixture f;
    std::vector<Entry> lines;
    for (int i = 0; i < 10000; ++i) lines.push_back(PatternElement::line({i % 700, 10}, {i % 700 + 5, 300}, 0));
    putEntries(f.document, lines);
    f.tool(CommandId::Line);
    f.draw({{100, 100}});
    bandOfMove(f, {200, 150});
    const std::vector<DrawnLine> band = bandOfMove(f, {210, 160});
    EXPECT_EQ(band.size(), 2u);
    EXPECT_EQ(f.window.lines.size(), 2u);
    EXPECT_TRUE(f.window.discs.empty());
}
