// Picking and Select All as a quilter uses them, through the whole window on a scripted host:
// the states the elements take, the selection's flag and picks, what the commands offer, the
// context menus, and that choosing elements changes nothing a save or a Redo depends on.
#include "DocumentEntries.h"
#include "ToolsTestFixture.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

constexpr int shiftKey = 0x10;
constexpr int controlKey = 0x11;
constexpr int escapeKey = 0x1B;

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
    bool active() const { return view->selection().active(); }
    void selectAll() { ASSERT_TRUE(view->onCommand(CommandId::EditSelectAll)); }
    // A click with a modifier held down as the keyboard reports it.
    void clickHolding(int key, Point at) {
        view->onKeyDown(key, {});
        click(at);
        view->onKeyUp(key, {});
    }
    // Elements as a file brings them, ids 1, 2, ... in order.
    void put(std::vector<PatternElement> elements) {
        std::vector<Entry> entries;
        for (PatternElement& element : elements) {
            element.id = document.elementCounter() + static_cast<std::int32_t>(entries.size()) + 1;
            entries.emplace_back(element);
        }
        putEntries(document, entries);
    }
};

constexpr std::int32_t N = ElementState::Normal;
constexpr std::int32_t S = ElementState::Selected;

PatternElement line(Point a, Point b) { return PatternElement::line(a, b, 0); }
PatternElement arc(Point a, Point t, Point b) { return PatternElement::curve(ElementKind::Arc, a, t, b, 0); }

} // namespace

// Which clicks pick an element: 2 view units across a straight element and along nothing beyond
// its ends, 5 units off a curve's circle on the arc's side of the chord. The click picks at the
// raw mouse point, and the element's points are measured in view units, zoom applied.
TEST(Selection, ClicksPickWithinTheToleranceOfEachKindOfElement) {
    struct Case {
        const char* name;
        PatternElement element;
        Point click;
        bool picked;
        float zoom = 1.0f;
        bool snapping = false;
    };
    const PatternElement horizontal = line({100, 100}, {200, 100});
    // Centre (200, 200), radius 100, the arc over the top: through (200, 100).
    const PatternElement upperArc = arc({100, 200}, {200, 100}, {300, 200});
    const std::vector<Case> cases{
        {"one unit beside a horizontal line", horizontal, {150, 101}, true},
        {"one unit on the other side", horizontal, {150, 99}, true},
        {"two units beside it", horizontal, {150, 102}, false},
        {"on its end point", horizontal, {200, 100}, true},
        {"on its extension beyond the end", horizontal, {201, 100}, false},
        {"on its extension before the start", horizontal, {99, 100}, false},
        {"near a diagonal line", line({0, 0}, {100, 100}), {50, 51}, true},
        {"2.1 units from a diagonal line", line({0, 0}, {100, 100}), {50, 53}, false},
        {"on a line without length", line({100, 100}, {100, 100}), {100, 100}, false},
        {"beside a step", PatternElement::step(ElementKind::Step, {100, 100}, {200, 100}, 0), {150, 101}, true},
        {"at the zoomed position of a line", line({50, 50}, {100, 50}), {150, 101}, true, 2.0f},
        {"at the model position of a zoomed line", line({50, 50}, {100, 50}), {75, 50}, false, 2.0f},
        {"beside a line between grid points, snapping on", line({101, 101}, {199, 101}), {150, 102}, true, 1.0f, true},
        {"a collinear curve on a horizontal chord", arc({100, 100}, {150, 100}, {200, 100}), {150, 101}, true},
        {"two units off that chord", arc({100, 100}, {150, 100}, {200, 100}), {150, 102}, false},
        {"two units past the chord's end", arc({100, 100}, {150, 100}, {200, 100}), {202, 100}, true},
        {"three units past the chord's end", arc({100, 100}, {150, 100}, {200, 100}), {203, 100}, false},
        {"past the end of a vertical chord", arc({100, 100}, {100, 150}, {100, 200}), {101, 202}, true},
        {"a collinear curve on a diagonal chord", arc({0, 0}, {50, 50}, {100, 100}), {50, 51}, true},
        {"one unit from three equal points", arc({100, 100}, {100, 100}, {100, 100}), {101, 101}, true},
        {"two units from three equal points", arc({100, 100}, {100, 100}, {100, 100}), {102, 100}, false},
        {"5 units inside the arc's circle", upperArc, {200, 105}, true},
        {"6 units inside it", upperArc, {200, 106}, false},
        {"5 units outside it", upperArc, {200, 95}, true},
        {"6 units outside it", upperArc, {200, 94}, false},
        {"on the circle beyond the chord", upperArc, {200, 300}, false},
        {"on the arc's start", upperArc, {100, 200}, true},
        {"on a flat arc far from the origin",
         arc({-2000000000, 100}, {0, 101}, {2000000000, 100}), {0, 101}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionFixture f;
        f.put({c.element});
        f.view->zoom().setZoom(c.zoom, c.zoom);
        f.view->machine().setSnapToGrid(c.snapping);
        f.click(c.click);
        EXPECT_EQ(f.states(), std::vector<std::int32_t>{c.picked ? S : N});
        EXPECT_EQ(f.active(), c.picked);
    }
}

// The picking rule, click by click, on three lines and an arc beside each other.
TEST(Selection, CtrlAddsAndTakesAwayLinesAndAPlainClickSelectsOneLineAlone) {
    const Point first{150, 100}, second{150, 200}, third{150, 300}, curve{150, 350};
    struct Step {
        int key; // 0: a plain click
        Point at;
        std::vector<std::int32_t> states;
        bool active;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases{
        {"two Ctrl picks, then a plain click leaves only the third",
         {{controlKey, first, {S, N, N, N}, true},
          {controlKey, second, {S, S, N, N}, true},
          {0, third, {N, N, S, N}, true}}},
        {"a plain click on an arc adds it to the selected line",
         {{0, first, {S, N, N, N}, true}, {0, curve, {S, N, N, S}, true}}},
        {"a plain click on another line drops the arc too",
         {{0, curve, {N, N, N, S}, true}, {0, second, {N, S, N, N}, true}}},
        {"Ctrl on a selected line takes it away alone",
         {{controlKey, first, {S, N, N, N}, true},
          {controlKey, second, {S, S, N, N}, true},
          {controlKey, first, {N, S, N, N}, true},
          {controlKey, second, {N, N, N, N}, false}}},
        {"Ctrl with Shift held is still Ctrl",
         {{controlKey, first, {S, N, N, N}, true}}},
        {"Shift alone leaves a line as it is, an arc still toggles",
         {{0, first, {S, N, N, N}, true},
          {shiftKey, second, {S, N, N, N}, true},
          {shiftKey, first, {S, N, N, N}, true},
          {shiftKey, curve, {S, N, N, S}, true}}},
        {"a plain click on the selected line clears everything",
         {{0, first, {S, N, N, N}, true}, {0, curve, {S, N, N, S}, true}, {0, first, {N, N, N, N}, false}}},
        {"taking away the last Ctrl pick keeps a selected arc selected and offered",
         {{controlKey, first, {S, N, N, N}, true},
          {0, curve, {S, N, N, S}, true},
          {controlKey, first, {N, N, N, S}, true},
          {0, curve, {N, N, N, N}, false}}},
        {"a click on nothing changes nothing",
         {{controlKey, first, {S, N, N, N}, true}, {0, {400, 250}, {S, N, N, N}, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionFixture f;
        f.put({line({100, 100}, {200, 100}), line({100, 200}, {200, 200}), line({100, 300}, {200, 300}),
               arc({100, 400}, {150, 350}, {200, 400})});
        if (std::string(c.name).find("Shift held") != std::string::npos) f.view->onKeyDown(shiftKey, {});
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = c.steps[i];
            if (step.key != 0)
                f.clickHolding(step.key, step.at);
            else
                f.click(step.at);
            EXPECT_EQ(f.states(), step.states);
            EXPECT_EQ(f.active(), step.active);
            EXPECT_EQ(f.enabled(CommandId::EditSelectAll), true);
        }
    }
}

// Every element under the click is processed in list order: on a pile of lines a plain click
// ends with the last one alone selected, a Ctrl click selects the whole pile.
TEST(Selection, AClickOnElementsLyingOnEachOtherProcessesEachInTurn) {
    SelectionFixture f;
    f.put({line({100, 100}, {200, 100}), arc({100, 100}, {150, 101}, {200, 100}), line({100, 100}, {200, 100}),
           line({100, 100}, {200, 100})});
    f.click({150, 100});
    EXPECT_EQ(f.states(), (std::vector<std::int32_t>{N, N, N, S}));
    EXPECT_EQ(f.view->selection().state().selectionList, std::vector<std::int32_t>{4});

    f.view->selection().deselectAll();
    f.clickHolding(controlKey, {150, 100});
    EXPECT_EQ(f.states(), (std::vector<std::int32_t>{S, S, S, S}));
    EXPECT_EQ(f.view->selection().state().selectionList, (std::vector<std::int32_t>{1, 3, 4}));
}

TEST(Selection, SelectAllMarksTheLiveElementsAndIsOfferedOnlyWithEntries) {
    SelectionFixture f;
    EXPECT_FALSE(f.enabled(CommandId::EditSelectAll));
    f.selectAll();
    EXPECT_FALSE(f.active());

    PatternElement hidden = line({0, 0}, {5, 5});
    hidden.state = ElementState::Undone;
    f.put({line({0, 0}, {10, 0}), hidden});
    EXPECT_TRUE(f.enabled(CommandId::EditSelectAll));
    f.selectAll();
    EXPECT_TRUE(f.active());
    // A hidden element waits for its Redo as it was: it is not selected behind the user's back.
    EXPECT_EQ(f.states(), (std::vector<std::int32_t>{S, ElementState::Undone}));

    f.view->selection().deselectAll();
    EXPECT_FALSE(f.active());
    EXPECT_TRUE(f.view->selection().state().selectionList.empty());
    EXPECT_EQ(f.states(), (std::vector<std::int32_t>{N, ElementState::Undone}));
}

// Escape ends a drawing tool and clears what was picked with Ctrl.
TEST(Selection, EscapeClearsThePicks) {
    SelectionFixture f;
    f.put({line({100, 100}, {200, 100}), line({100, 200}, {200, 200})});
    f.clickHolding(controlKey, {150, 100});
    f.clickHolding(controlKey, {150, 200});
    f.tool(CommandId::Line);
    f.view->onKeyDown(escapeKey, {});
    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Select);
    EXPECT_EQ(f.states(), (std::vector<std::int32_t>{N, N}));
    EXPECT_FALSE(f.active());
}

TEST(Selection, ChoosingElementsNeitherMarksThePatternModifiedNorEndsARedo) {
    SelectionFixture f;
    f.tool(CommandId::Line);
    f.draw({{100, 100}, {200, 100}, {200, 200}});
    ASSERT_TRUE(f.view->onCommand(CommandId::EditUndo));
    f.rightClick();
    f.document.SetModifiedFlag(false);

    f.click({150, 100});
    f.clickHolding(controlKey, {150, 100});
    f.selectAll();
    f.view->selection().deselectAll();
    EXPECT_FALSE(f.document.IsModified());
    ASSERT_TRUE(f.enabled(CommandId::EditRedo));
    ASSERT_TRUE(f.view->onCommand(CommandId::EditRedo));
    EXPECT_EQ(f.states(), (std::vector<std::int32_t>{N, N}));
}

// A pattern that replaces the one in the window comes with nothing selected: Copy and Delete
// are not offered over it on the strength of the old pattern's selection.
TEST(Selection, ANewPatternInTheWindowStartsWithNothingSelected) {
    SelectionFixture f;
    f.tool(CommandId::Line);
    f.draw({{100, 100}, {200, 100}});
    f.rightClick();
    f.clickHolding(controlKey, {150, 100});
    ASSERT_TRUE(f.active());
    // The first Undo hides the line, the second finds nothing left and empties the pattern.
    ASSERT_TRUE(f.view->onCommand(CommandId::EditUndo));
    ASSERT_TRUE(f.view->onCommand(CommandId::EditUndo));
    ASSERT_TRUE(f.document.empty());
    EXPECT_FALSE(f.active());
    EXPECT_TRUE(f.view->selection().state().selectionList.empty());
}

// The context menu: the image menu whenever a background image shows, the selection menu in
// the Select tool, none in a drawing tool; at the cursor, or from the keyboard just inside the
// window's corner. The command chosen runs in the window.
TEST(Selection, TheContextMenuFitsTheToolAndTheImageAndRunsTheChoice) {
    struct Case {
        const char* name;
        CommandId tool;
        bool image;
        std::optional<Point> cursor;
        int menu; // 0: none
        Point at;
    };
    const std::vector<Case> cases{
        {"Select tool, no image", CommandId::Select, false, Point{300, 200}, 131, {300, 200}},
        {"from the keyboard", CommandId::Select, false, std::nullopt, 131, {5, 5}},
        {"a drawing tool", CommandId::Line, false, Point{300, 200}, 0, {}},
        {"an image in a drawing tool", CommandId::Arc, true, Point{40, 30}, 203, {40, 30}},
        {"an image in the Select tool", CommandId::Select, true, std::nullopt, 203, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectionFixture f;
        f.tool(c.tool);
        f.view->image().setShown(c.image, false);
        f.view->onContextMenu(c.cursor);
        if (c.menu == 0) {
            EXPECT_TRUE(f.host.popups.empty());
            continue;
        }
        ASSERT_EQ(f.host.popups.size(), 1u);
        EXPECT_EQ(f.host.popups[0].menuId, c.menu);
        EXPECT_EQ(f.host.popups[0].at, c.at);
    }

    // A right click in a drawing tool ends it; the menu that follows is the selection's.
    SelectionFixture f;
    f.tool(CommandId::Line);
    f.view->image().setShown(false, true);
    f.host.popupAnswers = {toInt(CommandId::Step), 0};
    f.view->onContextMenu(Point{10, 10});
    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Step);
    f.view->image().setShown(false, false);
    f.rightClick({10, 10});
    f.view->onContextMenu(Point{10, 10});
    ASSERT_EQ(f.host.popups.size(), 2u);
    EXPECT_EQ(f.host.popups[1].menuId, 131);
    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Select);
}
