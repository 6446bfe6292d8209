// Copy, Cut, Paste and Delete as a quilter uses them, through the whole window on a scripted
// host: the commands and when they are offered, the keys, where pasted elements go, the tool
// state after each operation, and the clipboard outliving the pattern it was copied from.
#include "DocumentEntries.h"
#include "ToolsTestFixture.h"

#include "resources/ResourceStructure.h"
#include "storage/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string_view>

using namespace korva;
using namespace korva::test;
namespace fs = std::filesystem;

namespace {

struct ClipboardFixture : ToolsFixture {
    using ToolsFixture::ToolsFixture;

    bool enabled(CommandId id) const { return view->commandState(id).value().enabled; }
    // A key of the accelerator table, as the frame sends it: only to a command that is offered.
    void press(std::string_view keys) {
        for (const rc::AcceleratorEntry& entry : rc::acceleratorStructure()) {
            if (keys != entry.keys) continue;
            if (enabled(entry.command)) {
                ASSERT_TRUE(view->onCommand(entry.command));
            }
            return;
        }
        FAIL() << "no accelerator " << keys;
    }
    void lines(const std::vector<Point>& points) {
        tool(CommandId::Line);
        draw(points);
    }
    std::vector<PatternElement> live() const {
        std::vector<PatternElement> found;
        for (const Entry& entry : document.elements())
            if (const PatternElement* element = liveDrawable(entry)) found.push_back(*element);
        return found;
    }
    void command(CommandId id) { ASSERT_TRUE(view->onCommand(id)); }
    // A plain click of the Select tool: the element under it alone is selected.
    void pick(Point at) {
        tool(CommandId::Select);
        click(at);
    }
    const ToolState& toolState() const { return view->tools().state(); }
};

// The live elements join end to start.
void expectJoined(const std::vector<PatternElement>& elements) {
    for (std::size_t i = 1; i < elements.size(); ++i) EXPECT_EQ(elements[i].start(), elements[i - 1].end()) << "gap before " << i;
}

} // namespace

TEST(ClipboardView, TheCommandsAreOfferedForASelectionOrACopyAndNeverInModify) {
    ClipboardFixture f;
    const CommandId onSelection[] = {CommandId::EditCopy, CommandId::EditCut, CommandId::EditDelete};
    struct Phase {
        const char* name;
        std::function<void(ClipboardFixture&)> step;
        bool selectionCommands;
        bool paste;
    };
    const Phase phases[] = {
        {"empty pattern", [](ClipboardFixture&) {}, false, false},
        {"drawn, nothing selected", [](ClipboardFixture& g) { g.lines({{100, 100}, {200, 100}, {200, 200}}); }, false, false},
        {"all selected", [](ClipboardFixture& g) { g.press("Ctrl+A"); }, true, false},
        {"in Modify", [](ClipboardFixture& g) { g.command(CommandId::Modify); }, false, false},
        {"copied", [](ClipboardFixture& g) {
             g.command(CommandId::Modify);
             g.press("Ctrl+C");
         }, false, true},
        {"copied, in Modify", [](ClipboardFixture& g) { g.command(CommandId::Modify); }, false, false},
        {"copied, out of Modify", [](ClipboardFixture& g) { g.command(CommandId::Modify); }, false, true},
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        phase.step(f);
        for (CommandId id : onSelection) EXPECT_EQ(f.enabled(id), phase.selectionCommands) << static_cast<int>(id);
        EXPECT_EQ(f.enabled(CommandId::EditPaste), phase.paste);
    }
}

TEST(ClipboardView, CopyPasteAndDeleteFromTheKeyboardChainOntoThePathAndStartAfresh) {
    ClipboardFixture f;
    // Two lines that do not join, the second as a file might bring it.
    f.lines({{100, 100}, {150, 100}});
    putEntry(f.document, PatternElement::line({300, 300}, {300, 340}, 0));
    f.paint();
    const std::vector<PatternElement> drawn = f.live();
    ASSERT_EQ(drawn.size(), 2u);

    f.press("Ctrl+A");
    f.press("Ctrl+C");
    EXPECT_FALSE(f.view->selection().active());
    for (const PatternElement& element : f.live()) EXPECT_EQ(element.state, ElementState::Normal);
    f.press("Ctrl+V");
    std::vector<PatternElement> all = f.live();
    ASSERT_EQ(all.size(), 4u);
    // Chained from the path's end, one after the other, whatever gap the copies had.
    EXPECT_EQ(all[2].start(), (Point{300, 340}));
    EXPECT_EQ(all[2].end(), (Point{350, 340}));
    EXPECT_EQ(all[3].start(), (Point{350, 340}));
    EXPECT_EQ(all[3].end(), (Point{350, 380}));
    EXPECT_EQ(all[2].colour, colours().Crline);
    // The Paste is done when the command returns: the status bar no longer asks to drag.
    EXPECT_EQ(f.host.paneTexts[0], "就绪");
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{350, 380}));
    EXPECT_EQ(f.toolState().toolMode, ToolMode::Select);
    EXPECT_EQ(f.toolState().clickCount, 1);
    EXPECT_EQ(f.toolState().clickX[0], 350.0);
    EXPECT_EQ(f.toolState().clickY[0], 380.0);
    // The next line goes on from the pasted end.
    f.lines({{400, 380}});
    EXPECT_EQ(f.live().back().start(), (Point{350, 380}));

    // A line under way when everything goes: the tools start afresh, nothing is clicked at
    // the origin and nothing is left to undo.
    f.tool(CommandId::Line);
    f.move({420, 420});
    f.press("Ctrl+A");
    f.press("Del");
    EXPECT_TRUE(f.document.empty());
    EXPECT_FALSE(f.view->pathEnds().currentPointSet());
    EXPECT_FALSE(f.view->pathEnds().hasStartPoint());
    EXPECT_EQ(f.toolState().toolMode, ToolMode::Select);
    EXPECT_EQ(f.toolState().clickCount, 0);
    EXPECT_FALSE(f.enabled(CommandId::EditUndo));

    // The clipboard stays: on the empty pattern the copies come back where they were copied.
    f.press("Ctrl+V");
    all = f.live();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].start(), drawn[0].start());
    EXPECT_EQ(all[1].start(), drawn[0].end());
    EXPECT_EQ(f.view->pathEnds().startPoint(), drawn[0].start());
}

TEST(ClipboardView, DeleteOfTheMiddleLineClosesThePathAndDrawingGoesOnFromTheNewEnd) {
    ClipboardFixture f;
    f.lines({{100, 100}, {110, 100}, {110, 110}, {120, 110}});
    f.pick({110, 105});
    ASSERT_TRUE(f.enabled(CommandId::EditDelete));
    // Chosen from the selection's context menu.
    f.host.popupAnswers = {toInt(CommandId::EditDelete)};
    f.view->onContextMenu(Point{110, 105});
    ASSERT_EQ(f.host.popups.size(), 1u);
    EXPECT_FALSE(f.view->selection().active());
    const std::vector<PatternElement> left = f.live();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1].start(), (Point{110, 100}));
    EXPECT_EQ(left[1].end(), (Point{120, 100}));
    EXPECT_EQ(f.document.size(), 2u);
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{120, 100}));
    f.lines({{120, 150}});
    EXPECT_EQ(f.live().back().start(), (Point{120, 100}));
    // Undo takes the line just drawn, then the last remaining one: the deleted line is gone.
    ASSERT_TRUE(f.view->onCommand(CommandId::EditUndo));
    ASSERT_TRUE(f.view->onCommand(CommandId::EditUndo));
    ASSERT_EQ(f.live().size(), 1u);
    EXPECT_EQ(f.live()[0].end(), (Point{110, 100}));
}

TEST(ClipboardView, CutReturnsToSelectAndItsUndoAndRedoShowAndHideTheElements) {
    ClipboardFixture f;
    f.lines({{100, 100}, {200, 100}, {200, 200}, {300, 200}});
    const std::vector<PatternElement> drawn = f.live();
    f.pick({250, 200});
    f.press("Ctrl+X");
    EXPECT_EQ(f.toolState().toolMode, ToolMode::Select);
    EXPECT_EQ(f.live().size(), 2u);
    EXPECT_TRUE(f.enabled(CommandId::EditPaste));
    // The path ends at the last line left; the next one starts there.
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{200, 200}));
    EXPECT_TRUE(f.document.IsModified());

    ASSERT_TRUE(f.view->onCommand(CommandId::EditUndo));
    std::vector<PatternElement> back = f.live();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].state, 6);
    EXPECT_EQ(back[2].points, drawn[2].points);
    ASSERT_TRUE(f.view->onCommand(CommandId::EditRedo));
    EXPECT_EQ(f.live().size(), 2u);

    // Pasted back, it continues the path.
    f.press("Ctrl+V");
    back = f.live();
    ASSERT_EQ(back.size(), 3u);
    expectJoined(back);
    EXPECT_GT(back[2].id, drawn[2].id);
}

TEST(ClipboardView, PasteAtAZoomOfOnePointTwoLeavesNoGap) {
    ClipboardFixture f;
    // Model ends whose view points, truncated and mapped back, would miss them by a unit.
    putEntries(f.document, {Entry(PatternElement::line({0, 0}, {4, 0}, 0)), Entry(PatternElement::line({4, 0}, {4, 9}, 0)),
                            Entry(PatternElement::line({4, 9}, {9, 14}, 0))});
    f.view->zoom().setZoom(1.2f, 1.2f);
    f.paint();
    f.press("Ctrl+A");
    f.press("Ctrl+C");
    f.press("Ctrl+V");
    f.press("Ctrl+V");
    const std::vector<PatternElement> all = f.live();
    ASSERT_EQ(all.size(), 9u);
    expectJoined(all);
    EXPECT_EQ(all.back().end(), (Point{27, 42}));
    EXPECT_EQ(f.view->pathEnds().currentPoint(), f.view->mapping().toView({27, 42}));
}

TEST(ClipboardView, TheClipboardOutlivesOpeningAnotherFileInTheWindow) {
    const fs::path folder = fs::temp_directory_path() / ("korva-clip-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    const fs::path file = folder / "other.qui";
    {
        ClipboardFixture other(1, 1);
        other.lines({{50, 50}, {80, 50}});
        other.host.fileAnswers.push_back(file.string());
        ASSERT_TRUE(other.view->files().onFileSaveAs());
    }

    ClipboardFixture f(1, 1);
    f.lines({{100, 100}, {100, 130}});
    f.press("Ctrl+A");
    f.press("Ctrl+C");
    f.host.patternParameterAnswers.push_back(PatternParameters{1, 1});
    f.host.fileAnswers.push_back(file.string());
    f.view->files().onFileOpen();
    ASSERT_EQ(f.live().size(), 1u);
    f.paint();
    EXPECT_TRUE(f.enabled(CommandId::EditPaste));
    f.press("Ctrl+V");
    const std::vector<PatternElement> all = f.live();
    ASSERT_EQ(all.size(), 2u);
    expectJoined(all);
    EXPECT_EQ(all[1].end().y - all[1].start().y, 30);
    fs::remove_all(folder);
}

TEST(ClipboardView, AnInchCopiedFromAMultiNeedleEnglishPatternIsPastedAsAnInchIntoASingleHeadMetricOne) {
    const fs::path folder = fs::temp_directory_path() / ("korva-clip-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    const fs::path file = folder / "metric.qui";
    {
        ClipboardFixture other(1, 1);
        other.lines({{50, 50}, {80, 50}});
        other.host.fileAnswers.push_back(file.string());
        ASSERT_TRUE(other.view->files().onFileSaveAs());
    }
    // Zoomed on one axis only: the paste still starts at the end of the path.
    const std::pair<float, float> zooms[] = {{2.0f, 1.0f}, {1.0f, 2.0f}, {1.0f, 1.0f}};
    for (const auto& [zoomX, zoomY] : zooms) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoomX << " x " << zoomY);
        ClipboardFixture f(0, 0); // multi-needle, English: 1/64 inch
        f.lines({{100, 100}, {164, 100}});
        f.press("Ctrl+A");
        f.press("Ctrl+C");
        f.host.messageAnswers.push_back(MessageAnswer::No); // the drawn line is not saved
        f.host.patternParameterAnswers.push_back(PatternParameters{1, 1});
        f.host.fileAnswers.push_back(file.string());
        f.view->files().onFileOpen();
        ASSERT_EQ(f.document.settings().machineType, MachineType::SingleHead);
        ASSERT_EQ(f.document.settings().grid, GridSystem::Metric);
        f.view->zoom().setZoom(zoomX, zoomY);
        f.paint();
        f.press("Ctrl+V");
        const std::vector<PatternElement> all = f.live();
        ASSERT_EQ(all.size(), 2u);
        expectJoined(all);
        EXPECT_EQ(all[1].end().x - all[1].start().x, 25); // 25.4 mm
        EXPECT_EQ(all[1].end().y, all[1].start().y);
        EXPECT_EQ(f.view->pathEnds().currentPoint(), f.view->mapping().toView(all[1].end()));
    }
    fs::remove_all(folder);
}
