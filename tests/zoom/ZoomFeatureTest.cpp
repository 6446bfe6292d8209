// The zoom feature on fakes: arming takes the pointer through the window's modes, a drawn
// rectangle zooms and gives the pointer back, and leaving by any route takes the frame back.
#include "zoom/ZoomFeature.h"
#include "FeatureFakes.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

struct ZoomFixture {
    FakeContext ctx;
    FakeModes modes;
    FakeGrid grid;
    ZoomFeature zoom{ctx, modes, grid};

    PointerEvent at(Point view) const {
        PointerEvent event;
        event.view = view;
        event.snapped = view;
        return event;
    }
};

} // namespace

TEST(ZoomFeature, ArmingTakesThePointerAndTheCommandAgainGivesItBack) {
    ZoomFixture f;
    f.zoom.onCommand(CommandId::RectangleZoom);
    EXPECT_EQ(f.modes.overlay, &f.zoom.dragMode());
    EXPECT_EQ(f.zoom.state().viewDragMode, DragMode::RectangleZoom);

    f.zoom.onCommand(CommandId::RectangleZoom);
    EXPECT_EQ(f.modes.overlay, nullptr);
    EXPECT_EQ(f.modes.log.back(), "returnToTool");
    EXPECT_EQ(f.zoom.state().viewDragMode, DragMode::None);
}

TEST(ZoomFeature, ARectangleZoomsAnnouncesTheOldFactorsAndGivesThePointerBack) {
    const struct {
        const char* name;
        Point end;
        bool zooms;
    } cases[] = {
        {"a rectangle", {300, 250}, true},
        // Without width or height the zoom stays armed for another try.
        {"no width", {100, 250}, false},
        {"no height", {300, 100}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZoomFixture f;
        f.zoom.onCommand(CommandId::RectangleZoom);
        PointerMode& mode = f.zoom.dragMode();
        mode.press(f.at({100, 100}));
        mode.move(f.at({200, 200}));
        mode.release(f.at(c.end));
        EXPECT_EQ(f.ctx.announced(ViewEvent::Kind::ZoomChanged), c.zooms);
        EXPECT_EQ(f.zoom.state().viewDragMode == DragMode::None, c.zooms);
        EXPECT_EQ(f.modes.overlay == nullptr, c.zooms);
        if (c.zooms) {
            const ViewEvent& event = f.ctx.events.back().kind == ViewEvent::Kind::ZoomChanged
                                         ? f.ctx.events.back()
                                         : f.ctx.events.front();
            EXPECT_FLOAT_EQ(event.oldZoomX, 1.0f);
            EXPECT_GT(f.zoom.mapping().zoomX, 1.0f);
        }
    }
}

TEST(ZoomFeature, LeavingTheArmedModeByAnyRouteTakesItBack) {
    // The right button, the window switching to another mode, Escape: all run the mode's
    // cancel, which leaves nothing armed and nothing held.
    for (int route = 0; route < 2; ++route) {
        SCOPED_TRACE(route);
        ZoomFixture f;
        f.zoom.onCommand(CommandId::RectangleZoom);
        f.zoom.dragMode().press(f.at({10, 10}));
        ASSERT_TRUE(f.zoom.state().viewDragHeld);
        if (route == 0)
            f.zoom.dragMode().rightButton(f.at({10, 10}));
        else
            f.modes.returnToTool();
        EXPECT_FALSE(f.zoom.state().viewDragHeld);
        EXPECT_EQ(f.zoom.state().viewDragMode, DragMode::None);
        EXPECT_FALSE(f.ctx.announced(ViewEvent::Kind::ZoomChanged));
    }
}

TEST(ZoomFeature, ShowAllHidesTheGridAndEndsInSelect) {
    ZoomFixture f;
    f.ctx.doc.append(PatternElement::line({0, 0}, {400, 300}, 0, 0, 0));
    f.zoom.onCommand(CommandId::ShowAll);
    EXPECT_FALSE(f.grid.shown);
    EXPECT_EQ(f.modes.code, ToolMode::Select);
    EXPECT_TRUE(f.ctx.announced(ViewEvent::Kind::ZoomChanged));
    f.zoom.onCommand(CommandId::ShowAll);
    EXPECT_TRUE(f.grid.shown);
}
