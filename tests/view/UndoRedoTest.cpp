// Undo and redo as a quilter uses them: draw, Ctrl+Z, Ctrl+Y, draw again, save. Checked through
// the whole window on a scripted host: the live elements, the path's ends, the tool state,
// the commands' update state and what was drawn on the window at once.
#include "ToolsTestFixture.h"

#include "formats/PatternFile.h"
#include "storage/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

using namespace korva;
using namespace korva::test;
namespace fs = std::filesystem;

namespace {

struct UndoFixture : ToolsFixture {
    using ToolsFixture::ToolsFixture;

    void undo() { ASSERT_TRUE(view->onCommand(CommandId::EditUndo)); }
    void redo() { ASSERT_TRUE(view->onCommand(CommandId::EditRedo)); }
    bool undoEnabled() const { return view->commandState(CommandId::EditUndo).value().enabled; }
    bool redoEnabled() const { return view->commandState(CommandId::EditRedo).value().enabled; }

    std::vector<PatternElement> live() const {
        std::vector<PatternElement> found;
        for (const Entry& entry : document.elements())
            if (const PatternElement* element = liveDrawable(entry)) found.push_back(*element);
        return found;
    }
    // A chain of lines with the Line tool from the path's end (or `first` on an empty pattern).
    void lines(const std::vector<Point>& points) {
        tool(CommandId::Line);
        draw(points);
    }
};

// The same elements, point for point, with the same ids and kinds.
void expectSame(const std::vector<PatternElement>& a, const std::vector<PatternElement>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].id, b[i].id);
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_EQ(a[i].points, b[i].points);
    }
}

// The live elements form one path and no two entries share an id.
void expectSoundPath(const CMyDoc& doc) {
    std::set<std::int32_t> ids;
    const PatternElement* before = nullptr;
    for (const Entry& entry : doc.elements()) {
        if (const PatternElement* element = asElement(entry)) {
            EXPECT_TRUE(ids.insert(element->id).second) << "id " << element->id << " twice";
            if (!isDrawable(element->kind) || !element->isLive()) continue;
            if (before != nullptr) {
                EXPECT_EQ(element->start(), before->end()) << "gap before id " << element->id;
            }
            before = element;
        }
    }
}

} // namespace

TEST(UndoRedo, UndoTwiceThenDrawContinuesFromTheUndonePointAndLeavesNothingToRedo) {
    UndoFixture f;
    EXPECT_FALSE(f.undoEnabled());
    EXPECT_FALSE(f.redoEnabled());
    f.lines({{100, 100}, {200, 100}, {200, 200}, {300, 200}});
    ASSERT_EQ(f.live().size(), 3u);
    EXPECT_TRUE(f.undoEnabled());
    EXPECT_FALSE(f.redoEnabled());

    f.window.clear();
    f.undo();
    // The line goes off the window at once: drawn again in not-xor with its own pen, and its
    // end marker too.
    const std::vector<DrawnLine> erased = f.window.linesIn(RasterMode::NotXor);
    ASSERT_FALSE(erased.empty());
    EXPECT_EQ(erased.front().from, (Point{200, 200}));
    EXPECT_EQ(erased.front().to, (Point{300, 200}));
    EXPECT_EQ(erased.front().pen.colour, colours().Crline);
    ASSERT_FALSE(f.window.discs.empty());
    EXPECT_EQ(f.window.discs.back().mode, RasterMode::NotXor);
    f.undo();
    EXPECT_EQ(f.live().size(), 1u);
    EXPECT_EQ(f.document.size(), 3u); // hidden, not freed
    EXPECT_TRUE(f.document.undoPending());
    EXPECT_TRUE(f.redoEnabled());
    // The path ends where the second line started; the tool ended keeping the chain there.
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{200, 100}));
    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Select);
    EXPECT_EQ(f.view->tools().state().clickCount, 1);
    EXPECT_EQ(f.view->tools().state().clickX[0], 200.0);
    EXPECT_EQ(f.view->tools().state().clickY[0], 100.0);

    f.lines({{150, 250}});
    const std::vector<PatternElement> after = f.live();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1].start(), (Point{200, 100}));
    EXPECT_EQ(after[1].end(), (Point{150, 250}));
    EXPECT_EQ(f.document.size(), 2u); // the hidden lines are gone
    EXPECT_FALSE(f.document.undoPending());
    EXPECT_FALSE(f.redoEnabled());
    // A Redo sent anyway brings nothing back.
    f.redo();
    expectSame(f.live(), after);
    EXPECT_FALSE(f.view->edit().state().redoAvailable);
}

TEST(UndoRedo, UndoPastTheHeadKeepsTheLinesUntilNothingIsLeftToUndo) {
    UndoFixture f;
    std::vector<Point> points{{50, 50}};
    for (int i = 1; i <= 20; ++i) points.push_back({50 + 20 * i, i % 2 == 0 ? 50 : 90});
    f.lines(points);
    const std::vector<PatternElement> drawn = f.live();
    ASSERT_EQ(drawn.size(), 20u);

    for (int i = 0; i < 20; ++i) f.undo();
    EXPECT_TRUE(f.live().empty());
    EXPECT_EQ(f.document.size(), 20u);
    // Nothing live: the path waits at the start of the first line.
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{50, 50}));
    EXPECT_TRUE(f.undoEnabled());
    EXPECT_TRUE(f.redoEnabled());

    for (int i = 0; i < 20; ++i) f.redo();
    expectSame(f.live(), drawn);
    EXPECT_EQ(f.view->pathEnds().currentPoint(), drawn.back().end());
    // A Redo more finds nothing and says so.
    f.redo();
    EXPECT_FALSE(f.redoEnabled());

    // Undone to the head and once more: nothing could be undone, so the pattern empties and
    // the window starts afresh.
    for (int i = 0; i < 21; ++i) f.undo();
    EXPECT_TRUE(f.document.empty());
    EXPECT_FALSE(f.document.undoPending());
    EXPECT_FALSE(f.undoEnabled());
    EXPECT_FALSE(f.redoEnabled());
    EXPECT_FALSE(f.view->pathEnds().hasStartPoint());
    EXPECT_FALSE(f.view->pathEnds().currentPointSet());
    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Select);
    EXPECT_EQ(f.view->tools().state().clickCount, 0);
    // The next line starts a new pattern where it is clicked.
    f.lines({{400, 400}, {500, 400}});
    ASSERT_EQ(f.live().size(), 1u);
    EXPECT_EQ(f.live()[0].start(), (Point{400, 400}));
    EXPECT_GT(f.live()[0].id, drawn.back().id); // ids are never issued twice
}

TEST(UndoRedo, RedoDrawsTheElementBackAtOnceAndUndoOfAnArcTakesItsMarkersAlong) {
    UndoFixture f;
    f.lines({{100, 100}, {200, 100}});
    f.tool(CommandId::Arc);
    f.draw({{250, 50}, {300, 100}});
    ASSERT_EQ(f.live().size(), 2u);
    ASSERT_EQ(f.live()[1].kind, ElementKind::Arc);

    f.window.clear();
    f.host.clearRecords();
    f.undo();
    EXPECT_FALSE(f.window.linesIn(RasterMode::NotXor).empty());
    EXPECT_TRUE(f.window.linesIn(RasterMode::Copy).empty());
    // The area the arc covered is repainted: its box, widened by the markers.
    ASSERT_FALSE(f.host.invalidatedRects.empty());
    const Rect area = f.host.invalidatedRects.back();
    EXPECT_LE(area.left, 198);
    EXPECT_GE(area.right, 302);
    EXPECT_LE(area.top, 48);
    EXPECT_GE(area.bottom, 102);

    f.window.clear();
    f.redo();
    EXPECT_TRUE(f.window.linesIn(RasterMode::NotXor).empty());
    EXPECT_FALSE(f.window.linesIn(RasterMode::Copy).empty());
    EXPECT_EQ(f.live().size(), 2u);
    EXPECT_EQ(f.view->pathEnds().currentPoint(), (Point{300, 100}));
}

TEST(UndoRedo, UndoEndsATransformOrAPendingThirdPointInsteadOfClickingIntoIt) {
    UndoFixture f;
    f.lines({{100, 100}, {200, 100}, {300, 100}});
    f.tool(CommandId::Arc);
    f.draw({{350, 50}}); // the arc's second point: a third one is pending
    ASSERT_EQ(f.view->tools().state().clickCount, 3);
    f.undo();
    EXPECT_EQ(f.view->tools().state().clickCount, 1);
    EXPECT_EQ(f.view->tools().state().toolMode, ToolMode::Select);
    EXPECT_EQ(f.live().size(), 1u);
    // The next arc goes on from the new end of the path.
    f.tool(CommandId::Arc);
    f.draw({{250, 150}, {300, 100}});
    expectSoundPath(f.document);
    EXPECT_EQ(f.live().back().start(), (Point{200, 100}));
}

TEST(UndoRedo, ShowAllsMoveIsUndoneAndRedoneWithTheStartPointAndThePathEnd) {
    UndoFixture f;
    f.lines({{300, 300}, {400, 300}, {400, 360}});
    const std::vector<PatternElement> drawn = f.live();
    f.paint();
    ASSERT_TRUE(f.view->onCommand(CommandId::ShowAll)); // fits the pattern into the window
    ASSERT_TRUE(f.view->onCommand(CommandId::ShowAll)); // back at zoom 1, at the origin
    f.paint();
    const std::vector<PatternElement> moved = f.live();
    const Point start = f.view->pathEnds().startPoint();
    ASSERT_NE(moved[0].points, drawn[0].points);

    // The second move is taken back: the pattern, its start and its end go where the first
    // one left them.
    f.undo();
    std::vector<PatternElement> back = f.live();
    const Point shift{back[0].start().x - moved[0].start().x, back[0].start().y - moved[0].start().y};
    EXPECT_NE(shift, (Point{0, 0}));
    for (const PatternElement& element : back) EXPECT_EQ(element.state, 7);
    EXPECT_EQ(f.view->pathEnds().startPoint(), (Point{start.x + shift.x, start.y + shift.y}));
    EXPECT_EQ(f.view->pathEnds().currentPoint(), back.back().end());
    f.undo();
    expectSame(f.live(), drawn);
    f.undo(); // and now the last line
    EXPECT_EQ(f.live().size(), 1u);

    f.redo();
    f.redo();
    f.redo();
    expectSame(f.live(), moved);
    for (const PatternElement& element : f.live()) EXPECT_EQ(element.state, 5);
    EXPECT_EQ(f.view->pathEnds().startPoint(), start);
    EXPECT_EQ(f.view->pathEnds().currentPoint(), moved.back().end());
    expectSoundPath(f.document);
}

TEST(UndoRedo, AMoveAfterAnUndoEndsWhatCouldBeRedone) {
    UndoFixture f;
    f.lines({{300, 300}, {400, 300}, {400, 360}});
    f.undo();
    ASSERT_TRUE(f.redoEnabled());
    f.paint();
    ASSERT_TRUE(f.view->onCommand(CommandId::ShowAll));
    // The hidden line was never moved: brought back it would stand apart from the path.
    EXPECT_FALSE(f.redoEnabled());
    EXPECT_EQ(f.live().size(), 1u);
    f.redo();
    EXPECT_EQ(f.live().size(), 1u);
    expectSoundPath(f.document);
}

TEST(UndoRedo, ASaveAfterTwoUndosHoldsTheRemainingLinesAndARedoStillJoinsThePath) {
    std::random_device random;
    const fs::path folder = fs::temp_directory_path() / ("korva-undo-" + std::to_string(random()));
    fs::create_directories(folder);
    const fs::path file = folder / "undone.qui";

    UndoFixture f(1, 1); // single-head, Metric: model units are whole millimetres
    f.lines({{100, 100}, {200, 100}, {200, 180}, {260, 180}, {260, 240}});
    const std::vector<PatternElement> drawn = f.live();
    f.undo();
    f.undo();
    f.host.fileAnswers.push_back(file.string());
    ASSERT_TRUE(f.view->files().onFileSaveAs());

    const std::optional<std::string> bytes = readFileBytes(file);
    ASSERT_TRUE(bytes);
    ReadRequest request;
    request.settings = f.document.settings();
    const LoadResult loaded = readPatternFile(*bytes, request);
    ASSERT_TRUE(loaded.ok()) << loaded.error->englishText();
    std::vector<PatternElement> read;
    for (const Entry& entry : loaded.elements)
        if (const PatternElement* e = asElement(entry)) read.push_back(*e);
    const std::vector<PatternElement> kept = f.live();
    ASSERT_EQ(kept.size(), 2u);
    ASSERT_EQ(read.size(), 2u);
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i].points, kept[i].points);
    // The save moved the pattern to the machine's origin; the hidden lines went along.
    f.redo();
    f.redo();
    ASSERT_EQ(f.live().size(), 4u);
    expectSoundPath(f.document);
    const Point shift{f.live()[0].start().x - drawn[0].start().x, f.live()[0].start().y - drawn[0].start().y};
    EXPECT_EQ(f.live()[3].end(), (Point{drawn[3].end().x + shift.x, drawn[3].end().y + shift.y}));
    fs::remove_all(folder);
}

TEST(UndoRedo, ARedoAfterTheSaveAlignedThePathEndStillJoinsThePath) {
    std::random_device random;
    const fs::path folder = fs::temp_directory_path() / ("korva-undo-" + std::to_string(random()));
    fs::create_directories(folder);
    UndoFixture f; // multi-needle: the save puts the path's end into the start column
    f.lines({{100, 100}, {300, 100}, {300, 300}, {500, 300}, {500, 500}});
    f.undo();
    f.undo();
    f.host.fileAnswers.push_back((folder / "aligned.qui").string());
    ASSERT_TRUE(f.view->files().onFileSaveAs());
    ASSERT_EQ(f.live().back().end().x, f.live().front().start().x); // the end was aligned
    f.redo();
    f.redo();
    EXPECT_EQ(f.live().size(), 4u);
    expectSoundPath(f.document);
    fs::remove_all(folder);
}

// Random draws, undos and redos; after every step the live elements make one path with unique
// ids, and an Undo that took something back followed by a Redo restores them exactly.
TEST(UndoRedo, ARandomSequenceKeepsThePathWholeAndUndoRedoExact) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        UndoFixture f;
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> action(0, 9);
        std::uniform_int_distribution<int> coordinate(20, 580);
        f.tool(CommandId::Line);
        f.draw({{300, 300}});
        for (int step = 0; step < 150; ++step) {
            SCOPED_TRACE(step);
            const int what = action(random);
            if (what < 4) {
                f.tool(what == 3 ? CommandId::Step : CommandId::Line);
                f.draw({{coordinate(random), coordinate(random)}});
                EXPECT_FALSE(f.redoEnabled());
            } else if (what < 7) {
                f.undo();
            } else if (what < 9) {
                f.redo();
            } else {
                const std::vector<PatternElement> before = f.live();
                const std::size_t entries = f.document.size();
                f.undo();
                if (f.live().size() < before.size()) {
                    EXPECT_TRUE(f.redoEnabled());
                    f.redo();
                    expectSame(f.live(), before);
                    EXPECT_EQ(f.document.size(), entries);
                }
            }
            expectSoundPath(f.document);
            // The next element starts where the path ends.
            if (!f.live().empty()) {
                EXPECT_EQ(f.view->pathEnds().currentPoint(), f.live().back().end());
            }
            if (::testing::Test::HasFailure()) return;
        }
    }
}
