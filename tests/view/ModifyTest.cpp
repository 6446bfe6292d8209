// Modify as a quilter uses it: grab a vertex, drag it, drop it on the grid; re-route a piece of
// the path with a drawing tool and close the detour with the right button; leave Modify in
// the middle of either. Checked through the whole window on a scripted host.
#include "DocumentEntries.h"
#include "ToolsTestFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string_view>

using namespace korva;
using namespace korva::test;
namespace fs = std::filesystem;

namespace {

struct ModifyFixture : ToolsFixture {
    using ToolsFixture::ToolsFixture;

    // Three chained lines along y = 100: ids 1, 2, 3, from x 100 to 400.
    void threeLines() {
        tool(CommandId::Line);
        draw({{100, 100}, {200, 100}, {300, 100}, {400, 100}});
        rightClick(); // the tool ends, Select is in force
    }
    void modifyCommand() { tool(CommandId::Modify); }
    bool enabled(CommandId id) const { return view->commandState(id).value().enabled; }

    std::vector<PatternElement> live() const {
        std::vector<PatternElement> found;
        for (const Entry& entry : document.elements())
            if (const PatternElement* element = liveDrawable(entry)) found.push_back(*element);
        return found;
    }
    const PatternElement& element(std::int32_t id) const {
        for (const Entry& entry : document.elements())
            if (const PatternElement* found = asElement(entry); found != nullptr && found->id == id) return *found;
        throw std::runtime_error("no element " + std::to_string(id));
    }
    const HistoryRecord* lastRecord() const {
        const HistoryRecord* record = nullptr;
        for (const Entry& entry : document.elements())
            if (const HistoryRecord* found = asHistory(entry)) record = found;
        return record;
    }
    bool anyBufferFilled() const {
        for (std::size_t role = 0; role < 9; ++role)
            if (!view->tools().pointBuffer(role).empty()) return true;
        return false;
    }
};

// The live elements join end to start, and every live element carries the normal state.
void expectConnectedAndPlain(const ModifyFixture& f) {
    const std::vector<PatternElement> live = f.live();
    for (std::size_t i = 0; i < live.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(live[i].state, ElementState::Normal);
        if (i > 0) {
            EXPECT_EQ(live[i].start(), live[i - 1].end());
        }
    }
}

} // namespace

TEST(ModifyCommand, TogglesAndIsForcedOffOnAnEmptyPatternOrInThePreview) {
    ModifyFixture f;
    f.modifyCommand();
    EXPECT_FALSE(f.view->modify().on()); // nothing to modify
    EXPECT_FALSE(f.view->commandState(CommandId::Modify)->checked);

    f.threeLines();
    f.modifyCommand();
    EXPECT_TRUE(f.view->modify().on());
    EXPECT_TRUE(f.view->commandState(CommandId::Modify)->checked);
    f.modifyCommand();
    EXPECT_FALSE(f.view->modify().on());

    f.modifyCommand();
    f.view->setPreview(true); // the preview switches it off
    EXPECT_FALSE(f.view->modify().on());
    f.modifyCommand();
    EXPECT_FALSE(f.view->modify().on());
}

TEST(ModifyGrab, ReachesFiveViewUnitsFromAVertexOnEachAxisInclusive) {
    struct Case {
        Point click;
        bool grabs;
    };
    const Case table[] = {
        {{200, 100}, true}, {{205, 105}, true}, {{195, 95}, true},
        {{206, 100}, false}, {{200, 94}, false}, {{250, 100}, false}, // on the line, far from a vertex
    };
    for (const Case& c : table) {
        SCOPED_TRACE(testing::Message() << c.click.x << "," << c.click.y);
        ModifyFixture f;
        f.threeLines();
        f.modifyCommand();
        f.click(c.click);
        // The shared vertex goes on both lines: the end of the first, the start of the second.
        EXPECT_EQ(f.element(1).state, c.grabs ? ElementState::GrabbedEnd : ElementState::Normal);
        EXPECT_EQ(f.element(2).state, c.grabs ? ElementState::GrabbedStart : ElementState::Normal);
        EXPECT_EQ(f.element(3).state, ElementState::Normal);
        EXPECT_EQ(f.view->modify().pending(), c.grabs);
        EXPECT_EQ(f.view->tools().state().toolMode, c.grabs ? ToolMode::PointDrag : ToolMode::Select);
    }
}

TEST(ModifyDrag, TheNextClickMovesASharedVertexOnBothLinesAndRecordsIt) {
    ModifyFixture f;
    f.threeLines();
    f.modifyCommand();
    f.click({202, 98});
    ASSERT_TRUE(f.view->modify().state().vertexGrabbed);
    // Neither Undo nor Redo while the vertex is in the air.
    EXPECT_FALSE(f.enabled(CommandId::EditUndo));
    EXPECT_FALSE(f.enabled(CommandId::EditRedo));
    f.view->onCommand(CommandId::EditUndo);
    EXPECT_EQ(f.live().size(), 3u);

    // The preview takes both lines off where they were and draws them to the mouse.
    f.paint();
    f.window.clear();
    f.move({251, 149});
    const std::vector<DrawnLine> preview = f.window.linesIn(RasterMode::NotXor);
    const auto drawn = [&](Point from, Point to) {
        for (const DrawnLine& line : preview)
            if (line.from == from && line.to == to) return true;
        return false;
    };
    EXPECT_TRUE(drawn({100, 100}, {200, 100}));
    EXPECT_TRUE(drawn({200, 100}, {300, 100}));
    EXPECT_TRUE(drawn({100, 100}, {251, 149}));
    EXPECT_TRUE(drawn({251, 149}, {300, 100}));

    f.click({251, 149});
    EXPECT_EQ(f.element(1).end(), (Point{251, 149}));
    EXPECT_EQ(f.element(1).state, ElementState::MovedEnd);
    EXPECT_EQ(f.element(2).start(), (Point{251, 149}));
    EXPECT_EQ(f.element(2).state, ElementState::MovedStart);
    EXPECT_EQ(f.element(3).start(), (Point{300, 100}));
    const HistoryRecord* record = f.lastRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, ElementKind::HistoryPointDrag);
    EXPECT_EQ(record->ids, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(record->values, (std::array<std::int32_t, 4>{251, 149, 200, 100}));
    EXPECT_FALSE(f.view->modify().pending());
    EXPECT_FALSE(f.anyBufferFilled());
    EXPECT_TRUE(f.enabled(CommandId::EditUndo));
}

TEST(ModifyDrag, TheDropClickAddsOnlyVerticesNotTiedToWhatIsAlreadyGrabbed) {
    struct Case {
        const char* name;
        Point grab;
        Point drop;
        std::vector<std::array<Point, 2>> lines;
    };
    // Three lines (100,100)-(200,100)-(300,100)-(400,100). A vertex within reach of the drop
    // goes there too, unless its element is already grabbed or it is shared with one that is:
    // then it stays, and the path stays whole.
    const Case table[] = {
        {"near the far end of the grabbed line",
         {200, 100},
         {298, 100},
         {{{{100, 100}, {298, 100}}}, {{{298, 100}, {300, 100}}}, {{{300, 100}, {400, 100}}}}},
        {"near the near end of a line before the grabbed one",
         {300, 100},
         {203, 100},
         {{{{100, 100}, {200, 100}}}, {{{200, 100}, {203, 100}}}, {{{203, 100}, {400, 100}}}}},
        {"near the end of a line not grabbed",
         {100, 100},
         {402, 100},
         {{{{402, 100}, {200, 100}}}, {{{200, 100}, {300, 100}}}, {{{300, 100}, {402, 100}}}}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        ModifyFixture f;
        f.threeLines();
        f.modifyCommand();
        f.click(c.grab);
        f.move(c.drop);
        f.click(c.drop);
        const std::vector<PatternElement> live = f.live();
        ASSERT_EQ(live.size(), c.lines.size());
        for (std::size_t i = 0; i < live.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(live[i].start(), c.lines[i][0]);
            EXPECT_EQ(live[i].end(), c.lines[i][1]);
        }
    }
}

TEST(ModifyDrag, DropsOnAFixedGridOfItsOwnWhenSnapping) {
    struct Case {
        const char* name;
        int grid; // 0 English, 1 Metric
        float zoom;
        Point drop;
        Point model;
    };
    // 8 units English, 10 Metric, whatever the grid precision, times the zoom, rounded down.
    const Case table[] = {
        {"English, zoom 1", 0, 1.0f, {13, 21}, {8, 16}},
        {"Metric, zoom 2", 1, 2.0f, {45, 61}, {20, 30}},
        {"English, zoom 1.5", 0, 1.5f, {37, 100}, {24, 64}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        ModifyFixture f(0, c.grid);
        f.view->zoom().setZoom(c.zoom, c.zoom);
        f.document.append(PatternElement::line({0, 0}, {100, 100}, 0));
        f.view->machine().setSnapToGrid(true);
        f.modifyCommand();
        f.click({2, 1}); // the start, at the view's origin
        ASSERT_TRUE(f.view->modify().pending());
        f.click(c.drop);
        EXPECT_EQ(f.element(1).start(), c.model);
        EXPECT_EQ(f.element(1).end(), (Point{100, 100}));
    }
}

TEST(ModifyDrag, UndoAfterADropPutsTheVertexBackAndRedoMovesItAgain) {
    ModifyFixture f;
    f.tool(CommandId::Line);
    f.draw({{100, 100}, {200, 100}, {300, 100}, {400, 100}, {500, 100}});
    f.rightClick();
    ASSERT_TRUE(f.view->onCommand(CommandId::EditUndo)); // line 4 hidden: something to redo
    ASSERT_TRUE(f.enabled(CommandId::EditRedo));

    f.modifyCommand();
    f.click({200, 100});
    f.click({240, 160});
    // The drop changed the pattern: what the Undo left to redo is gone, so a Redo cannot bring
    // back a line that starts where the path no longer goes.
    EXPECT_FALSE(f.enabled(CommandId::EditRedo));
    for (const Entry& entry : f.document.elements()) {
        if (const PatternElement* element = asElement(entry)) {
            EXPECT_NE(element->state, ElementState::Undone);
        }
    }

    // The drop was the last edit: Undo takes it back, not the line drawn before it.
    ASSERT_TRUE(f.view->onCommand(CommandId::EditUndo));
    ASSERT_EQ(f.live().size(), 3u);
    EXPECT_EQ(f.element(1).end(), (Point{200, 100}));
    EXPECT_EQ(f.element(2).start(), (Point{200, 100}));
    expectConnectedAndPlain(f);
    ASSERT_TRUE(f.view->onCommand(CommandId::EditUndo));
    EXPECT_EQ(f.element(3).state, ElementState::Undone);
    // Redo in the order the edits were made: the line, then the drop.
    ASSERT_TRUE(f.view->onCommand(CommandId::EditRedo));
    EXPECT_EQ(f.live().size(), 3u);
    EXPECT_EQ(f.element(1).end(), (Point{200, 100}));
    ASSERT_TRUE(f.view->onCommand(CommandId::EditRedo));
    EXPECT_EQ(f.element(1).end(), (Point{240, 160}));
    EXPECT_EQ(f.element(2).start(), (Point{240, 160}));
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{400, 100}));
}

TEST(ModifyReroute, UndoBringsTheReplacedElementBackAndRedoTheDetour) {
    ModifyFixture f;
    f.threeLines();
    f.tool(CommandId::Line);
    f.modifyCommand();
    f.click({200, 100});
    f.draw({{250, 50}});
    f.rightClick();
    ASSERT_EQ(f.live().size(), 4u);
    const std::vector<PatternElement> rerouted = f.live();

    ASSERT_TRUE(f.view->onCommand(CommandId::EditUndo));
    std::vector<PatternElement> live = f.live();
    ASSERT_EQ(live.size(), 3u);
    EXPECT_EQ(live[1].id, 2);
    EXPECT_EQ(live[1].start(), (Point{200, 100}));
    EXPECT_EQ(live[1].end(), (Point{300, 100}));
    expectConnectedAndPlain(f);
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{400, 100}));

    ASSERT_TRUE(f.view->onCommand(CommandId::EditRedo));
    live = f.live();
    ASSERT_EQ(live.size(), rerouted.size());
    for (std::size_t i = 0; i < live.size(); ++i) {
        EXPECT_EQ(live[i].id, rerouted[i].id);
        EXPECT_EQ(live[i].points, rerouted[i].points);
    }
}

TEST(ModifyReroute, DrawsInFrontOfTheGrabbedElementAndTheRightButtonClosesTheDetour) {
    ModifyFixture f;
    f.threeLines();
    // A cut element stays cut through everything the re-route does.
    putEntry(f.document, [] {
        PatternElement cut = PatternElement::line({600, 600}, {700, 600}, 0);
        cut.id = 9;
        cut.state = ElementState::Cut;
        return cut;
    }());
    f.tool(CommandId::Line);
    f.modifyCommand();

    // Every click in Modify repaints the window, as the window does after the button goes up.
    const auto clickAndPaint = [&](Point at) {
        f.move(at);
        f.click(at);
        f.paint();
    };
    // The start of line 2, typed in inches: the detour begins there.
    for (const char c : std::string_view("3.125,1.5625\r")) f.view->onChar(static_cast<unsigned char>(c));
    f.paint();
    EXPECT_TRUE(f.view->modify().state().insertMode);
    EXPECT_EQ(f.view->modify().state().insertPosition, 2);
    EXPECT_FALSE(f.enabled(CommandId::EditUndo));
    EXPECT_FALSE(f.enabled(CommandId::EditRedo));

    clickAndPaint({250, 50});
    // Near the end of line 3 this is a point of the detour; nothing is grabbed meanwhile.
    clickAndPaint({398, 102});
    EXPECT_EQ(f.element(3).state, ElementState::Normal);
    f.rightClick({500, 500});

    const std::vector<PatternElement> live = f.live();
    ASSERT_EQ(live.size(), 5u);
    EXPECT_EQ(live[0].id, 1);
    EXPECT_EQ(live[1].start(), (Point{200, 100}));
    EXPECT_EQ(live[1].end(), (Point{250, 50}));
    EXPECT_EQ(live[2].end(), (Point{398, 102}));
    EXPECT_EQ(live[3].start(), (Point{398, 102}));
    EXPECT_EQ(live[3].end(), (Point{300, 100})); // back to the end of the replaced line
    EXPECT_EQ(live[4].id, 3);
    expectConnectedAndPlain(f);
    // The replaced line is hidden, kept for an Undo of the re-route.
    EXPECT_EQ(f.element(2).state, ElementState::Replaced);
    EXPECT_EQ(f.element(9).state, ElementState::Cut);

    EXPECT_FALSE(f.view->modify().state().insertMode);
    EXPECT_TRUE(f.view->modify().on());
    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Line);
    EXPECT_TRUE(f.enabled(CommandId::EditUndo));
    // The end of the path did not move, and the next element starts there.
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{400, 100}));
    EXPECT_EQ(f.view->tools().state().clickCount, 1);
    EXPECT_EQ(f.view->tools().state().clickX[0], 400.0);
}

TEST(ModifyEnd, ClickingTheEndOfThePathWithADrawingToolEndsModifyAndDrawingGoesOn) {
    ModifyFixture f;
    f.threeLines();
    f.modifyCommand();
    // First drag the end of the path with Select: the path's end goes along, and a vertex
    // record now follows the last element in the list.
    f.click({400, 100});
    f.move({420, 120});
    f.click({420, 120});
    EXPECT_EQ(f.element(3).end(), (Point{420, 120}));
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{420, 120}));

    f.tool(CommandId::Line);
    f.click({421, 118});
    EXPECT_FALSE(f.view->modify().on());
    EXPECT_EQ(f.element(3).state, ElementState::Normal);
    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Line);
    f.click({420, 200});
    const std::vector<PatternElement> live = f.live();
    ASSERT_EQ(live.size(), 4u);
    EXPECT_EQ(live[3].start(), (Point{420, 120}));
    EXPECT_EQ(live[3].end(), (Point{420, 200}));
}

TEST(ModifyLeave, GivesUpADragOrAReRouteUnderWayHoweverModifyEnds) {
    std::random_device random;
    const fs::path folder = fs::temp_directory_path() / ("korva-modify-" + std::to_string(random()));
    fs::create_directories(folder);
    const fs::path file = folder / "three.qui";
    {
        ModifyFixture saved;
        saved.threeLines();
        saved.host.fileAnswers.push_back(file.string());
        ASSERT_TRUE(saved.view->files().onFileSaveAs());
    }

    enum class Way { ModifyCommand, SelectCommand, Preview, OpenFile };
    struct Case {
        const char* name;
        Way way;
        bool reroute;
    };
    const Case table[] = {
        {"Modify command, drag", Way::ModifyCommand, false}, {"Modify command, re-route", Way::ModifyCommand, true},
        {"Select, drag", Way::SelectCommand, false},         {"Select, re-route", Way::SelectCommand, true},
        {"preview, drag", Way::Preview, false},              {"a file opened, drag", Way::OpenFile, false},
        {"a file opened, re-route", Way::OpenFile, true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        ModifyFixture f;
        f.threeLines();
        if (c.reroute) f.tool(CommandId::Line);
        f.modifyCommand();
        f.click({200, 100});
        ASSERT_TRUE(f.view->modify().pending());
        if (c.reroute) f.draw({{250, 50}});

        switch (c.way) {
        case Way::ModifyCommand: f.modifyCommand(); break;
        case Way::SelectCommand: f.tool(CommandId::Select); break;
        case Way::Preview: f.view->setPreview(true); break;
        case Way::OpenFile:
            f.host.messageAnswers.push_back(MessageAnswer::No); // the drawn lines are not saved
            f.host.patternParameterAnswers.push_back(PatternParameters{0, 0});
            f.host.fileAnswers.push_back(file.string());
            f.view->files().onFileOpen();
            ASSERT_EQ(f.document.pathName(), file.string());
            break;
        }
        EXPECT_FALSE(f.view->modify().on());
        EXPECT_FALSE(f.view->modify().pending());
        EXPECT_FALSE(f.view->modify().state().vertexGrabbed);
        EXPECT_TRUE(f.view->modify().state().grabbed.empty());
        EXPECT_FALSE(f.anyBufferFilled());
        EXPECT_NE(f.view->tools().state().toolMode, ToolMode::PointDrag);
        for (const PatternElement& element : f.live())
            EXPECT_EQ(element.state, ElementState::Normal);
        EXPECT_TRUE(f.enabled(CommandId::EditUndo));

        // A file brings its own path; elsewhere the next click is no drop and no detour but
        // draws from the end of the path.
        if (c.way == Way::OpenFile) continue;
        f.view->setPreview(false);
        const std::size_t before = f.live().size();
        f.tool(CommandId::Line);
        f.click({400, 200});
        const std::vector<PatternElement> live = f.live();
        ASSERT_EQ(live.size(), before + 1);
        EXPECT_EQ(live.back().start(), (Point{400, 100}));
        EXPECT_EQ(live.back().end(), (Point{400, 200}));
    }
    fs::remove_all(folder);
}

// A re-route is carried through what changes the view or moves the pattern meanwhile: a zoom,
// Save As (which moves the pattern to the machine origin) and Show all. The detour starts at
// the start of the element it replaces and closes onto its end, wherever they now are.
TEST(ModifyReroute, AZoomASaveOrShowAllInTheMiddleLeaveTheDetourJoinedToThePath) {
    std::random_device random;
    const fs::path folder = fs::temp_directory_path() / ("korva-reroute-" + std::to_string(random()));
    fs::create_directories(folder);
    enum class Between { Nothing, ZoomIn, ZoomOut, SaveAs, ShowAll, ZoomInAndSave };
    struct Case {
        const char* name;
        float zoom; // at the start
        Between between;
    };
    const Case table[] = {
        {"zoom 1/1.2, nothing between", 1.0f / 1.2f, Between::Nothing},
        {"zoom 0.5, nothing between", 0.5f, Between::Nothing},
        {"zoom in", 1.0f, Between::ZoomIn},
        {"zoom out at 1/1.2", 1.0f / 1.2f, Between::ZoomOut},
        {"save as", 1.0f, Between::SaveAs},
        {"show all", 1.0f, Between::ShowAll},
        {"zoom in, then save as", 1.0f, Between::ZoomInAndSave},
    };
    int round = 0;
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        ModifyFixture f;
        f.threeLines();
        f.view->zoom().setZoom(c.zoom, c.zoom);
        f.paint();
        const auto at = [&](Point model) { return f.view->mapping().toView(model); };
        f.tool(CommandId::Line);
        f.modifyCommand();
        f.move(at({200, 100}));
        f.click(at({200, 100}));
        f.paint();
        ASSERT_TRUE(f.view->modify().state().insertMode);
        f.draw({at({250, 50})});
        f.paint();
        const auto save = [&] {
            f.host.fileAnswers.push_back((folder / ("r" + std::to_string(++round) + ".qui")).string());
            ASSERT_TRUE(f.view->files().onFileSaveAs());
        };
        switch (c.between) {
        case Between::Nothing: break;
        case Between::ZoomIn: f.tool(CommandId::ZoomIn); break;
        case Between::ZoomOut: f.tool(CommandId::ZoomOut); break;
        case Between::SaveAs: save(); break;
        case Between::ShowAll: f.tool(CommandId::ShowAll); break;
        case Between::ZoomInAndSave:
            f.tool(CommandId::ZoomIn);
            f.paint();
            save();
            break;
        }
        f.paint();
        EXPECT_TRUE(f.view->modify().state().insertMode) << "the re-route goes on";
        // One more point of the detour, where the detour now ends plus (30, 30) in the view:
        // a click draws, it does not pick.
        const std::vector<PatternElement> before = f.live();
        ASSERT_EQ(before.size(), 4u);
        const Point next = {at(before[1].end()).x + 30, at(before[1].end()).y + 30};
        f.draw({next});
        f.paint();
        ASSERT_EQ(f.live().size(), 5u);
        EXPECT_EQ(f.live()[2].start(), f.live()[1].end());
        f.rightClick();
        f.paint();

        const std::vector<PatternElement> live = f.live();
        ASSERT_EQ(live.size(), 5u);
        EXPECT_EQ(live[0].id, 1);
        EXPECT_EQ(live[4].id, 3);
        expectConnectedAndPlain(f);
        EXPECT_FALSE(f.view->modify().state().insertMode);
        // The detour took the replaced line's place exactly: from its start to its end, which
        // are where lines 1 and 3 now meet it.
        EXPECT_EQ(live[1].start(), f.element(2).start());
        EXPECT_EQ(live[3].end(), f.element(2).end());
        EXPECT_EQ(f.element(2).state, ElementState::Replaced);
    }
    fs::remove_all(folder);
}
