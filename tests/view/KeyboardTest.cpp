// The view's keys and characters: typed points fed to the tools, the typed line in its pane,
// the access code, Escape, scrolling and the modifier flags.

#include "KeyboardZoomFixture.h"

#include "render/CreditScreen.h"

#include <gtest/gtest.h>

namespace korva::test {
namespace {

constexpr int vkShift = 0x10, vkControl = 0x11, vkEscape = 0x1B, vkPageDown = 0x22, vkEnd = 0x23, vkHome = 0x24,
              vkLeft = 0x25, vkRight = 0x27, vkDown = 0x28;

KeyFlags withControl() {
    KeyFlags flags;
    flags.control = true;
    return flags;
}

TEST(TypedPoints, ClickTheToolAtTheTypedPosition) {
    // Both points typed with the Line tool: the first starts the element, the second ends it.
    const struct {
        const char* label;
        int machine, grid;
        float zoom;
        Point scroll;
        bool snap;
        const char* second;
        Point modelEnd;
    } cases[] = {
        {"inches", 0, 0, 1.0f, {0, 0}, false, "1.5,2", {96, 128}},
        {"scrolled window", 0, 0, 1.0f, {100, 40}, false, "1.5,2", {96, 128}},
        {"zoomed", 0, 0, 2.0f, {0, 0}, false, "1.5,2", {96, 128}},
        // 0.1 in = 6.4 -> 6 units, snapped like a click to the 1/8-inch sub-grid.
        {"snapped", 0, 0, 1.0f, {0, 0}, true, "0.1,0.05", {8, 0}},
        {"single-head mm", 1, 1, 1.0f, {0, 0}, false, "10,3810", {3800, 0}},
    };
    for (const auto& c : cases) {
        KeyboardZoomFixture f(c.machine, c.grid);
        f.view->zoomX = f.view->zoomY = c.zoom;
        f.view->snapToGrid = c.snap;
        f.host.scroll = c.scroll;
        f.view->onCommand(ToolCommand::Line);
        const char* first = c.machine == 0 ? "0,0" : "3810,3810";
        f.type(first);
        f.enter();
        EXPECT_EQ(f.view->clickCount, 1) << c.label;
        f.type(c.second);
        f.enter();
        const std::vector<PatternElement> lines = f.liveElements();
        ASSERT_EQ(lines.size(), 1u) << c.label;
        EXPECT_EQ(lines[0].points[0], (Point{0, 0})) << c.label;
        EXPECT_EQ(lines[0].points[1], c.modelEnd) << c.label;
        EXPECT_TRUE(f.document.keyboardEntry.empty()) << c.label;
    }
}

TEST(TypedPoints, GoOnlyWhereTheToolWaitsForAPoint) {
    KeyboardZoomFixture f;
    // Select and a Move that has not started drop the point, and the text goes.
    for (int mode : {ToolMode::Select, ToolMode::Move}) {
        f.view->toolMode = mode;
        f.type("3,4");
        f.enter();
        EXPECT_EQ(f.view->clickCount, 0) << mode;
        EXPECT_TRUE(f.document.keyboardEntry.empty()) << mode;
    }
    // The three points of an arc, typed.
    f.view->onCommand(ToolCommand::Arc);
    for (const char* point : {"1,1", "2,2", "3,1"}) {
        f.type(point);
        f.enter();
    }
    const std::vector<PatternElement> arcs = f.liveElements();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].kind, ElementKind::Arc);
    EXPECT_EQ(arcs[0].points[0], (Point{64, 64}));
    EXPECT_EQ(arcs[0].points[1], (Point{128, 128}));
    EXPECT_EQ(arcs[0].points[2], (Point{192, 64}));
}

TEST(TypedPoints, ReachTheToolEvenWhileARectangleZoomIsArmed) {
    KeyboardZoomFixture f;
    f.view->onCommand(ToolCommand::Line);
    f.view->onCommand(ZoomCommand::RectangleZoom);
    f.type("1,1");
    f.enter();
    EXPECT_EQ(f.view->clickCount, 1);
    EXPECT_EQ(f.view->clickX[0], 64.0);
    EXPECT_EQ(f.view->viewDragMode, ViewDragMode::RectangleZoom);
    EXPECT_FALSE(f.view->viewDragHeld);
}

TEST(TypedLine, ABadNumberStaysInThePaneToBeCorrected) {
    KeyboardZoomFixture f;
    f.view->onCommand(ToolCommand::Line);
    for (const char* bad : {"5,x", "1e999,1", "40000000,0"}) {
        f.type(bad);
        f.enter();
        EXPECT_EQ(f.view->clickCount, 0) << bad;
        EXPECT_EQ(f.document.keyboardEntry, bad);
        EXPECT_EQ(f.host.paneTexts[2], bad);
        EXPECT_EQ(f.host.paneInfos[2].style, PaneStyle::Normal);
        f.document.keyboardEntry.clear();
    }
    // Corrected with Backspace, it clicks.
    f.type("5,x");
    f.enter();
    f.view->onChar(U'\b');
    f.type("7");
    EXPECT_EQ(f.host.paneTexts[2], "5,7");
    f.enter();
    EXPECT_EQ(f.view->clickCount, 1);
    EXPECT_EQ(f.view->clickX[0], 320.0);
    EXPECT_EQ(f.view->clickY[0], 448.0);
    EXPECT_EQ(f.host.paneTexts[2], "Input X,Y coordinate");
    EXPECT_EQ(f.host.paneInfos[2].style, PaneStyle::NoBorders);
    EXPECT_EQ(f.host.paneInfos[2].width, 140);
}

TEST(TypedLine, WithoutACommaAfterTheFirstCharacterClicksNothingAndIsCleared) {
    KeyboardZoomFixture f;
    f.view->onCommand(ToolCommand::Line);
    for (const char* text : {",5", "12"}) {
        f.type(text);
        f.enter();
        EXPECT_EQ(f.view->clickCount, 0) << text;
        EXPECT_TRUE(f.document.keyboardEntry.empty()) << text;
    }
}

TEST(TypedLine, TakesOnlyPrintableCharactersButTheCodeSeesThemAll) {
    KeyboardZoomFixture f;
    f.type("1");
    for (char32_t c : {U'\x1b', U'\t', U'\x7f'}) f.view->onChar(c);
    f.type(",2");
    EXPECT_EQ(f.document.keyboardEntry, "1,2");
    EXPECT_EQ(f.document.typedCode, "1\x1b\t\x7f,2");
    // Pane 1 shows the prompt of the tool, pane 2 the line.
    EXPECT_EQ(f.host.paneTexts[1], "Keyboard");
    EXPECT_EQ(f.host.paneInfos[1].width, 100);
    EXPECT_EQ(f.host.paneInfos[2].width, 140);
    f.view->onCommand(ToolCommand::Line);
    f.type("3");
    EXPECT_EQ(f.host.paneTexts[1], "First Point");
    EXPECT_EQ(f.host.paneTexts[2], "1,23");
}

TEST(TypedLine, TheAccessCodeSurvivesEnterOnlyWhenTypedExactly) {
    const struct {
        const char* typed;
        bool backspaceLast;
        bool kept;
    } cases[] = {
        {"TQWNAPLORE73", false, true},
        {"TQWNAPLORE73x", false, false},
        {"tqwnaplore73", false, false},
        // Backspace takes nothing back from the code.
        {"TQWNAPLORE73x", true, false},
    };
    for (const auto& c : cases) {
        KeyboardZoomFixture f;
        f.type(c.typed);
        if (c.backspaceLast) f.view->onChar(U'\b');
        f.enter();
        EXPECT_EQ(f.document.typedCode == creditAccessCode, c.kept) << c.typed;
        if (!c.kept) {
            EXPECT_TRUE(f.document.typedCode.empty()) << c.typed;
        }
    }
    // Enter on an empty line still judges the code, but touches no pane.
    KeyboardZoomFixture f;
    f.document.typedCode = "junk";
    f.enter();
    EXPECT_TRUE(f.document.typedCode.empty());
    EXPECT_TRUE(f.host.paneWrites.empty());
}

class CountedTool final : public EditTool {
  public:
    explicit CountedTool(bool& deleted) : deleted_(deleted) {}
    ~CountedTool() override { deleted_ = true; }
    int kind() const override { return 1; }
    void leftButtonDown(std::uint32_t, std::int32_t, std::int32_t) override {}
    void mouseMove(std::uint32_t, std::int32_t, std::int32_t) override {}
    void rightButtonDown(std::uint32_t, std::int32_t, std::int32_t) override {}
    void activate() override {}

  private:
    bool& deleted_;
};

TEST(EscapeKey, EndsTheToolKeepingThePathChain) {
    const struct {
        const char* label;
        int tool;
        int clickCount;
        bool pattern;
        int clickCountAfter;
    } cases[] = {
        {"line, chained", ToolMode::Line, 1, true, 1},
        {"arc waiting for its third point", ToolMode::Arc, 3, true, 1},
        {"line on an empty pattern", ToolMode::Line, 1, false, 0},
    };
    for (const auto& c : cases) {
        KeyboardZoomFixture f;
        if (c.pattern) f.document.elementList.emplace_back(PatternElement::line({0, 0}, {64, 0}, 0));
        f.view->currentPoint = {64, 0};
        f.view->toolMode = c.tool;
        f.view->clickCount = c.clickCount;
        f.view->onKeyDown(vkEscape, KeyFlags{});
        EXPECT_EQ(f.view->toolMode, ToolMode::Select) << c.label;
        EXPECT_EQ(f.view->clickCount, c.clickCountAfter) << c.label;
        EXPECT_EQ(f.view->bandPoint, (Point{64, 0})) << c.label;
        EXPECT_EQ(f.view->clickPoint, (Point{64, 0})) << c.label;
        EXPECT_EQ(f.host.escapesToFrame, 1) << c.label;
        ASSERT_FALSE(f.host.invalidations.empty());
        EXPECT_TRUE(f.host.invalidations.back()) << c.label;
    }
}

TEST(EscapeKey, DeletesAnEditToolAndLeavesModifyAlone) {
    KeyboardZoomFixture f;
    bool deleted = false;
    f.view->editTool = std::make_unique<CountedTool>(deleted);
    f.view->toolMode = ToolMode::Line;
    f.view->onKeyDown(vkEscape, KeyFlags{});
    EXPECT_TRUE(deleted);
    EXPECT_EQ(f.view->editTool, nullptr);
    EXPECT_EQ(f.view->toolMode, ToolMode::Line);

    f.view->modifyMode = true;
    f.view->onKeyDown(vkEscape, KeyFlags{});
    EXPECT_EQ(f.view->toolMode, ToolMode::Line);
    EXPECT_EQ(f.host.escapesToFrame, 2);
}

TEST(ModifierKeys, FollowShiftAndCtrl) {
    KeyboardZoomFixture f;
    f.view->onKeyDown(vkShift, KeyFlags{});
    f.view->onKeyDown(vkControl, KeyFlags{});
    EXPECT_EQ(f.view->shiftHeld, 1);
    EXPECT_EQ(f.view->ctrlHeld, 1);
    f.view->onKeyUp(vkShift, KeyFlags{});
    EXPECT_EQ(f.view->shiftHeld, 0);
    EXPECT_EQ(f.view->ctrlHeld, 1);
    f.view->onKeyUp(vkControl, KeyFlags{});
    EXPECT_EQ(f.view->ctrlHeld, 0);
}

TEST(ScrollKeys, ScrollWithinTheScrollableSize) {
    // Multi-needle inches: 2562 by 10242 to scroll over in an 800 by 600 window.
    KeyboardZoomFixture f;
    f.view->onKeyDown(vkPageDown, KeyFlags{});
    EXPECT_EQ(f.host.scroll, (Point{0, 600}));
    // The rulers hear of it after the scroll, with the position the view now shows.
    ASSERT_EQ(f.host.rulerUpdates.size(), 1u);
    EXPECT_EQ(f.host.rulerUpdates[0].kind, 1);
    EXPECT_EQ(f.host.rulerUpdates[0].scrollY, 600);
    f.view->onKeyDown(vkEnd, KeyFlags{});
    EXPECT_EQ(f.host.scroll, (Point{1762, 9642}));
    f.view->onKeyDown(vkDown, KeyFlags{});
    EXPECT_EQ(f.host.scroll, (Point{1762, 9642}));
    f.view->onKeyDown(vkHome, KeyFlags{});
    EXPECT_EQ(f.host.scroll, (Point{0, 0}));
    f.host.scrollCalls.clear();
    f.view->onKeyDown(vkLeft, KeyFlags{});
    EXPECT_TRUE(f.host.scrollCalls.empty());
    f.view->onKeyDown(vkRight, KeyFlags{});
    EXPECT_EQ(f.host.scroll, (Point{16, 0}));
    // With Ctrl the arrows belong to the background image.
    f.host.scrollCalls.clear();
    for (int key : {vkLeft, vkRight, vkDown}) f.view->onKeyDown(key, withControl());
    EXPECT_TRUE(f.host.scrollCalls.empty());
    // Zoomed, the far edge moves with the zoomed size.
    f.view->onCommand(ZoomCommand::ZoomIn);
    f.view->onKeyDown(vkEnd, KeyFlags{});
    EXPECT_EQ(f.host.scroll, (Point{3074 - 800, 12290 - 600}));
}

} // namespace
} // namespace korva::test
