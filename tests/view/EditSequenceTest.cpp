// Long random editing sessions through the whole window, as a quilter edits: drawing, Undo,
// Redo, Select All and picks with the Select tool, Copy, Cut, Paste and Delete, Modify's drops
// and re-routes, in any order. The pattern is kept to a size where every kind of step can run,
// and the test counts that each kind did run its share. After every step the pattern must
// still be one stitch path (broken only where a Cut took elements out), no two entries may
// share an id, an Undo that took something back must be exactly reversed by a Redo, and the
// pattern file must give back every element that shows, with its own points.
#include "ToolsTestFixture.h"

#include "formats/PatternFile.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>

using namespace korva;
using namespace korva::test;

namespace {

enum class Step {
    Line, StepElement, Arc, Undo, Redo, UndoRedo, SelectAll, Pick, Copy, Cut, Paste, Delete, Deselect, Drop, Reroute
};

const char* nameOf(Step step) {
    switch (step) {
    case Step::Line: return "line";
    case Step::StepElement: return "step";
    case Step::Arc: return "arc";
    case Step::Undo: return "undo";
    case Step::Redo: return "redo";
    case Step::UndoRedo: return "undo and redo";
    case Step::SelectAll: return "select all";
    case Step::Pick: return "pick";
    case Step::Copy: return "copy";
    case Step::Cut: return "cut";
    case Step::Paste: return "paste";
    case Step::Delete: return "delete";
    case Step::Deselect: return "deselect";
    case Step::Drop: return "drop";
    case Step::Reroute: return "re-route";
    }
    return "?";
}

struct Session : ToolsFixture {
    // Single-head, Metric: model units are whole millimetres, which the file keeps exactly.
    Session() : ToolsFixture(1, 1) {}

    std::mt19937 random;
    std::uniform_int_distribution<int> coordinate{20, 580};
    Point point() { return {coordinate(random), coordinate(random)}; }

    bool enabled(CommandId id) const { return view->commandState(id).value().enabled; }
    // A command as the menus send it: only while it is offered.
    bool offered(CommandId id) {
        if (!enabled(id)) return false;
        EXPECT_TRUE(view->onCommand(id));
        return true;
    }
    void leaveModify() {
        if (view->modify().on()) tool(CommandId::Modify);
    }

    std::vector<PatternElement> live() const {
        std::vector<PatternElement> found;
        for (const Entry& entry : document.elements())
            if (const PatternElement* element = liveDrawable(entry)) found.push_back(*element);
        return found;
    }
    const HistoryRecord* lastRecord() const {
        return document.empty() ? nullptr : asHistory(document.elements().back());
    }
    std::size_t selected() const {
        std::size_t count = 0;
        for (const PatternElement& element : live()) count += element.state == ElementState::Selected ? 1 : 0;
        return count;
    }
    // Picks about a third of the live elements with the Select tool: Ctrl-clicks on lines,
    // plain clicks on the other kinds, each at a point of the element.
    void pickSome() {
        leaveModify();
        tool(CommandId::Select);
        std::bernoulli_distribution chosen(0.3);
        for (const PatternElement& element : live()) {
            if (!chosen(random)) continue;
            const bool line = element.kind == ElementKind::Line;
            const Point at = isCurve(element.kind) ? element.points[1]
                                                   : Point{(element.start().x + element.end().x) / 2,
                                                           (element.start().y + element.end().y) / 2};
            view->onLeftButtonDown(at, KeyFlags{true, false, false, line});
            view->onLeftButtonUp(at, KeyFlags{false, false, false, line});
        }
    }

    // Grabs the start or the end of a live element with the Select tool in Modify, and drops
    // it (with whatever else the grab took) anywhere.
    bool drop() {
        const std::vector<PatternElement> shown = live();
        if (shown.empty()) return false;
        std::uniform_int_distribution<std::size_t> which(0, shown.size() - 1);
        const std::size_t i = which(random);
        const Point vertex = std::bernoulli_distribution(0.5)(random) ? shown[i].start() : shown[i].end();
        const Point to = point();
        leaveModify();
        tool(CommandId::Select);
        tool(CommandId::Modify);
        const HistoryRecord* before = lastRecord();
        click(vertex);
        if (!view->modify().pending()) {
            leaveModify();
            return false;
        }
        move(to);
        click(to);
        const HistoryRecord* after = lastRecord();
        leaveModify();
        return after != nullptr && after != before && after->kind == ElementKind::HistoryPointDrag;
    }

    // Re-routes a live element with the Line tool: a detour of one or two points from its
    // start, closed by the right button. (A click that meets the end of the path first ends
    // Modify instead.)
    bool reroute() {
        const std::vector<PatternElement> shown = live();
        if (shown.size() < 2) return false;
        std::uniform_int_distribution<std::size_t> which(0, shown.size() - 2);
        const std::size_t i = which(random);
        const Point start = shown[i].start();
        leaveModify();
        tool(CommandId::Line);
        tool(CommandId::Modify);
        click(start);
        if (!view->modify().state().insertMode) {
            leaveModify();
            return false;
        }
        const int points = std::uniform_int_distribution<int>(1, 2)(random);
        for (int p = 0; p < points; ++p) draw({point()});
        rightClick();
        const HistoryRecord* record = lastRecord();
        leaveModify();
        return record != nullptr && record->kind == ElementKind::HistoryReroute;
    }
};

// The live elements in list order, each joined to the one before unless an element a Cut
// took out lies between them; and no id twice.
void expectOnePath(const CMyDoc& doc) {
    std::set<std::int32_t> ids;
    const PatternElement* before = nullptr;
    bool cutBetween = false;
    for (const Entry& entry : doc.elements()) {
        const PatternElement* element = asElement(entry);
        if (element == nullptr) continue;
        EXPECT_TRUE(ids.insert(element->id).second) << "id " << element->id << " twice";
        if (!isDrawable(element->kind)) continue;
        if (!element->isLive()) {
            cutBetween = cutBetween || element->state == ElementState::Cut;
            continue;
        }
        if (before != nullptr && !cutBetween) {
            EXPECT_EQ(element->start(), before->end()) << "gap before id " << element->id;
        }
        before = element;
        cutBetween = false;
    }
}

// Same kinds and points, ids aside.
void expectSameShape(const std::vector<PatternElement>& a, const std::vector<PatternElement>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_EQ(a[i].points, b[i].points);
    }
}

void expectSame(const std::vector<PatternElement>& a, const std::vector<PatternElement>& b) {
    expectSameShape(a, b);
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) EXPECT_EQ(a[i].id, b[i].id);
}

// The pattern through the file writer and reader gives back every element that shows, gaps
// and all: the element after a gap keeps its own start.
void expectFileGivesBack(const CMyDoc& doc, const std::vector<PatternElement>& shown) {
    PatternSettings settings = doc.settings();
    settings.dataWidth = DataWidth::Big; // pastes chain far beyond the small-data range
    const EncodedFile file = encodePatternFile(doc.elements(), 0, 0, settings, "T");
    ASSERT_FALSE(file.error) << file.error->englishText();
    ReadRequest request;
    request.settings = settings;
    const LoadResult loaded = readPatternFile(file.bytes, request);
    ASSERT_TRUE(loaded.ok()) << loaded.error->englishText();
    std::vector<PatternElement> read;
    for (const Entry& entry : loaded.elements)
        if (const PatternElement* element = liveDrawable(entry)) read.push_back(*element);
    expectSameShape(read, shown);
}

// Every entry, one line each, for the message of a failed step.
std::string describe(const CMyDoc& doc) {
    std::ostringstream out;
    for (const Entry& entry : doc.elements()) {
        if (const HistoryRecord* h = asHistory(entry)) {
            out << "record " << kindName(h->kind) << " active " << h->active << " ids";
            for (int id : h->ids) out << ' ' << id;
        } else if (const PatternElement* e = asElement(entry)) {
            out << kindName(e->kind) << " id " << e->id << " state " << e->state;
            for (int p = 0; p < e->pointTotal(); ++p) out << " (" << e->points[p].x << ',' << e->points[p].y << ')';
        }
        out << '\n';
    }
    return out.str();
}

} // namespace

TEST(EditSequence, ARandomSessionKeepsOnePathUniqueIdsExactUndoRedoAndTheFile) {
    const int steps = 1500;
    for (unsigned seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        Session f;
        f.random.seed(seed);
        std::map<Step, int> ran;
        std::uniform_int_distribution<int> action(0, 14);
        f.tool(CommandId::Line);
        f.draw({{300, 300}});
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE(step);
            const std::size_t size = f.live().size();
            Step what = static_cast<Step>(action(f.random));
            // A pattern of a few dozen elements: large enough for every step, small enough
            // that copies of copies do not take over.
            if (size < 6 && std::bernoulli_distribution(0.7)(f.random)) what = Step::Line;
            if (size > 50 && (what == Step::Paste || what == Step::Line || what == Step::Arc)) what = Step::Delete;
            SCOPED_TRACE(nameOf(what));
            bool didRun = false;
            switch (what) {
            case Step::Line:
            case Step::StepElement:
            case Step::Arc: {
                f.leaveModify();
                f.tool(what == Step::Line ? CommandId::Line : what == Step::Arc ? CommandId::Arc : CommandId::Step);
                if (what == Step::Arc)
                    f.draw({f.point(), f.point()});
                else
                    f.draw({f.point()});
                didRun = f.live().size() > size;
                break;
            }
            case Step::Undo: didRun = f.offered(CommandId::EditUndo); break;
            case Step::Redo:
                // With nothing to redo, a few Undos first: the Redos then come in the order
                // the edits were made.
                if (!f.enabled(CommandId::EditRedo))
                    for (int undo = std::uniform_int_distribution<int>(1, 3)(f.random); undo > 0; --undo)
                        f.offered(CommandId::EditUndo);
                didRun = f.offered(CommandId::EditRedo);
                break;
            case Step::UndoRedo: {
                const std::vector<PatternElement> before = f.live();
                const std::size_t entries = f.document.size();
                if (!f.offered(CommandId::EditUndo)) break;
                const std::vector<PatternElement> after = f.live();
                const bool tookBack = after.size() != before.size() || [&] {
                    for (std::size_t i = 0; i < after.size(); ++i)
                        if (after[i].id != before[i].id || after[i].points != before[i].points) return true;
                    return false;
                }();
                if (tookBack && !f.document.empty()) {
                    EXPECT_TRUE(f.offered(CommandId::EditRedo));
                    expectSame(f.live(), before);
                    EXPECT_EQ(f.document.size(), entries);
                    didRun = true;
                }
                break;
            }
            case Step::SelectAll: f.leaveModify(); didRun = f.offered(CommandId::EditSelectAll); break;
            case Step::Pick:
                f.pickSome();
                didRun = f.selected() != 0;
                break;
            case Step::Copy:
            case Step::Cut:
            case Step::Delete: {
                if (!f.view->selection().active()) f.pickSome();
                didRun = f.offered(what == Step::Copy  ? CommandId::EditCopy
                                   : what == Step::Cut ? CommandId::EditCut
                                                       : CommandId::EditDelete);
                if (what == Step::Delete) didRun = didRun && f.live().size() < size;
                break;
            }
            case Step::Paste:
                f.leaveModify();
                didRun = f.offered(CommandId::EditPaste) && f.live().size() > size;
                break;
            case Step::Deselect:
                if (!f.view->selection().active()) f.pickSome();
                didRun = f.view->selection().active();
                f.view->selection().deselectAll();
                break;
            case Step::Drop: didRun = f.drop(); break;
            case Step::Reroute: didRun = f.reroute(); break;
            }
            if (didRun) ++ran[what];
            const std::vector<PatternElement> shown = f.live();
            expectOnePath(f.document);
            // The next element starts where the path ends.
            if (!shown.empty()) {
                EXPECT_EQ(f.view->pathEnds().currentPoint(), shown.back().end());
            }
            expectFileGivesBack(f.document, shown);
            if (::testing::Test::HasFailure()) {
                ADD_FAILURE() << "the pattern after the step:\n" << describe(f.document);
                return;
            }
        }
        // Every kind of step did its work a fair share of the time, not just once or twice.
        for (int kind = 0; kind <= 14; ++kind) {
            const Step step = static_cast<Step>(kind);
            EXPECT_GE(ran[step], steps / 60) << nameOf(step);
        }
    }
}
