// Undo and Redo on fakes: each runs as an operation the window's modes know of, after the
// tool in force ended; an Undo with nothing left empties the pattern and announces it; a
// drag or re-route waiting for its next click holds them back.
#include "edit/EditFeature.h"
#include "FeatureFakes.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

struct EditFixture {
    FakeContext ctx;
    FakeModes modes;
    FakeChain chain;
    FakeModify modify;
    EditFeature edit{ctx, modes, chain, modify};
};

} // namespace

TEST(EditFeature, UndoAndRedoRunAsOperationsAfterTheToolEnded) {
    EditFixture f;
    f.modes.code = ToolMode::Line;
    f.ctx.doc.append(PatternElement::line({0, 0}, {10, 0}, 0, 0, 0));
    f.ctx.doc.append(PatternElement::line({10, 0}, {20, 0}, 0, 0, 0));
    f.edit.onCommand(CommandId::EditUndo);
    EXPECT_EQ(f.modes.log, (std::vector<std::string>{"endTool", "begin 32", "end"}));
    EXPECT_EQ(f.ctx.ends.currentPoint(), (Point{10, 0}));
    EXPECT_EQ(f.chain.log.back(), "restart 10,0");

    f.modes.log.clear();
    f.edit.onCommand(CommandId::EditRedo);
    EXPECT_EQ(f.modes.log, (std::vector<std::string>{"endTool", "begin 33", "end"}));
    EXPECT_EQ(f.ctx.ends.currentPoint(), (Point{20, 0}));
}

TEST(EditFeature, AnUndoWithNothingLeftEmptiesThePatternAndAnnouncesIt) {
    EditFixture f;
    f.ctx.doc.append(PatternElement::line({0, 0}, {10, 0}, 0, 0, 0));
    f.edit.onCommand(CommandId::EditUndo);
    EXPECT_FALSE(f.ctx.announced(ViewEvent::Kind::PatternReplaced));
    f.edit.onCommand(CommandId::EditUndo);
    EXPECT_TRUE(f.ctx.announced(ViewEvent::Kind::PatternReplaced));
    EXPECT_TRUE(f.ctx.doc.empty());
    EXPECT_FALSE(f.ctx.ends.currentPointSet());
}

TEST(EditFeature, AModifyStepWaitingForItsClickHoldsUndoAndRedoBack) {
    EditFixture f;
    f.ctx.doc.append(PatternElement::line({0, 0}, {10, 0}, 0, 0, 0));
    f.modify.waiting = true;
    EXPECT_FALSE(f.edit.commandState(CommandId::EditUndo)->enabled);
    f.edit.onCommand(CommandId::EditUndo);
    EXPECT_TRUE(f.modes.log.empty());
    EXPECT_EQ(f.ctx.doc.size(), 1u);
}
