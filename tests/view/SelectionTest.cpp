// Picking and Select All as a quilter uses them, through the whole window on a scripted host:
// the states the elements take, the selection's flag and picks, what the commands offer, and
// that choosing elements changes nothing a save or a Redo depends on.
#include "DocumentEntries.h"
#include "ToolsTestFixture.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

struct SelectionFixture : ToolsFixture {
    using ToolsFixture::ToolsFixture;

    // The states of the drawable elements, in list order.
    std::vector<std::int32_t> states() const {
        std::vector<std::int32_t> found;
        for (const Entry& entry : document.elements())
            if (const PatternElement* element = asElement(entry); element && isDrawable(element->kind))
                found.push_back(element->state);
        return found;
    }
    bool enabled(CommandId id) const { return view->commandState(id).value().enabled; }
    void selectAll() { ASSERT_TRUE(view->onCommand(CommandId::EditSelectAll)); }
};

} // namespace

TEST(Selection, SelectAllMarksTheLiveElementsAndIsOfferedOnlyWithEntries) {
    SelectionFixture f;
    EXPECT_FALSE(f.enabled(CommandId::EditSelectAll));
    f.selectAll();
    EXPECT_FALSE(f.view->selection().active());

    PatternElement hidden = PatternElement::line({0, 0}, {5, 5}, 0);
    hidden.state = ElementState::Undone;
    hidden.id = 9;
    putEntries(f.document, {Entry(PatternElement::line({0, 0}, {10, 0}, 0)), Entry(hidden)});
    EXPECT_TRUE(f.enabled(CommandId::EditSelectAll));
    f.selectAll();
    EXPECT_TRUE(f.view->selection().active());
    // A hidden element waits for its Redo as it was: it is not selected behind the user's back.
    EXPECT_EQ(f.states(), (std::vector<std::int32_t>{ElementState::Selected, ElementState::Undone}));

    f.view->selection().deselectAll();
    EXPECT_FALSE(f.view->selection().active());
    EXPECT_TRUE(f.view->selection().state().selectionList.empty());
    EXPECT_EQ(f.states(), (std::vector<std::int32_t>{ElementState::Normal, ElementState::Undone}));
}

TEST(Selection, ChoosingElementsNeitherMarksThePatternModifiedNorEndsARedo) {
    SelectionFixture f;
    f.tool(CommandId::Line);
    f.draw({{100, 100}, {200, 100}, {200, 200}});
    ASSERT_TRUE(f.view->onCommand(CommandId::EditUndo));
    f.document.SetModifiedFlag(false);
    ASSERT_TRUE(f.view->commandState(CommandId::EditRedo).value().enabled);

    f.selectAll();
    f.view->selection().deselectAll();
    EXPECT_FALSE(f.document.IsModified());
    ASSERT_TRUE(f.view->commandState(CommandId::EditRedo).value().enabled);
    ASSERT_TRUE(f.view->onCommand(CommandId::EditRedo));
    EXPECT_EQ(f.states(), (std::vector<std::int32_t>{ElementState::Normal, ElementState::Normal}));
}
