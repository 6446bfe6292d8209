// The transform modes on fakes: Move and the mirror line take their clicks from the shared
// chain, free their buffers and hand the pointer back to Select when they complete.
#include "FeatureFakes.h"
#include "transform/TransformFeature.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

// Members are built in declaration order, so the fakes exist before the feature that takes them;
// the modes are found afterwards by their ToolMode code.
struct TransformFixture {
    FakeContext ctx;
    FakeChain chain;
    FakeDragPreview buffers;
    FakeModes modes;
    TransformFeature transforms{ctx, chain, buffers, modes};
    ModeRegistry registry;
    TransformFixture() { transforms.registerModes(registry); }
    static PointerEvent at(Point view) { return pointerAt(view); }
};

} // namespace

TEST(TransformModes, MoveCompletesOnItsClickMovingThePathEndsAndEndsInSelect) {
    TransformFixture f;
    PointerMode& move = *f.registry.byCode(ToolMode::Move);
    EXPECT_TRUE(move.overlayOverMarkers());
    f.ctx.ends.setStartPoint({10, 10});
    f.ctx.ends.setCurrentPoint({50, 10});
    // One click seeded at index 1, (10,10), as the reference point the Move measures from.
    f.chain.clicks.clickCount = 1;
    f.chain.clicks.clickX[1] = 10;
    f.chain.clicks.clickY[1] = 10;
    EXPECT_TRUE(move.takesTypedPoint());
    // The press is 20 right and 30 down from (10,10), so the start moves from (10,10) to (30,40),
    // the current point from (50,10) to (70,40), and the chain restarts at (70,40).
    move.press(f.at({30, 40}));
    EXPECT_EQ(f.buffers.released, 1);
    EXPECT_EQ(f.modes.code, ToolMode::Select);
    EXPECT_EQ(f.ctx.ends.startPoint(), (Point{30, 40}));
    EXPECT_EQ(f.ctx.ends.currentPoint(), (Point{70, 40}));
    EXPECT_EQ(f.chain.log.back(), "restart 70,40");
}

TEST(TransformModes, TheMirrorLineStretchesFromItsFirstPointAndCompletesOnTheThird) {
    TransformFixture f;
    PointerMode& mirror = *f.registry.byCode(ToolMode::MirrorLine);
    mirror.press(f.at({10, 10}));
    mirror.press(f.at({20, 20}));
    // Two presses leave the count at 3.
    EXPECT_EQ(f.chain.clicks.clickCount, 3);
    mirror.move(f.at({30, 25}));
    EXPECT_EQ(f.chain.log.back(), "drawBand 20,20 -20,20 +30,25");
    mirror.press(f.at({40, 40}));
    // The third press completes the mirror line: the count drops to 1 and the pointer goes back to
    // Select.
    EXPECT_EQ(f.chain.clicks.clickCount, 1);
    EXPECT_EQ(f.modes.code, ToolMode::Select);
}

TEST(TransformModes, LeavingFreesTheBuffersAndRepaints) {
    for (ToolMode code : {ToolMode::Move, ToolMode::Rotate, ToolMode::MirrorLine}) {
        TransformFixture f;
        // Cancelling must release the buffers exactly once and queue at least one repaint.
        f.registry.byCode(code)->cancel();
        EXPECT_EQ(f.buffers.released, 1);
        EXPECT_FALSE(f.ctx.scripted.invalidations.empty());
    }
}
