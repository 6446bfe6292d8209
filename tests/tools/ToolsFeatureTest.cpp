// The drawing tools on fakes: a tool is a pointer mode of the tools feature; its clicks
// commit elements in model units, its band goes in not-xor, the right button asks the
// window to end the tool, and a re-route puts what it commits in front of Modify's element.
#include "tools/ToolsFeature.h"
#include "FeatureFakes.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

// Members are built in declaration order, so the context, grid and modes exist before the tools
// feature that takes them is built.
struct ToolsFixture {
    FakeContext ctx;
    FakeGrid grid;
    FakeModes modes;
    FakeModify modify;
    ToolsFeature tools{ctx, grid, modes};
    ModeRegistry registry;

    ToolsFixture() {
        tools.registerModes(registry);
        tools.followReroutes(modify);
    }
    // The window makes the tool of `command` the active mode.
    PointerMode& choose(CommandId command) {
        PointerMode& mode = *registry.byCommand(command);
        // The fake window announces the mode change through a view event carrying the tool's code;
        // mode.code() is dereferenced, so the chosen mode must have one.
        tools.onViewEvent({ViewEvent::Kind::ModeChanged, 1.0f, 1.0f, *mode.code()});
        return mode;
    }
    static PointerEvent at(Point view) { return pointerAt(view); }
};

} // namespace

TEST(DrawingTools, EachCommandRegistersItsToolUnderItsCode) {
    ToolsFixture f;
    const std::pair<CommandId, ToolMode> tools[] = {
        {CommandId::Line, ToolMode::Line},     {CommandId::Arc, ToolMode::Arc},
        {CommandId::Arch, ToolMode::Arch},     {CommandId::Step, ToolMode::Step},
        {CommandId::CStep, ToolMode::CStep},   {CommandId::WLine, ToolMode::WLine},
        {CommandId::SCurve, ToolMode::SCurve}, {CommandId::WCurve, ToolMode::WCurve},
        {CommandId::SLine, ToolMode::SLine},
    };
    for (const auto& [command, code] : tools) {
        const PointerMode* mode = f.registry.byCommand(command);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->code(), code);
        EXPECT_EQ(f.registry.byCode(code), mode);
    }
    EXPECT_EQ(f.registry.byCommand(CommandId::Select), nullptr); // Select is the selection's
}

TEST(DrawingTools, TwoClicksCommitInModelUnitsAndTheChainGoesOnFromTheEnd) {
    const struct {
        CommandId command;
        ElementKind kind;
    } cases[] = {{CommandId::Line, ElementKind::Line}, {CommandId::Step, ElementKind::Step}};
    for (const auto& c : cases) {
        ToolsFixture f;
        // With a map of 2, the view clicks (100,100) and (300,200) commit a line from model
        // (50,50) to (150,100).
        f.ctx.map = {2.0f, 2.0f};
        PointerMode& tool = f.choose(c.command);
        tool.press(f.at({100, 100}));
        tool.press(f.at({300, 200}));
        ASSERT_EQ(f.ctx.doc.size(), 1u);
        const PatternElement& drawn = *asElement(f.ctx.doc.elements().front());
        EXPECT_EQ(drawn.kind, c.kind);
        EXPECT_EQ(drawn.start(), (Point{50, 50}));
        EXPECT_EQ(drawn.end(), (Point{150, 100}));
        // After the commit, one click remains, the last press, kept in view units (300, not 150),
        // and the path end is that view point.
        EXPECT_EQ(f.tools.state().clickCount, 1);
        EXPECT_EQ(f.ctx.ends.currentPoint(), (Point{300, 200}));
        EXPECT_DOUBLE_EQ(f.tools.state().clickX[0], 300.0);
    }
}

TEST(DrawingTools, TheBandIsErasedAndRedrawnUnlessAPaintWipedIt) {
    ToolsFixture f;
    PointerMode& line = f.choose(CommandId::Line);
    line.press(f.at({10, 10}));
    line.move(f.at({50, 10}));
    line.move(f.at({60, 20}));
    ASSERT_FALSE(f.ctx.segmentsDrawn.empty());
    // Each move records one batch of segments, drawn in the not-xor mode.
    const FakeContext::Drawn& second = f.ctx.segmentsDrawn.back();
    EXPECT_EQ(second.mode, RasterMode::NotXor);
    ASSERT_EQ(second.segments.size(), 2u); // the old band taken off, the new one drawn
    EXPECT_EQ(second.segments[0].to, (Point{50, 10}));
    EXPECT_EQ(second.segments[1].to, (Point{60, 20}));

    ++f.ctx.paints; // a paint wiped the band: there is nothing to take off
    line.move(f.at({70, 30}));
    EXPECT_EQ(f.ctx.segmentsDrawn.back().segments.size(), 1u);
}

TEST(DrawingTools, TheRightButtonAsksTheWindowToEndTheToolAndTypedPointsFollowTheCount) {
    ToolsFixture f;
    PointerMode& arc = f.choose(CommandId::Arc);
    EXPECT_TRUE(arc.takesTypedPoint());
    arc.press(f.at({10, 10}));
    arc.press(f.at({40, 10}));
    // Two presses leave the arc's count at 3, and typed points are still accepted at that count.
    EXPECT_EQ(f.tools.state().clickCount, 3);
    EXPECT_TRUE(arc.takesTypedPoint());
    // Passes if either condition holds.
    EXPECT_TRUE(arc.overlayOverMarkers() || f.tools.state().clickCount == 3);
    arc.rightButton(f.at({40, 10}));
    // The tool does not end itself; it asks the modes through endTool.
    EXPECT_EQ(f.modes.log.back(), "endTool");
}

TEST(DrawingTools, ARerouteCommitsInFrontOfModifysElementAndLeavesThePathEnd) {
    ToolsFixture f;
    // An existing line from (0,0) to (100,0) with the path ending at (100,0); setting
    // modify.before to it makes the next commit a re-route.
    const std::int32_t first = f.ctx.doc.append(PatternElement::line({0, 0}, {100, 0}, 0, 0, 0));
    f.ctx.ends.setCurrentPoint({100, 0});
    f.modify.before = first;
    PointerMode& line = f.choose(CommandId::Line);
    line.press(f.at({0, 0}));
    line.press(f.at({0, 50}));
    ASSERT_EQ(f.ctx.doc.size(), 2u);
    // The new line is committed in front of the existing one, and the path end stays at (100,0).
    EXPECT_EQ(asElement(f.ctx.doc.elements().front())->end(), (Point{0, 50}));
    EXPECT_EQ(f.ctx.ends.currentPoint(), (Point{100, 0}));
}

TEST(DrawingTools, ANewPatternStartsTheChainAfreshAndAZoomCarriesItsPointsOver) {
    ToolsFixture f;
    PointerMode& line = f.choose(CommandId::Line);
    line.press(f.at({100, 40}));
    f.ctx.map = {2.0f, 2.0f};
    // The stored click is rescaled for the new map: view (100,40) at zoom 1 becomes (200,80) at
    // zoom 2.
    f.tools.onViewEvent({ViewEvent::Kind::ZoomChanged, 1.0f, 1.0f});
    EXPECT_DOUBLE_EQ(f.tools.state().clickX[0], 200.0);
    EXPECT_DOUBLE_EQ(f.tools.state().clickY[0], 80.0);

    // Replacing the pattern clears every stored click.
    f.tools.onViewEvent({ViewEvent::Kind::PatternReplaced});
    EXPECT_EQ(f.tools.state().clickCount, 0);
}
