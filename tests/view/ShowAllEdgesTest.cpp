// Show all at its edges: an empty pattern has nothing to fit, and turning Show all off after
// another zoom brings the window back over the work area where the pattern went.

#include "DocumentEntries.h"
#include "KeyboardZoomFixture.h"

#include "context/ScrollSizes.h"

#include <gtest/gtest.h>

namespace korva::test {
namespace {

TEST(ShowAllEdges, AnEmptyPatternLeavesZoomAndGridAlone) {
    KeyboardZoomFixture f;
    EXPECT_TRUE(f.view->onCommand(CommandId::ShowAll));
    EXPECT_FALSE(f.view->zoom().state().fitAll);
    EXPECT_EQ(f.view->zoom().state().zoomX, 1.0f);
    EXPECT_EQ(f.view->zoom().state().zoomY, 1.0f);
    EXPECT_TRUE(f.view->machine().state().showGrid);
    EXPECT_FALSE(f.view->commandState(CommandId::ShowAll)->checked);
}

TEST(ShowAllEdges, OffAfterARectangleZoomShowsTheWorkAreaWhereThePatternWent) {
    const struct {
        int machine; // bar index
        bool farCorner;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine);
        KeyboardZoomFixture f(c.machine);
        putEntries(f.document, {PatternElement::line({100, 50}, {400, 250}, 0)});
        // A rectangle zoom deep into the work area scrolls far from the origin.
        f.view->onCommand(CommandId::RectangleZoom);
        f.view->onLeftButtonDown({400, 300}, KeyFlags{true});
        f.view->onMouseMove({500, 400}, KeyFlags{true});
        f.view->onLeftButtonUp({500, 400}, KeyFlags{});
        ASSERT_GT(f.view->zoom().state().zoomX, 1.0f);
        ASSERT_NE(f.host.scroll, (Point{0, 0}));

        f.view->onCommand(CommandId::ShowAll);
        f.view->onCommand(CommandId::ShowAll);
        ASSERT_FALSE(f.view->zoom().state().fitAll);
        const PatternSettings& settings = f.document.settings();
        const Size total = initialScrollSize(settings.machineType, settings.grid);
        EXPECT_EQ(f.host.lastScrollSize(), total);
        EXPECT_EQ(f.view->zoom().totalScrollSize(), total);
        const Point expected = c.farCorner ? Point{total.width - f.host.client.width, total.height - f.host.client.height}
                                           : Point{0, 0};
        EXPECT_EQ(f.host.scroll, expected);
        // The pattern lies in what the window shows.
        const Extents extents = patternExtents(f.document.elements());
        EXPECT_GE(extents.minX, expected.x);
        EXPECT_LE(extents.maxX, expected.x + f.host.client.width);
        EXPECT_GE(extents.minY, expected.y);
        EXPECT_LE(extents.maxY, expected.y + f.host.client.height);
        // The rulers were told of the new position.
        ASSERT_FALSE(f.host.rulerUpdates.empty());
        EXPECT_EQ(f.host.rulerUpdates.back().scrollX, expected.x);
        EXPECT_EQ(f.host.rulerUpdates.back().scrollY, expected.y);
    }
}

} // namespace
} // namespace korva::test
