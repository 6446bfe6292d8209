// The view's keys and characters: typed points fed to the tools, the typed line in its pane,
// the access code, Escape, scrolling and the modifier flags.

#include "DocumentEntries.h"
#include "KeyboardZoomFixture.h"

#include "render/CreditScreen.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace korva::test {
namespace {

// Windows virtual-key codes for the keys these tests press through onKeyDown and onKeyUp.
constexpr int vkShift = 0x10, vkControl = 0x11, vkEscape = 0x1B, vkPageDown = 0x22, vkEnd = 0x23, vkHome = 0x24,
              vkLeft = 0x25, vkRight = 0x27, vkDown = 0x28;

// Builds the flags of a key pressed with Ctrl held. The scroll test uses it to show that Ctrl
// arrows never scroll the window.
KeyFlags withControl() {
    KeyFlags flags;
    flags.control = true;
    return flags;
}

// A typed point lands at the same model position whatever the scroll or zoom. In inches one inch
// is 64 units, so "1.5,2" ends the line at 96,128.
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
    // Each case gets a new fixture, so zoom, snap and the tool never carry over from one case to
    // the next.
    for (const auto& c : cases) {
        KeyboardZoomFixture f(c.machine, c.grid);
        f.view->zoom().setZoom(c.zoom, c.zoom);
        f.view->machine().setSnapToGrid(c.snap);
        f.host.scroll = c.scroll;
        f.view->onCommand(CommandId::Line);
        // On the single-head mm setting, "3810,3810" lands on the model origin and "10,3810" on
        // 3800,0. On multi-needle inches, "0,0" is the origin. Either way the line starts at 0,0.
        const char* first = c.machine == 0 ? "0,0" : "3810,3810";
        f.type(first);
        f.enter();
        // Enter on an accepted point counts as one click of the tool, so the Line tool now waits
        // for its second point.
        EXPECT_EQ(f.view->tools().state().clickCount, 1) << c.label;
        f.type(c.second);
        f.enter();
        const std::vector<PatternElement> lines = f.liveElements();
        ASSERT_EQ(lines.size(), 1u) << c.label;
        EXPECT_EQ(lines[0].points[0], (Point{0, 0})) << c.label;
        EXPECT_EQ(lines[0].points[1], c.modelEnd) << c.label;
        // An accepted point empties the typed line, ready for the next one.
        EXPECT_TRUE(f.view->keyboard().state().keyboardEntry.empty()) << c.label;
    }
}

// Typed points reach only a tool that is waiting for a point.
TEST(TypedPoints, GoOnlyWhereTheToolWaitsForAPoint) {
    KeyboardZoomFixture f;
    // Select and a Move that has not started drop the point, and the text goes.
    for (ToolMode mode : {ToolMode::Select, ToolMode::Move}) {
        f.view->chooseTool(mode);
        f.type("3,4");
        f.enter();
        EXPECT_EQ(f.view->tools().state().clickCount, 0) << static_cast<int>(mode);
        EXPECT_TRUE(f.view->keyboard().state().keyboardEntry.empty()) << static_cast<int>(mode);
    }
    // The three points of an arc, typed.
    f.view->onCommand(CommandId::Arc);
    // Each point scales by 64: 1,1 → 64,64, 2,2 → 128,128, 3,1 → 192,64. The third Enter completes
    // one Arc element.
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

// Arming a rectangle zoom after choosing Line does not capture typed input. The point still clicks
// the tool, and the zoom stays armed but not held.
TEST(TypedPoints, ReachTheToolEvenWhileARectangleZoomIsArmed) {
    KeyboardZoomFixture f;
    f.view->onCommand(CommandId::Line);
    f.view->onCommand(CommandId::RectangleZoom);
    f.type("1,1");
    f.enter();
    EXPECT_EQ(f.view->tools().state().clickCount, 1);
    // Clicks are kept in model units, so "1,1" records x as 64.
    EXPECT_EQ(f.view->tools().state().clickX[0], 64.0);
    EXPECT_EQ(f.view->zoom().state().viewDragMode, DragMode::RectangleZoom);
    EXPECT_FALSE(f.view->zoom().state().viewDragHeld);
}

TEST(TypedLine, ABadNumberStaysInThePaneToBeCorrected) {
    KeyboardZoomFixture f;
    f.view->onCommand(CommandId::Line);
    // These three inputs are rejected: text that is not a number, a value too large for a double,
    // and a coordinate far outside the model. Each is left in pane 2 in the Normal style so it can
    // be edited.
    for (const char* bad : {"5,x", "1e999,1", "40000000,0"}) {
        f.type(bad);
        f.enter();
        EXPECT_EQ(f.view->tools().state().clickCount, 0) << bad;
        EXPECT_EQ(f.view->keyboard().state().keyboardEntry, bad);
        EXPECT_EQ(f.host.paneTexts[2], bad);
        EXPECT_EQ(f.host.paneInfos[2].style, PaneStyle::Normal);
        // Backspace removes one character per press. Erasing every character empties the line
        // before the next input is tried.
        for (std::size_t i = 0; i < std::string_view(bad).size(); ++i) f.view->onChar(U'\b');
        EXPECT_TRUE(f.view->keyboard().state().keyboardEntry.empty()) << bad;
    }
    // Corrected with Backspace, it clicks.
    f.type("5,x");
    f.enter();
    f.view->onChar(U'\b');
    f.type("7");
    EXPECT_EQ(f.host.paneTexts[2], "5,7");
    f.enter();
    EXPECT_EQ(f.view->tools().state().clickCount, 1);
    EXPECT_EQ(f.view->tools().state().clickX[0], 320.0);
    EXPECT_EQ(f.view->tools().state().clickY[0], 448.0);
    // Once the point is accepted, pane 2 goes back to the host's prompt string, without borders
    // and 140 wide.
    EXPECT_EQ(f.host.paneTexts[2], "Input X,Y coordinate");
    EXPECT_EQ(f.host.paneInfos[2].style, PaneStyle::NoBorders);
    EXPECT_EQ(f.host.paneInfos[2].width, 140);
}

TEST(TypedLine, WithoutACommaAfterTheFirstCharacterClicksNothingAndIsCleared) {
    KeyboardZoomFixture f;
    f.view->onCommand(CommandId::Line);
    // Text with a comma in first place (",5") or no comma at all ("12") clicks nothing and is
    // cleared anyway, unlike a bad number.
    for (const char* text : {",5", "12"}) {
        f.type(text);
        f.enter();
        EXPECT_EQ(f.view->tools().state().clickCount, 0) << text;
        EXPECT_TRUE(f.view->keyboard().state().keyboardEntry.empty()) << text;
    }
}

// Escape, Tab and Delete characters stay out of the typed line but are still added to typedCode,
// which records every character.
TEST(TypedLine, TakesOnlyPrintableCharactersButTheCodeSeesThemAll) {
    KeyboardZoomFixture f;
    f.type("1");
    for (char32_t c : {U'\x1b', U'\t', U'\x7f'}) f.view->onChar(c);
    f.type(",2");
    EXPECT_EQ(f.view->keyboard().state().keyboardEntry, "1,2");
    EXPECT_EQ(f.view->keyboard().state().typedCode, "1\x1b\t\x7f,2");
    // Pane 1 shows the prompt of the tool, pane 2 the line.
    EXPECT_EQ(f.host.paneTexts[1], "Keyboard");
    EXPECT_EQ(f.host.paneInfos[1].width, 100);
    EXPECT_EQ(f.host.paneInfos[2].width, 140);
    // The typed line survives a change of tool. Pane 1 switches from "Keyboard" to the Line prompt
    // "First Point", and "1,2" plus "3" reads "1,23".
    f.view->onCommand(CommandId::Line);
    f.type("3");
    EXPECT_EQ(f.host.paneTexts[1], "First Point");
    EXPECT_EQ(f.host.paneTexts[2], "1,23");
}

// Enter keeps typedCode only when it equals creditAccessCode exactly. Case matters and an extra
// character fails; any other text is cleared.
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
        // Backspace shortens the typed line but not typedCode, so the trailing "x" still spoils
        // the match.
        if (c.backspaceLast) f.view->onChar(U'\b');
        f.enter();
        EXPECT_EQ(f.view->keyboard().state().typedCode == creditAccessCode, c.kept) << c.typed;
        if (!c.kept) {
            EXPECT_TRUE(f.view->keyboard().state().typedCode.empty()) << c.typed;
        }
    }
    // Enter on an empty line still judges the code, but touches no pane.
    KeyboardZoomFixture f;
    f.type("junk");
    for (int i = 0; i < 4; ++i) f.view->onChar(U'\b');
    ASSERT_EQ(f.view->keyboard().state().typedCode, "junk");
    ASSERT_TRUE(f.view->keyboard().state().keyboardEntry.empty());
    f.host.clearRecords();
    f.enter();
    EXPECT_TRUE(f.view->keyboard().state().typedCode.empty());
    EXPECT_TRUE(f.host.paneWrites.empty());
}

// A do-nothing edit tool whose destructor sets the caller's flag, so a test can see when the view
// destroys it.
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
    // The caller's flag. It must outlive the tool, since the destructor writes through this
    // reference.
    bool& deleted_;
};

// Escape returns to Select and moves the band and click points back to the current path end, 64,0.
TEST(EscapeKey, EndsTheToolKeepingThePathChain) {
    // The tool is chosen and clicked as a quilter would, away from the end of the path.
    const struct {
        const char* label;
        CommandId tool;
        std::vector<Point> clicks;
        int clickCount;
        bool pattern;
        // With a pattern, one click survives, chaining the next element from the path end. On an
        // empty pattern none is kept.
        int clickCountAfter;
    } cases[] = {
        {"line, chained", CommandId::Line, {{200, 100}}, 1, true, 1},
        {"arc waiting for its third point", CommandId::Arc, {{200, 100}, {300, 150}}, 3, true, 1},
        {"line on an empty pattern", CommandId::Line, {{200, 100}}, 1, false, 0},
    };
    for (const auto& c : cases) {
        KeyboardZoomFixture f;
        if (c.pattern) f.document.append(PatternElement::line({0, 0}, {64, 0}, 0));
        f.view->pathEnds().setCurrentPoint({64, 0});
        f.view->onCommand(c.tool);
        for (const Point click : c.clicks) f.click(click);
        ASSERT_EQ(f.view->tools().state().clickCount, c.clickCount) << c.label;
        f.view->onKeyDown(vkEscape, KeyFlags{});
        EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Select) << c.label;
        EXPECT_EQ(f.view->tools().state().clickCount, c.clickCountAfter) << c.label;
        EXPECT_EQ(f.view->tools().state().bandPoint, (Point{64, 0})) << c.label;
        EXPECT_EQ(f.view->tools().state().clickPoint, (Point{64, 0})) << c.label;
        // Escape is passed on to the frame once, and the last invalidation is requested with true.
        EXPECT_EQ(f.host.escapesToFrame, 1) << c.label;
        ASSERT_FALSE(f.host.invalidations.empty());
        EXPECT_TRUE(f.host.invalidations.back()) << c.label;
    }
}

// Escape takes back what was typed as well: the pane asks for a point again and the next
// Enter clicks nothing, with a tool waiting or not.
TEST(EscapeKey, ClearsTheTypedLine) {
    // Both the key-down and the Esc character arrive, as they would from a real keypress. The
    // result must not depend on a tool waiting.
    for (bool toolWaiting : {false, true}) {
        SCOPED_TRACE(toolWaiting ? "Line tool" : "Select");
        KeyboardZoomFixture f;
        if (toolWaiting) f.view->onCommand(CommandId::Line);
        f.type("12,3");
        ASSERT_EQ(f.host.paneTexts[2], "12,3");
        f.view->onKeyDown(vkEscape, KeyFlags{});
        f.view->onChar(U'\x1b');
        EXPECT_TRUE(f.view->keyboard().state().keyboardEntry.empty());
        EXPECT_EQ(f.host.paneTexts[2], "Input X,Y coordinate");
        EXPECT_EQ(f.host.paneInfos[2].style, PaneStyle::NoBorders);
        f.enter();
        EXPECT_EQ(f.view->tools().state().clickCount, 0);
    }
}

// With an edit tool installed, Escape destroys it and clears the slot but leaves the Line mode
// alone.
TEST(EscapeKey, DeletesAnEditToolAndLeavesModifyAlone) {
    KeyboardZoomFixture f;
    bool deleted = false;
    f.view->chooseTool(ToolMode::Line);
    f.view->tools().installEditTool(std::make_unique<CountedTool>(deleted));
    f.view->onKeyDown(vkEscape, KeyFlags{});
    EXPECT_TRUE(deleted);
    EXPECT_EQ(f.view->tools().installedEditTool(), nullptr);
    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Line);

    f.document.append(PatternElement::line({0, 0}, {64, 0}, 0));
    // Modify needs an element to work on, hence the line appended first. Escape leaves Modify on
    // and still reaches the frame, making the count 2.
    ASSERT_TRUE(f.view->onCommand(CommandId::Modify));
    ASSERT_TRUE(f.view->modify().on());
    f.view->onKeyDown(vkEscape, KeyFlags{});
    EXPECT_TRUE(f.view->modify().on());
    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Line);
    EXPECT_EQ(f.host.escapesToFrame, 2);
}

// Shift and Ctrl are tracked apart: releasing Shift leaves Ctrl held.
TEST(ModifierKeys, FollowShiftAndCtrl) {
    KeyboardZoomFixture f;
    f.view->onKeyDown(vkShift, KeyFlags{});
    f.view->onKeyDown(vkControl, KeyFlags{});
    EXPECT_EQ(f.view->keyboard().state().shiftHeld, 1);
    EXPECT_EQ(f.view->keyboard().state().ctrlHeld, 1);
    f.view->onKeyUp(vkShift, KeyFlags{});
    EXPECT_EQ(f.view->keyboard().state().shiftHeld, 0);
    EXPECT_EQ(f.view->keyboard().state().ctrlHeld, 1);
    f.view->onKeyUp(vkControl, KeyFlags{});
    EXPECT_EQ(f.view->keyboard().state().ctrlHeld, 0);
}

TEST(ScrollKeys, ScrollWithinTheScrollableSize) {
    // Multi-needle inches: 2562 by 10242 to scroll over in an 800 by 600 window.
    KeyboardZoomFixture f;
    // Page Down scrolls one window height, 600.
    f.view->onKeyDown(vkPageDown, KeyFlags{});
    EXPECT_EQ(f.host.scroll, (Point{0, 600}));
    // The rulers hear of it after the scroll, with the position the view now shows.
    ASSERT_EQ(f.host.rulerUpdates.size(), 1u);
    EXPECT_EQ(f.host.rulerUpdates[0].kind, RulerKind::VerticalScroll);
    EXPECT_EQ(f.host.rulerUpdates[0].scrollY, 600);
    f.view->onKeyDown(vkEnd, KeyFlags{});
    // End goes to the far corner: 2562 − 800 = 1762 and 10242 − 600 = 9642. Down there scrolls no
    // further.
    EXPECT_EQ(f.host.scroll, (Point{1762, 9642}));
    f.view->onKeyDown(vkDown, KeyFlags{});
    EXPECT_EQ(f.host.scroll, (Point{1762, 9642}));
    f.view->onKeyDown(vkHome, KeyFlags{});
    EXPECT_EQ(f.host.scroll, (Point{0, 0}));
    f.host.scrollCalls.clear();
    // Left at x 0 makes no scroll call at all. Right then steps 16.
    f.view->onKeyDown(vkLeft, KeyFlags{});
    EXPECT_TRUE(f.host.scrollCalls.empty());
    f.view->onKeyDown(vkRight, KeyFlags{});
    EXPECT_EQ(f.host.scroll, (Point{16, 0}));
    // With Ctrl the arrows belong to the background image.
    f.host.scrollCalls.clear();
    for (int key : {vkLeft, vkRight, vkDown}) f.view->onKeyDown(key, withControl());
    EXPECT_TRUE(f.host.scrollCalls.empty());
    // Zoomed, the far edge moves with the zoomed size.
    f.view->onCommand(CommandId::ZoomIn);
    f.view->onKeyDown(vkEnd, KeyFlags{});
    EXPECT_EQ(f.host.scroll, (Point{3074 - 800, 12290 - 600}));
}

} // namespace
} // namespace korva::test
