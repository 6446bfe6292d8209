// A curve run that yields no arch on an empty pattern: the path has no end yet, so the next
// guide starts at the click, never at (-1, -1).

#include "ToolsTestFixture.h"

#include <gtest/gtest.h>

namespace korva::test {
namespace {

TEST(CurveRunEdges, ARunWithoutArchesOnAnEmptyPatternChainsFromTheClick) {
    for (const CommandId tool : {CommandId::SCurve, CommandId::WCurve}) {
        SCOPED_TRACE(static_cast<int>(tool));
        ToolsFixture f;
        f.tool(tool);
        // Three points in a line with the second outside the other two: no guide, no arch.
        f.draw({{100, 100}, {300, 100}, {200, 100}});
        ASSERT_TRUE(f.elements().empty());
        EXPECT_EQ(f.view->tools().state().clickCount, 1);
        EXPECT_EQ(f.view->tools().state().clickX[0], 200.0);
        EXPECT_EQ(f.view->tools().state().clickY[0], 100.0);
        EXPECT_EQ(f.view->tools().state().bandPoint, (Point{200, 100}));
        // The band of the next guide runs from the click, not from the corner.
        f.window.clear();
        f.move({350, 150});
        ASSERT_FALSE(f.window.lines.empty());
        for (const DrawnLine& line : f.window.lines) EXPECT_EQ(line.from, (Point{200, 100}));
    }
}

} // namespace
} // namespace korva::test
