// The clipboard on fakes: Cut and Paste run as operations after the tool ended, Paste goes
// in front of the element a re-route replaces, the selection role is cleared after, and a
// Delete that empties the pattern announces a new one.
#include "clipboard/ClipboardFeature.h"
#include "FeatureFakes.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

// `clipboard` is declared last because members are built in declaration order, and it takes
// references to the fakes above it.
struct ClipboardFixture {
    FakeContext ctx;
    FakeSelection selection;
    FakeModify modify;
    FakeChain chain;
    FakeModes modes;
    ClipboardFeature clipboard{ctx, selection, modify, chain, modes};

    // Appends a line; when `selected`, finds the new element by id, marks it Selected in the
    // document and tells the fake selection it has something.
    std::int32_t line(Point from, Point to, bool selected) {
        const std::int32_t id = ctx.doc.append(PatternElement::line(from, to, 0, 0, 0));
        if (selected) {
            for (auto at = ctx.doc.elements().begin(); at != ctx.doc.elements().end(); ++at)
                if (const PatternElement* element = asElement(*at); element != nullptr && element->id == id)
                    ctx.doc.setState(at, ElementState::Selected);
            selection.selected = true;
        }
        return id;
    }
};

} // namespace

TEST(ClipboardFeature, CutAndPasteRunAsOperationsAndClearTheSelection) {
    ClipboardFixture f;
    f.line({0, 0}, {10, 0}, true);
    f.line({10, 0}, {20, 0}, false);
    f.ctx.ends.setCurrentPoint({20, 0});
    f.clipboard.onCommand(CommandId::EditCut);
    // The tool ends before the operation begins, and the selection is cleared once.
    EXPECT_EQ(f.modes.log, (std::vector<std::string>{"endTool", "begin 22", "end"}));
    EXPECT_EQ(f.selection.cleared, 1);
    ASSERT_TRUE(f.clipboard.commandState(CommandId::EditPaste)->enabled);

    f.modes.log.clear();
    f.clipboard.onCommand(CommandId::EditPaste);
    EXPECT_EQ(f.modes.log, (std::vector<std::string>{"endTool", "begin 23", "end"}));
    // After the paste the chain continues from (30, 0), not from the (20, 0) set before the cut.
    EXPECT_EQ(f.chain.log.back(), "continue 30,0");
}

TEST(ClipboardFeature, PasteGoesInFrontOfTheElementARerouteReplaces) {
    ClipboardFixture f;
    const std::int32_t first = f.line({0, 0}, {10, 0}, true);
    f.clipboard.onCommand(CommandId::EditCopy);
    // Makes the fake modify report `first` as the element a re-route replaces.
    f.modify.before = first;
    f.clipboard.onCommand(CommandId::EditPaste);
    // Three entries: the pasted copy, the original and the paste's record.
    ASSERT_EQ(f.ctx.doc.size(), 3u); // the copy, the original, the paste's record
    // The front entry is not the original, so the paste went before it.
    EXPECT_NE(asElement(f.ctx.doc.elements().front())->id, first);
}

TEST(ClipboardFeature, ADeleteThatEmptiesThePatternAnnouncesANewOne) {
    ClipboardFixture f;
    f.line({0, 0}, {10, 0}, true);
    f.clipboard.onCommand(CommandId::EditDelete);
    EXPECT_TRUE(f.ctx.announced(ViewEvent::Kind::PatternReplaced));
    // With the pattern empty no current point remains set.
    EXPECT_FALSE(f.ctx.ends.currentPointSet());
}

TEST(ClipboardFeature, ModifyOnDisablesTheClipboardCommands) {
    ClipboardFixture f;
    f.line({0, 0}, {10, 0}, true);
    // With modify on, copy, cut, delete and paste are all disabled.
    f.modify.on = true;
    for (CommandId id :
         {CommandId::EditCopy, CommandId::EditCut, CommandId::EditDelete, CommandId::EditPaste})
        EXPECT_FALSE(f.clipboard.commandState(id)->enabled);
}
