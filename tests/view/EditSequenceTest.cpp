// Long random editing sessions through the whole window: drawing, Undo, Redo, Select All and
// picks, Copy, Cut, Paste and Delete in any order. After every step the pattern must still be
// one stitch path (broken only where a Cut took elements out), no two entries may share an id,
// an Undo that took something back must be exactly reversed by a Redo, and the pattern file
// must give back the live elements.
#include "ToolsTestFixture.h"

#include "formats/PatternFile.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace korva;
using namespace korva::test;

namespace {

struct Session : ToolsFixture {
    // Single-head, Metric: model units are whole millimetres, which the file keeps exactly.
    Session() : ToolsFixture(1, 1) {}

    void command(CommandId id) { ASSERT_TRUE(view->onCommand(id)); }

    std::vector<PatternElement> live() const {
        std::vector<PatternElement> found;
        for (const Entry& entry : document.elements())
            if (const PatternElement* element = liveDrawable(entry)) found.push_back(*element);
        return found;
    }

    // Marks about a third of the live elements selected, as picks do.
    void pickSome(std::mt19937& random) {
        std::bernoulli_distribution chosen(0.3);
        for (auto entry = document.elements().begin(); entry != document.elements().end(); ++entry)
            if (liveDrawable(*entry) && chosen(random)) document.setState(entry, ElementState::Selected);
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

// The pattern through the file writer and reader. A run of lines in the file keeps only its
// first start, so where a Cut left a gap the line after it reads back starting at the end
// before the gap: there only the ends are compared.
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
    ASSERT_EQ(read.size(), shown.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].kind, shown[i].kind);
        EXPECT_EQ(read[i].end(), shown[i].end());
        if (i == 0 || shown[i].start() == shown[i - 1].end() || isCurve(shown[i].kind)) {
            EXPECT_EQ(read[i].points, shown[i].points);
        }
    }
}

} // namespace

TEST(EditSequence, ARandomSessionKeepsOnePathUniqueIdsExactUndoRedoAndTheFile) {
    for (unsigned seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        Session f;
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> action(0, 19);
        std::uniform_int_distribution<int> coordinate(20, 580);
        const auto point = [&] { return Point{coordinate(random), coordinate(random)}; };
        f.tool(CommandId::Line);
        f.draw({{300, 300}});
        for (int step = 0; step < 1500; ++step) {
            SCOPED_TRACE(step);
            // Copies of copies double the pattern: a large one is thinned out first.
            const int what = f.live().size() > 120 ? 19 : action(random);
            switch (what) {
            case 0:
            case 1:
            case 2: f.tool(CommandId::Line); f.draw({point()}); break;
            case 3: f.tool(CommandId::Step); f.draw({point()}); break;
            case 4: f.tool(CommandId::Arc); f.draw({point(), point()}); break;
            case 5:
            case 6: f.command(CommandId::EditUndo); break;
            case 7: f.command(CommandId::EditRedo); break;
            case 8: {
                const std::vector<PatternElement> before = f.live();
                const std::size_t entries = f.document.size();
                f.command(CommandId::EditUndo);
                const std::vector<PatternElement> after = f.live();
                const bool tookBack = after.size() != before.size() || [&] {
                    for (std::size_t i = 0; i < after.size(); ++i)
                        if (after[i].id != before[i].id || after[i].points != before[i].points) return true;
                    return false;
                }();
                if (tookBack && !f.document.empty()) {
                    f.command(CommandId::EditRedo);
                    expectSame(f.live(), before);
                    EXPECT_EQ(f.document.size(), entries);
                }
                break;
            }
            case 9: f.command(CommandId::EditSelectAll); break;
            case 10:
            case 11: f.pickSome(random); break;
            case 12:
            case 13: f.command(CommandId::EditCopy); break;
            case 14: f.command(CommandId::EditCut); break;
            case 15:
            case 16: f.command(CommandId::EditPaste); break;
            case 17: f.command(CommandId::EditDelete); break;
            case 18: f.view->selection().deselectAll(); break;
            default:
                f.pickSome(random);
                f.command(CommandId::EditDelete);
                break;
            }
            const std::vector<PatternElement> shown = f.live();
            expectOnePath(f.document);
            // The next element starts where the path ends.
            if (!shown.empty()) {
                EXPECT_EQ(f.view->pathEnds().currentPoint(), shown.back().end());
            }
            expectFileGivesBack(f.document, shown);
            if (::testing::Test::HasFailure()) return;
        }
    }
}
