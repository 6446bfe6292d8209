// Modify on fakes: it takes the pointer through the window's modes, a grab with a drawing
// tool starts a re-route through the chain, a grab in Select starts a drag as an operation,
// and its cancel gives up whatever was under way.
#include "modify/ModifyFeature.h"
#include "FeatureFakes.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

struct ModifyFixture {
    FakeContext ctx;
    FakeChain chain;
    FakeDragPreview preview;
    FakeGrid grid;
    FakeModes modes;
    ModifyFeature modify{ctx, chain, preview, grid, modes};

    // Three chained Lines along y = 100, ids 1 to 3, from x 100 to 400.
    ModifyFixture() {
        for (int x = 100; x < 400; x += 100)
            ctx.doc.append(PatternElement::line({x, 100}, {x + 100, 100}, 0, 0, 0));
        ctx.ends.setStartPoint({100, 100});
        ctx.ends.setCurrentPoint({400, 100});
        ctx.doc.SetModifiedFlag(false);
    }
    void on() {
        modify.onCommand(CommandId::Modify);
        // The window enters the mode it was switched to.
        modes.overlay->enter(std::nullopt);
    }
    static PointerEvent at(Point view) { return pointerAt(view); }
    std::int32_t state(std::size_t index) const {
        std::size_t i = 0;
        for (const Entry& entry : ctx.doc.elements())
            if (const PatternElement* element = asElement(entry); element != nullptr && i++ == index)
                return element->state;
        return 0;
    }
};

} // namespace

TEST(ModifyFeature, TheCommandTakesThePointerAndAnEmptyPatternOrThePreviewRefuseIt) {
    ModifyFixture f;
    f.on();
    EXPECT_EQ(f.modes.overlay, &f.modify.mode());
    EXPECT_TRUE(f.modify.modifyActive());
    f.modify.onCommand(CommandId::Modify);
    EXPECT_FALSE(f.modify.modifyActive());
    EXPECT_EQ(f.modes.log.back(), "returnToTool");

    f.ctx.preview = true;
    f.modify.onCommand(CommandId::Modify);
    EXPECT_FALSE(f.modify.modifyActive());
}

TEST(ModifyFeature, AGrabWithADrawingToolReroutesFromTheElementsStart) {
    ModifyFixture f;
    f.modes.code = ToolMode::Line;
    f.on();
    f.modify.mode().press(f.at({200, 100}));
    EXPECT_EQ(f.modify.rerouteBefore(), 2);
    EXPECT_TRUE(f.modify.modifyPending());
    EXPECT_EQ(f.chain.log.back(), "continueModel 200,100");
    // Every later click is a point of the detour.
    f.modify.mode().press(f.at({250, 50}));
    EXPECT_EQ(f.chain.log.back(), "click 250,50");
    f.modify.mode().move(f.at({260, 60}));
    EXPECT_EQ(f.chain.log.back(), "band 260,60");
}

TEST(ModifyFeature, AGrabInSelectDragsAsAnOperationAndTheDropMovesTheSharedVertex) {
    ModifyFixture f;
    f.on();
    f.modify.mode().press(f.at({200, 100}));
    EXPECT_EQ(f.modes.operation, ToolMode::PointDrag);
    EXPECT_EQ(f.preview.filled, 1);
    f.modify.mode().move(f.at({230, 140}));
    EXPECT_EQ(f.preview.moves.back(), (Point{230, 140}));
    f.modify.mode().press(f.at({230, 140}));
    EXPECT_EQ(asElement(*std::next(f.ctx.doc.elements().begin(), 0))->end(), (Point{230, 140}));
    EXPECT_TRUE(f.ctx.doc.IsModified());
    EXPECT_FALSE(f.modify.modifyPending());
}

TEST(ModifyFeature, CancelGivesUpADragOrARerouteUnderWay) {
    for (bool reroute : {false, true}) {
        SCOPED_TRACE(reroute ? "re-route" : "drag");
        ModifyFixture f;
        f.modes.code = reroute ? ToolMode::Line : ToolMode::Select;
        f.on();
        f.modify.mode().press(f.at({200, 100}));
        ASSERT_TRUE(f.modify.modifyPending());

        f.modify.mode().cancel();
        EXPECT_FALSE(f.modify.modifyActive());
        EXPECT_FALSE(f.modify.modifyPending());
        EXPECT_EQ(f.modes.operation, std::nullopt);
        EXPECT_GE(f.preview.released, 1);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(f.state(i), ElementState::Normal);
        // The next element starts at the end of the path again.
        EXPECT_EQ(f.chain.log.back(), "continue 400,100");
        EXPECT_FALSE(f.ctx.doc.IsModified());
    }
}

TEST(ModifyFeature, ANewPatternForgetsTheGrabsWithoutTouchingIt) {
    ModifyFixture f;
    f.on();
    f.modify.mode().press(f.at({200, 100}));
    ASSERT_EQ(f.state(0), ElementState::GrabbedEnd);
    f.modify.onViewEvent({ViewEvent::Kind::PatternReplaced});
    EXPECT_FALSE(f.modify.modifyActive());
    EXPECT_FALSE(f.modify.modifyPending());
    EXPECT_EQ(f.state(0), ElementState::GrabbedEnd); // the old marks are the old pattern's business
}
