// Select on fakes: its mode picks at the raw click with the keys the keyboard holds, the
// chained path's band waits at the path's end, and the context menu follows the image and
// the tool in force.
#include "select/SelectionFeature.h"
#include "FeatureFakes.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

struct SelectFixture {
    FakeContext ctx;
    FakeChain chain;
    FakeKeys keys;
    FakeImage image;
    FakeModes modes;
    SelectionFeature selection{ctx, chain, keys, image, modes};
    ModeRegistry registry;
    SelectFixture() {
        selection.registerModes(registry);
        // Two Lines side by side.
        ctx.doc.append(PatternElement::line({0, 0}, {100, 0}, 0, 0, 0));
        ctx.doc.append(PatternElement::line({0, 20}, {100, 20}, 0, 0, 0));
    }
    PointerMode& mode() { return *registry.byCommand(CommandId::Select); }
    static PointerEvent click(Point view, Point snapped) {
        PointerEvent event;
        event.view = view;
        event.snapped = snapped;
        return event;
    }
    std::vector<std::int32_t> states() const {
        std::vector<std::int32_t> found;
        for (const Entry& entry : ctx.doc.elements())
            if (const PatternElement* element = asElement(entry)) found.push_back(element->state);
        return found;
    }
};

} // namespace

TEST(SelectMode, PicksAtTheRawPointWithTheKeysTheKeyboardHolds) {
    SelectFixture f;
    EXPECT_EQ(f.mode().code(), ToolMode::Select);
    // The snapped point lies on neither Line: the pick takes the raw one.
    f.mode().press(f.click({50, 1}, {48, 8}));
    EXPECT_EQ(f.states(), (std::vector<std::int32_t>{ElementState::Selected, ElementState::Normal}));
    f.keys.held.control = true;
    f.mode().press(f.click({50, 21}, {48, 16}));
    EXPECT_EQ(f.states(), (std::vector<std::int32_t>{ElementState::Selected, ElementState::Selected}));
    EXPECT_TRUE(f.selection.selectionActive());
    EXPECT_EQ(f.chain.clicks.clickPoint, (Point{50, 21}));
}

TEST(SelectMode, AChainedPathKeepsItsBandAtThePathsEnd) {
    SelectFixture f;
    f.ctx.ends.setCurrentPoint({100, 20});
    f.chain.clicks.clickCount = 1;
    f.mode().press(f.click({300, 300}, {296, 296}));
    EXPECT_EQ(f.chain.clicks.bandPoint, (Point{100, 20}));
    f.chain.clicks.clickCount = 0;
    f.mode().press(f.click({300, 300}, {296, 296}));
    EXPECT_EQ(f.chain.clicks.bandPoint, (Point{296, 296}));
}

TEST(SelectionFeature, ContextMenuFollowsTheImageAndTheToolAndANewPatternForgets) {
    SelectFixture f;
    EXPECT_EQ(f.selection.contextMenu(), rc::MenuId::SelectionContext);
    f.modes.code = ToolMode::Line;
    EXPECT_EQ(f.selection.contextMenu(), std::nullopt);
    f.image.shown = true;
    EXPECT_EQ(f.selection.contextMenu(), rc::MenuId::ImageContext);

    f.selection.selectAll();
    ASSERT_TRUE(f.selection.selectionActive());
    f.selection.onViewEvent({ViewEvent::Kind::PatternReplaced});
    EXPECT_FALSE(f.selection.selectionActive());
    EXPECT_TRUE(f.selection.state().selectionList.empty());
}
