// Copy, Cut, Paste and Delete on the document: what goes into the clipboard, how pasted copies
// chain onto the path and which pens they take, how Delete closes the path over its gaps and
// keeps the fills' stitch counts true, and how the operations meet Undo and Redo.
#include "model/CMyDoc.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace korva;

namespace {

constexpr std::int32_t S = ElementState::Selected;

PatternElement line(Point from, Point to, std::int32_t state = 1) {
    PatternElement element = PatternElement::line(from, to, 0x111111, 3, 0);
    element.state = state;
    return element;
}

// A document holding these entries, elements numbered from 1 in list order, unmodified.
CMyDoc documentOf(std::vector<Entry> entries) {
    ElementList list;
    std::int32_t id = 0;
    for (Entry& entry : entries) {
        if (PatternElement* element = asElement(entry)) element->id = ++id;
        list.push_back(std::move(entry));
    }
    CMyDoc doc;
    doc.replaceAll(std::move(list), id);
    return doc;
}

std::vector<PatternElement> live(const CMyDoc& doc) {
    std::vector<PatternElement> found;
    for (const Entry& entry : doc.elements())
        if (const PatternElement* element = liveDrawable(entry)) found.push_back(*element);
    return found;
}

std::vector<std::array<Point, 2>> segments(const CMyDoc& doc) {
    std::vector<std::array<Point, 2>> found;
    for (const PatternElement& element : live(doc)) found.push_back({element.start(), element.end()});
    return found;
}

Entry selected(PatternElement element) {
    element.state = S;
    return element;
}

const HistoryRecord* lastRecord(const CMyDoc& doc) {
    return doc.empty() ? nullptr : asHistory(doc.elements().back());
}

const CMyDoc::PastePens pens{2, 0, 0xAA0000, 0x00BB00, 0x0000CC};

} // namespace

TEST(Clipboard, CopyTakesTheSelectedDrawablesInOrderAndChangesNothingAFileHolds) {
    CMyDoc doc = documentOf({line({0, 0}, {10, 0}, S), line({10, 0}, {10, 10}),
                             PatternElement::curve(ElementKind::SCurve, {10, 10}, {15, 20}, {20, 10}, 0x222222),
                             line({20, 10}, {30, 10}, S)});
    doc.setUndoPending(true);
    EXPECT_EQ(doc.copySelection(), 2u);
    ASSERT_EQ(doc.clipboard().size(), 2u);
    EXPECT_EQ(doc.clipboard()[0].id, 1);
    EXPECT_EQ(doc.clipboard()[1].id, 4);
    EXPECT_EQ(doc.clipboard()[1].points[0], (Point{20, 10}));
    for (const PatternElement& copy : doc.clipboard()) EXPECT_EQ(copy.state, ElementState::Normal);
    for (const PatternElement& element : live(doc)) EXPECT_EQ(element.state, ElementState::Normal);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.undoPending()); // a Redo is still possible

    // Nothing selected: the clipboard keeps what it had.
    EXPECT_EQ(doc.copySelection(), 0u);
    EXPECT_EQ(doc.clipboard().size(), 2u);
    // A copy is self-contained: the sources may go.
    doc.purge();
    doc.replaceAll({}, 0);
    EXPECT_EQ(doc.clipboard().size(), 2u);
}

TEST(Clipboard, PasteChainsTheCopiesFromAPointInModelUnitsWithThePastePens) {
    // Two lines that do not join, a wave curve and a crosshead step, copied as they were.
    CMyDoc doc = documentOf({line({0, 0}, {10, 0}, S), line({50, 50}, {50, 70}, S),
                             selected(PatternElement::curve(ElementKind::SCurve, {0, 0}, {5, 5}, {10, 0}, 0x1)),
                             selected(PatternElement::step(ElementKind::CStep, {0, 0}, {-4, 3}, 0x2, 5, 0)),
                             line({100, 100}, {110, 100})});
    ASSERT_EQ(doc.copySelection(), 4u);
    const std::int32_t counter = doc.elementCounter();

    const CMyDoc::PasteResult result = doc.paste(Point{110, 100}, pens);
    EXPECT_EQ(result.pasted, 4u);
    std::vector<PatternElement> all = live(doc);
    ASSERT_EQ(all.size(), 9u);
    const std::vector<PatternElement> pasted(all.begin() + 5, all.end());

    struct Expected {
        ElementKind kind;
        Point start;
        Point end;
        std::int32_t penStyle;
        Colour colour;
    };
    const Expected expected[] = {
        {ElementKind::Line, {110, 100}, {120, 100}, 0, 0x00BB00},
        {ElementKind::Line, {120, 100}, {120, 120}, 0, 0x00BB00}, // chained, not where it was
        {ElementKind::Arc, {120, 120}, {130, 120}, 0, 0xAA0000},   // any curve becomes an arc
        {ElementKind::CStep, {130, 120}, {126, 123}, 1, 0x0000CC},
    };
    for (std::size_t i = 0; i < pasted.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pasted[i].kind, expected[i].kind);
        EXPECT_EQ(pasted[i].start(), expected[i].start);
        EXPECT_EQ(pasted[i].end(), expected[i].end);
        EXPECT_EQ(pasted[i].penStyle, expected[i].penStyle);
        EXPECT_EQ(pasted[i].colour, expected[i].colour);
        EXPECT_EQ(pasted[i].penWidth, 2);
        EXPECT_EQ(pasted[i].state, ElementState::Normal);
        EXPECT_EQ(pasted[i].id, counter + 1 + static_cast<std::int32_t>(i));
    }
    EXPECT_EQ(pasted[2].points[1], (Point{125, 125})); // the through point moves along
    EXPECT_EQ(result.start, (Point{110, 100}));
    EXPECT_EQ(result.end, (Point{126, 123}));
    const HistoryRecord* record = lastRecord(doc);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, ElementKind::HistoryPaste);
    EXPECT_EQ(record->ids, (std::vector<std::int32_t>{counter + 1, counter + 2, counter + 3, counter + 4}));
    EXPECT_TRUE(doc.IsModified());

    // Again: the clipboard keeps its copies and the next paste goes on from where this one ended.
    doc.paste(result.end, pens);
    EXPECT_EQ(live(doc)[9].start(), (Point{126, 123}));
}

TEST(Clipboard, PasteWithoutAPointKeepsThePlaceAndInsertsWhereAsked) {
    CMyDoc doc = documentOf({line({0, 0}, {10, 0}), line({10, 0}, {20, 0}, S)});
    ASSERT_EQ(doc.copySelection(), 1u);
    doc.paste(std::nullopt, pens, 1);
    const std::vector<PatternElement> all = live(doc);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].start(), (Point{10, 0}));
    EXPECT_EQ(all[0].id, 3);
    EXPECT_EQ(lastRecord(doc)->ids, (std::vector<std::int32_t>{3}));
    // An empty clipboard pastes nothing and records nothing.
    CMyDoc empty = documentOf({line({0, 0}, {10, 0})});
    EXPECT_EQ(empty.paste(Point{10, 0}, pens).pasted, 0u);
    EXPECT_EQ(empty.size(), 1u);
    EXPECT_FALSE(empty.IsModified());
}

TEST(Clipboard, CutHidesEveryElementUnderOneRecordThatUndoAndRedoTakeBackAndApplyAgain) {
    std::vector<Entry> entries;
    for (int i = 0; i < 10001; ++i) entries.emplace_back(line({i, 0}, {i + 1, 0}, S));
    entries.emplace_back(line({10001, 0}, {10001, 5}));
    CMyDoc doc = documentOf(std::move(entries));

    EXPECT_EQ(doc.cutSelection(), 10001u);
    EXPECT_EQ(doc.clipboard().size(), 10001u);
    EXPECT_EQ(live(doc).size(), 1u);
    const HistoryRecord* cut = lastRecord(doc);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->kind, ElementKind::HistoryCut);
    EXPECT_EQ(cut->ids.size(), 10001u);
    EXPECT_TRUE(doc.IsModified());

    EXPECT_EQ(doc.undoLast().taken, CMyDoc::UndoStep::Taken::Record);
    const std::vector<PatternElement> back = live(doc);
    ASSERT_EQ(back.size(), 10002u);
    EXPECT_EQ(back.front().state, 6); // live again, marked as taken back from a cut
    EXPECT_EQ(back[10000].state, 6);
    EXPECT_EQ(back.back().state, ElementState::Normal);

    EXPECT_EQ(doc.redoFirst().taken, CMyDoc::UndoStep::Taken::Record);
    EXPECT_EQ(live(doc).size(), 1u);
    // Nothing selected: nothing is cut and nothing recorded.
    const std::size_t entriesNow = doc.size();
    EXPECT_EQ(doc.cutSelection(), 0u);
    EXPECT_EQ(doc.size(), entriesNow);
    EXPECT_EQ(doc.clipboard().size(), 10001u);
}

TEST(Clipboard, DeleteClosesThePathOverEveryGap) {
    struct Case {
        const char* name;
        std::vector<bool> selected;
        std::vector<std::array<Point, 2>> left;
    };
    // (0,0)-(10,0), (10,0)-(10,10), (10,10)-(20,10), (20,10)-(20,30)
    const Case cases[] = {
        {"the middle line", {false, true, false, false}, {{{{0, 0}, {10, 0}}}, {{{10, 0}, {20, 0}}}, {{{20, 0}, {20, 20}}}}},
        {"the first line", {true, false, false, false}, {{{{0, 0}, {0, 10}}}, {{{0, 10}, {10, 10}}}, {{{10, 10}, {10, 30}}}}},
        {"the last line", {false, false, false, true}, {{{{0, 0}, {10, 0}}}, {{{10, 0}, {10, 10}}}, {{{10, 10}, {20, 10}}}}},
        {"two apart", {false, true, false, true}, {{{{0, 0}, {10, 0}}}, {{{10, 0}, {20, 0}}}}},
        {"two together", {false, true, true, false}, {{{{0, 0}, {10, 0}}}, {{{10, 0}, {10, 20}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Point points[] = {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 30}};
        std::vector<Entry> entries;
        for (std::size_t i = 0; i < 4; ++i) entries.emplace_back(line(points[i], points[i + 1], c.selected[i] ? S : 1));
        CMyDoc doc = documentOf(std::move(entries));
        const CMyDoc::DeleteResult result = doc.deleteSelection();
        EXPECT_EQ(result.removed, 4 - c.left.size());
        EXPECT_FALSE(result.purged);
        EXPECT_EQ(segments(doc), c.left);
        EXPECT_EQ(doc.size(), c.left.size()); // freed, not hidden
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST(Clipboard, DeleteTakesTheCutElementsAlongAndEmptiesAPatternLeftWithoutDrawables) {
    HistoryRecord cut;
    cut.kind = ElementKind::HistoryCut;
    cut.ids = {3};
    // The third line was cut: the path has a gap where it was.
    CMyDoc doc = documentOf({line({0, 0}, {10, 0}), line({10, 0}, {10, 10}, S),
                             line({10, 10}, {20, 10}, ElementState::Cut), line({20, 10}, {30, 10}), Entry(cut)});
    doc.deleteSelection();
    EXPECT_EQ(segments(doc), (std::vector<std::array<Point, 2>>{{{{0, 0}, {10, 0}}}, {{{20, 0}, {30, 0}}}}));
    // Undoing the cut brings the line back into the path as it now runs.
    ASSERT_EQ(doc.undoLast().taken, CMyDoc::UndoStep::Taken::Record);
    EXPECT_EQ(segments(doc),
              (std::vector<std::array<Point, 2>>{{{{0, 0}, {10, 0}}}, {{{10, 0}, {20, 0}}}, {{{20, 0}, {30, 0}}}}));

    // Every drawn element selected: the list empties, its history too.
    CMyDoc whole = documentOf({line({0, 0}, {10, 0}, S), Entry(cut), line({10, 0}, {20, 0}, S)});
    whole.setUndoPending(true);
    const CMyDoc::DeleteResult result = whole.deleteSelection();
    EXPECT_TRUE(result.purged);
    EXPECT_TRUE(whole.empty());
    EXPECT_FALSE(whole.undoPending());
}

TEST(Clipboard, DeletingFillStitchesLowersTheFillsCountAndAFillLeftWithoutStitchesGoes) {
    const std::array<std::int32_t, 6> boundary{0, 0, 10, 0, StraightBoundary, StraightBoundary};
    const auto fill = [&](std::int32_t count) {
        return Entry(PatternElement::fill(ElementKind::Tatami, 4, 3.0, count, boundary, boundary));
    };
    // Fill A owns two lines, fill B one; the last line is an ordinary one.
    CMyDoc doc = documentOf({fill(2), line({0, 0}, {0, 5}), line({0, 5}, {5, 5}, S), fill(1), line({5, 5}, {5, 10}, S),
                             line({5, 10}, {9, 10})});
    doc.deleteSelection();
    std::vector<std::int32_t> counts;
    std::size_t lines = 0;
    for (const Entry& entry : doc.elements()) {
        const PatternElement* element = asElement(entry);
        ASSERT_NE(element, nullptr);
        if (isFill(element->kind)) counts.push_back(element->fill().pointCount);
        if (element->kind == ElementKind::Line) ++lines;
    }
    EXPECT_EQ(counts, (std::vector<std::int32_t>{1})); // B lost its only stitch and went
    EXPECT_EQ(lines, 2u);
    EXPECT_EQ(segments(doc), (std::vector<std::array<Point, 2>>{{{{0, 0}, {0, 5}}}, {{{0, 5}, {4, 5}}}}));

    // A line the first fill does not own (it owns none left to claim) leaves its count alone.
    CMyDoc second = documentOf({fill(1), line({0, 0}, {0, 5}), line({0, 5}, {5, 5}, S)});
    second.deleteSelection();
    EXPECT_EQ(asElement(second.elements().front())->fill().pointCount, 1);
}

TEST(Clipboard, EveryChangeEndsWhatCouldBeRedoneAndUndoAfterDeleteTakesTheLastRemainingLine) {
    struct Case {
        const char* name;
        std::function<void(CMyDoc&)> change;
    };
    const Case cases[] = {
        {"cut", [](CMyDoc& doc) { doc.cutSelection(); }},
        {"paste",
         [](CMyDoc& doc) {
             doc.copySelection();
             doc.paste(Point{20, 0}, pens);
         }},
        {"delete", [](CMyDoc& doc) { doc.deleteSelection(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMyDoc doc = documentOf({line({0, 0}, {10, 0}, S), line({10, 0}, {20, 0}), line({20, 0}, {30, 0})});
        doc.undoLast(); // the third line is undone
        ASSERT_TRUE(doc.undoPending());
        c.change(doc);
        EXPECT_FALSE(doc.undoPending());
        EXPECT_TRUE(doc.IsModified());
        for (const Entry& entry : doc.elements())
            if (const PatternElement* element = asElement(entry)) {
                EXPECT_NE(element->id, 3) << "the undone line stayed";
            }
        EXPECT_EQ(doc.redoFirst().taken, CMyDoc::UndoStep::Taken::Nothing);
    }

    // After a Delete, Undo hides the last remaining line: the deleted one does not come back.
    CMyDoc doc = documentOf({line({0, 0}, {10, 0}), line({10, 0}, {20, 0}), line({20, 0}, {30, 0}, S)});
    doc.deleteSelection();
    const CMyDoc::UndoStep step = doc.undoLast();
    EXPECT_EQ(step.element.id, 2);
    EXPECT_EQ(segments(doc), (std::vector<std::array<Point, 2>>{{{{0, 0}, {10, 0}}}}));
}

TEST(Clipboard, DiscardingAnUndonePasteFreesTheElementsItHid) {
    CMyDoc doc = documentOf({line({0, 0}, {10, 0}, S)});
    doc.copySelection();
    doc.paste(Point{10, 0}, pens);
    ASSERT_EQ(doc.size(), 3u);
    ASSERT_EQ(doc.undoLast().taken, CMyDoc::UndoStep::Taken::Record);
    EXPECT_EQ(live(doc).size(), 1u);
    doc.append(line({10, 0}, {10, 10})); // a drawn element discards what the Undo left
    EXPECT_EQ(doc.size(), 2u);
    EXPECT_EQ(segments(doc), (std::vector<std::array<Point, 2>>{{{{0, 0}, {10, 0}}}, {{{10, 0}, {10, 10}}}}));
}

// The clipboard outlives the pattern it was copied from. A copy taken in one coordinate
// setting is pasted in the units of the pattern it goes into, each coordinate rounded as the
// file readers round it (halves down).
TEST(Clipboard, PasteConvertsTheCopiesToTheUnitsOfThePatternTheyGoInto) {
    constexpr int Multi = MachineType::MultiNeedle;
    constexpr int Single = MachineType::SingleHead;
    constexpr int Rotating = MachineType::RotatingHead;
    constexpr GridSystem En = GridSystem::English;
    constexpr GridSystem Me = GridSystem::Metric;
    struct Case {
        int fromMachine;
        GridSystem fromGrid;
        Point copied; // the end of a line from (0, 0)
        int toMachine;
        GridSystem toGrid;
        Point pasted;
    };
    // 1/64 inch, 1/4 mm, 1/32 inch, 1 mm.
    const Case table[] = {
        {Multi, En, {64, 32}, Single, Me, {25, 13}},     // one inch: 25.4 mm; 12.7 mm
        {Multi, En, {64, 32}, Multi, Me, {102, 51}},     // 101.6 and 50.8 quarter millimetres
        {Multi, En, {64, 32}, Rotating, En, {32, 16}},
        {Multi, En, {64, 32}, Multi, En, {64, 32}},
        {Multi, Me, {10, 6}, Single, Me, {2, 1}},        // 2.5 mm and 1.5 mm round down
        {Multi, Me, {400, 4}, Multi, En, {252, 3}},      // 251.97 and 2.52
        {Multi, Me, {10, 6}, Single, En, {3, 2}},        // 3.15 and 1.89
        {Single, Me, {100, 3}, Multi, Me, {400, 12}},
        {Single, Me, {100, 3}, Multi, En, {252, 8}},     // 251.97 and 7.56
        {Single, Me, {100, 3}, Single, En, {126, 4}},    // 125.98 and 3.78
        {Single, En, {32, -5}, Multi, En, {64, -10}},
        {Single, En, {32, -5}, Single, Me, {25, -4}},    // 25.4 and -3.97
        {Rotating, En, {32, -5}, Multi, Me, {102, -16}}, // 101.6 and -15.875
        {Rotating, Me, {7, 0}, Single, Me, {7, 0}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(testing::Message() << c.fromMachine << (c.fromGrid == En ? " English" : " Metric") << " to "
                                        << c.toMachine << (c.toGrid == En ? " English" : " Metric"));
        CMyDoc doc = documentOf({line({0, 0}, c.copied, S)});
        doc.setSettings(PatternSettings::newWindow(c.fromMachine, c.fromGrid));
        ASSERT_EQ(doc.copySelection(), 1u);
        // Another pattern in the window: its own setting, the clipboard as it was.
        doc.replaceAll(ElementList{}, 0);
        doc.setSettings(PatternSettings::newWindow(c.toMachine, c.toGrid));
        doc.paste(Point{0, 0}, pens);
        ASSERT_EQ(live(doc).size(), 1u);
        EXPECT_EQ(live(doc)[0].start(), (Point{0, 0}));
        EXPECT_EQ(live(doc)[0].end(), c.pasted);
        // Chained from elsewhere the copy keeps its converted size.
        doc.paste(Point{1000, 1000}, pens);
        EXPECT_EQ(live(doc)[1].end(), (Point{1000 + c.pasted.x, 1000 + c.pasted.y}));
    }
}
