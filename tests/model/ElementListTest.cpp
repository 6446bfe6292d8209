/*
 * Tests for the element-list model: kind codes, element factories, entry copies, bounding boxes,
 * extents, shifting the elements that follow a position, the drawable check and the document's
 * modified flag and path. Small helpers build lines, steps and arcs in a chosen state, plus a fill
 * and a history record whose coordinates lie far outside every live element. They also wrap
 * computeExtents so seed values go in and the widened values come out, snapshot every entry's
 * points, and turn two coordinate pairs into the three-slot arrays that shiftFollowing reads.
 */
#include "model/CMyDoc.h"
#include "model/ElementList.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace korva;

namespace {

// Int32 limits used to check that boxes and shifts saturate at the range edges rather than wrap.
constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();

// Each helper sets the state after the factory call, because the factories always start at state
// 1.
PatternElement line(Point a, Point b, std::int32_t state = ElementState::Normal) {
    PatternElement e = PatternElement::line(a, b, 0x00BE00);
    e.state = state;
    return e;
}
PatternElement step(Point a, Point b, std::int32_t state = ElementState::Normal) {
    PatternElement e = PatternElement::step(ElementKind::Step, a, b, 0xFF0000);
    e.state = state;
    return e;
}
PatternElement arc(Point s, Point t, Point e, std::int32_t state = ElementState::Normal) {
    PatternElement element = PatternElement::curve(ElementKind::Arc, s, t, e, 0x8000FF);
    element.state = state;
    return element;
}
// A fill whose stored points would widen any box they were wrongly measured into.
PatternElement fill() {
    PatternElement e = PatternElement::fill(ElementKind::Tatami, 4.0, 4.0, 12, {-900, -900, 900, 900, 0x7FFF, 0x7FFF},
                                            {-800, -800, 800, 800, 0x7FFF, 0x7FFF});
    e.points = {Point{-5000, -5000}, Point{5000, 5000}, Point{}};
    return e;
}
// The ids and values reach plus or minus 7000, so a history record wrongly measured into extents
// or moved by a shift would show up at once.
HistoryRecord history() {
    HistoryRecord h;
    h.kind = ElementKind::HistoryMove;
    h.ids = {1, 2};
    h.values = {-7000, -7000, 7000, 7000};
    return h;
}

// Fields run minX, maxX, minY, maxY, the order computeExtents takes its references in; Box runs
// minX, minY, maxX, maxY instead.
struct Ext {
    double minX, maxX, minY, maxY;
};
// The seeds are taken by value and updated in place through computeExtents' references, so each
// call starts from exactly the seeds the test passes.
Ext extentsFrom(const ElementList& list, Ext start) {
    computeExtents(list, start.minX, start.maxX, start.minY, start.maxY);
    return start;
}
void expectExt(const Ext& actual, const Ext& expected) {
    EXPECT_DOUBLE_EQ(actual.minX, expected.minX);
    EXPECT_DOUBLE_EQ(actual.maxX, expected.maxX);
    EXPECT_DOUBLE_EQ(actual.minY, expected.minY);
    EXPECT_DOUBLE_EQ(actual.maxY, expected.maxY);
}

// Every entry's points (history records: none), to see what a shift touched.
std::vector<std::array<Point, 3>> pointsOf(const ElementList& list) {
    std::vector<std::array<Point, 3>> out;
    for (const Entry& entry : list) {
        const PatternElement* e = asElement(entry);
        // A history record gives an all-default array, so the result's indexes stay aligned with
        // the list's positions.
        out.push_back(e ? e->points : std::array<Point, 3>{});
    }
    return out;
}

// Slot 0 is left at zero; the tests show the move is the truncated difference of slots 1 and 2,
// e.g. x 100 to 105 and y 200 to 193 give dx 5 and dy -7.
ShiftResult shift(ElementList& list, ElementList::iterator from, double x1, double x2, double y1, double y2) {
    const double X[3] = {0.0, x1, x2};
    const double Y[3] = {0.0, y1, y2};
    return shiftFollowing(list, from, X, Y);
}

} // namespace

// Every code from 0 to 255 is cast to ElementKind, so any extra code that is wrongly classed
// fails. Codes 1, 4 and 5 are the two-point drawables, the six curve codes take three points, and
// the fill codes 6 to 8 are not drawable.
TEST(DrawableKinds, ExactlyTheNineDrawableCodes) {
    const std::set<int> drawable = {1, 2, 3, 4, 5, 10, 11, 12, 24};
    const std::set<int> curves = {2, 3, 10, 11, 12, 24};
    const std::set<int> steps = {4, 5};
    const std::set<int> fills = {6, 7, 8};
    for (int code = 0; code <= 255; ++code) {
        const auto kind = static_cast<ElementKind>(code);
        SCOPED_TRACE(code);
        EXPECT_EQ(isDrawable(kind), drawable.count(code) == 1);
        EXPECT_EQ(isCurve(kind), curves.count(code) == 1);
        EXPECT_EQ(isStep(kind), steps.count(code) == 1);
        EXPECT_EQ(isFill(kind), fills.count(code) == 1);
        PatternElement e;
        e.kind = kind;
        // For example, code 12 gives 3, code 4 gives 2, and fill code 7 gives 0.
        EXPECT_EQ(e.pointTotal(), curves.count(code) ? 3 : drawable.count(code) ? 2 : 0);
    }
}

// end() is points[1] for a line or step and points[2] for a curve; reverse() swaps the first and
// last points and keeps the through point in the middle.
TEST(PatternElementFactories, PenDefaultsAndEnds) {
    const PatternElement l = PatternElement::line({1, 2}, {3, 4}, 0x00BE00);
    const PatternElement s = PatternElement::step(ElementKind::CStep, {1, 2}, {3, 4}, 0xFF0000);
    PatternElement c = PatternElement::curve(ElementKind::Arc, {1, 2}, {5, 6}, {3, 4}, 0x8000FF);
    EXPECT_EQ(l.state, 1);
    EXPECT_EQ(l.penWidth, 1);
    EXPECT_EQ(l.penStyle, 0); // solid
    EXPECT_EQ(s.penWidth, 1);
    EXPECT_EQ(s.penStyle, 1); // dashed
    EXPECT_EQ(c.penStyle, 0);
    EXPECT_EQ(l.end(), (Point{3, 4}));
    EXPECT_EQ(s.end(), (Point{3, 4}));
    EXPECT_EQ(c.end(), (Point{3, 4}));
    c.reverse();
    EXPECT_EQ(c.points, (std::array<Point, 3>{Point{3, 4}, Point{5, 6}, Point{1, 2}}));
}

// The fill fields and a history record live apart from the element's common fields; a
// copy must still stand on its own, as the clipboard and the undo steps keep copies.
TEST(EntryRecords, ExtrasAreOwnedPerCopyAndAnEntryIsOneThingOrTheOther) {
    const PatternElement original = fill();
    PatternElement copy = original;
    // The non-const fill() gives write access to the copy's own fill data, so the original's
    // boundary and density must stay as built.
    copy.fill().boundaryA[0] = 1;
    copy.fill().density = 9.0;
    EXPECT_EQ(original.fill().boundaryA[0], -900);
    EXPECT_EQ(original.fill().density, 4.0);

    PatternElement assigned = line({0, 0}, {1, 1});
    EXPECT_EQ(assigned.fill().pointCount, 0) << "a line reads zero fill fields";
    assigned = copy;
    EXPECT_EQ(assigned.fill().density, 9.0);
    assigned = line({0, 0}, {1, 1});
    EXPECT_EQ(assigned.fill().density, 0.0) << "assigning a line drops the fill data";

    Entry record(history());
    Entry recordCopy = record;
    asHistory(recordCopy)->ids.push_back(3);
    EXPECT_EQ(asHistory(record)->ids, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(asElement(record), nullptr);
    // liveDrawable returns null for a history record, so callers that measure or move need no
    // separate kind check.
    EXPECT_EQ(liveDrawable(record), nullptr);

    Entry element(copy);
    EXPECT_EQ(asHistory(element), nullptr);
    ASSERT_NE(asElement(element), nullptr);
    EXPECT_EQ(asElement(element)->fill().density, 9.0);
    // Assigning a record over an element switches the entry to the other alternative; asElement
    // then returns null.
    element = record;
    EXPECT_EQ(asElement(element), nullptr);
    ASSERT_NE(asHistory(element), nullptr);
    EXPECT_EQ(asHistory(element)->kind, ElementKind::HistoryMove);
    element = Entry(line({2, 2}, {3, 3}));
    EXPECT_EQ(asHistory(element), nullptr);
    EXPECT_EQ(asElement(element)->points[1], (Point{3, 3}));
}

// Reversed ends and the int32 extremes check that min and max are taken after converting to
// double, so a line, a step and a CStep with the same ends give one box.
TEST(ElementBounds, StepAndLineWithTheSameNumbersDescribeTheSameSegment) {
    const std::array<Point, 2> segments[] = {
        {Point{10, 90}, Point{70, 20}},
        {Point{70, 20}, Point{10, 90}},
        {Point{-5, -5}, Point{-5, 30}},
        {Point{IntMin, IntMax}, Point{IntMax, IntMin}},
    };
    for (const auto& seg : segments) {
        const Box expected{std::min<double>(seg[0].x, seg[1].x), std::min<double>(seg[0].y, seg[1].y),
                           std::max<double>(seg[0].x, seg[1].x), std::max<double>(seg[0].y, seg[1].y)};
        EXPECT_EQ(elementBounds(line(seg[0], seg[1])), expected);
        EXPECT_EQ(elementBounds(step(seg[0], seg[1])), expected);
        EXPECT_EQ(elementBounds(PatternElement::step(ElementKind::CStep, seg[0], seg[1], 0)), expected);
    }
}

// An empty list resets the outputs to zeros, whatever the seeds were.
TEST(ComputeExtents, EmptyListGivesZeros) {
    const ElementList empty;
    expectExt(extentsFrom(empty, {1e6, -1e6, 1e6, -1e6}), {0, 0, 0, 0});
    expectExt(extentsFrom(empty, {-3, 7, 11, 13}), {0, 0, 0, 0});
}

// A non-empty list with no live drawables keeps the seeds, unlike an empty one. patternExtents
// then returns minX 1e6 and maxX -1e6, so min above max means nothing was measured.
TEST(ComputeExtents, ListWithoutLiveDrawablesLeavesTheInputs) {
    ElementList list;
    list.emplace_back(line({-500, -500}, {9000, 9000}, ElementState::Undone));
    list.emplace_back(step({-600, 0}, {0, 0}, ElementState::Cut));
    list.emplace_back(arc({0, 0}, {20, 40}, {100, 0}, ElementState::PasteUndone));
    list.emplace_back(fill());
    list.emplace_back(history());
    expectExt(extentsFrom(list, {1e6, -1e6, 1e6, -1e6}), {1e6, -1e6, 1e6, -1e6});
    const Extents e = patternExtents(list);
    expectExt({e.minX, e.maxX, e.minY, e.maxY}, {1e6, -1e6, 1e6, -1e6});
}

// Fills, history records and hidden elements sit around the live ones and must not count;
// any live state (selected, operation marks) does.
TEST(ComputeExtents, OnlyLiveDrawableElementsWiden) {
    // The selected line covers x 1000 to 1500 and y 1100 to 1200, and the CStep covers x 1400 to
    // 1600 and y 1250 to 1300. Their union is 1000, 1600, 1100, 1300; the fill, the history record
    // and the undone line, all far wider, add nothing.
    ElementList list;
    list.emplace_back(fill());
    list.emplace_back(line({1000, 1200}, {1500, 1100}, ElementState::Selected));
    list.emplace_back(history());
    list.emplace_back(line({-500, -500}, {9000, 9000}, ElementState::Undone));
    PatternElement cstep = PatternElement::step(ElementKind::CStep, {1600, 1300}, {1400, 1250}, 0);
    // State 14 is not one of the named states, yet it still counts as live.
    cstep.state = 14;
    list.emplace_back(cstep);
    expectExt(extentsFrom(list, {1e6, -1e6, 1e6, -1e6}), {1000, 1600, 1100, 1300});
    // Incoming extremes are widened, never narrowed.
    expectExt(extentsFrom(list, {1200, 1300, 1150, 1160}), {1000, 1600, 1100, 1300});
    // Seeds already wider than every live element come back unchanged.
    expectExt(extentsFrom(list, {-1, 5000, -2, 6000}), {-1, 5000, -2, 6000});
}

// The points (0,0), (20,40) and (100,0) lie on the circle with centre (50,0) and radius 50. Every
// curve kind is measured as that circular arc, so the box reaches y 50 although no stored point
// goes above 40.
TEST(ComputeExtents, ArcsContributeTheirTrueExtent) {
    for (ElementKind kind : {ElementKind::Arc, ElementKind::Arch, ElementKind::WLine, ElementKind::SCurve,
                             ElementKind::WCurve, ElementKind::SLine}) {
        SCOPED_TRACE(std::string(kindName(kind)));
        ElementList list;
        list.emplace_back(PatternElement::curve(kind, {0, 0}, {20, 40}, {100, 0}, 0));
        const Extents e = patternExtents(list);
        expectExt({e.minX, e.maxX, e.minY, e.maxY}, {0, 100, 0, 50});
    }
}

// Starting at end() moves nothing and reports no start; an empty list, where begin() is end(),
// behaves the same.
TEST(ShiftFollowing, PositionAtTheEndMovesNothing) {
    ElementList list;
    list.emplace_back(line({0, 0}, {10, 10}));
    list.emplace_back(arc({10, 10}, {20, 40}, {110, 10}));
    const auto before = pointsOf(list);
    const ShiftResult r = shift(list, list.end(), 0, 50, 0, -50);
    EXPECT_EQ(pointsOf(list), before);
    EXPECT_FALSE(r.firstStart.has_value());

    ElementList empty;
    const ShiftResult e = shift(empty, empty.begin(), 0, 50, 0, -50);
    EXPECT_TRUE(empty.empty());
    EXPECT_FALSE(e.firstStart.has_value());
}

// Equal coordinates give a zero vector: nothing moves, yet the first live element's start is still
// reported.
TEST(ShiftFollowing, ZeroVectorMovesNothingButReportsTheStart) {
    ElementList list;
    list.emplace_back(line({3, 4}, {10, 10}));
    list.emplace_back(step({10, 10}, {20, 0}));
    const auto before = pointsOf(list);
    const ShiftResult r = shift(list, list.begin(), 12.5, 12.5, -8, -8);
    EXPECT_EQ(pointsOf(list), before);
    EXPECT_EQ(r.dx, 0);
    EXPECT_EQ(r.dy, 0);
    ASSERT_TRUE(r.firstStart.has_value());
    EXPECT_EQ(*r.firstStart, (Point{3, 4}));
}

// Only live drawable elements from the position on move; the first of them reports its new
// start. Hidden elements stay put, so a later redo brings them back where they were.
TEST(ShiftFollowing, MovesLiveElementsFromThePositionOnly) {
    ElementList list;
    list.emplace_back(line({0, 0}, {10, 10}));                                // before the position
    // The position is the undone line, so the scan starts at a hidden element and must skip it.
    const auto from = list.insert(list.end(), line({10, 10}, {20, 20}, ElementState::Undone));
    list.emplace_back(fill());
    list.emplace_back(history());
    list.emplace_back(step({20, 20}, {30, 35}, ElementState::Selected));
    list.emplace_back(arc({30, 35}, {40, 60}, {50, 35}));
    list.emplace_back(line({50, 35}, {60, 60}, ElementState::Cut));
    const auto before = pointsOf(list);
    // Fill boundaries and history values are snapshotted here because pointsOf sees neither.
    const PatternElement fillBefore = *asElement(*std::next(from));
    const HistoryRecord historyBefore = *asHistory(*std::next(from, 2));

    const ShiftResult r = shift(list, from, 100, 105, 200, 193);
    EXPECT_EQ(r.dx, 5);
    EXPECT_EQ(r.dy, -7);
    ASSERT_TRUE(r.firstStart.has_value());
    // The step's start (20,20) moved by (5,-7) gives (25,13).
    EXPECT_EQ(*r.firstStart, (Point{25, 13})); // the step, not the hidden line at the position

    const auto after = pointsOf(list);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(after[6], before[6]);
    EXPECT_EQ(after[4][0], (Point{25, 13}));
    EXPECT_EQ(after[4][1], (Point{35, 28}));
    EXPECT_EQ(after[5], (std::array<Point, 3>{Point{35, 28}, Point{45, 53}, Point{55, 28}}));
    const PatternElement& fillAfter = *asElement(*std::next(from));
    EXPECT_EQ(fillAfter.fill().boundaryA, fillBefore.fill().boundaryA);
    EXPECT_EQ(fillAfter.fill().boundaryB, fillBefore.fill().boundaryB);
    EXPECT_EQ(asHistory(*std::next(from, 2))->values, historyBefore.values);
}

// Only a hidden line and a history record follow the position, so nothing is reported and the
// element before the position stays at the origin.
TEST(ShiftFollowing, NoLiveElementAfterThePositionGivesNoStart) {
    ElementList list;
    list.emplace_back(line({0, 0}, {10, 10}));
    const auto from = list.insert(list.end(), line({10, 10}, {20, 20}, ElementState::Undone));
    list.emplace_back(history());
    const ShiftResult r = shift(list, from, 0, 5, 0, 5);
    EXPECT_FALSE(r.firstStart.has_value());
    EXPECT_EQ(asElement(list.front())->points[0], (Point{0, 0}));
}

// The difference is truncated toward zero, not each coordinate: 2.5 - 0.6 = 1.9 moves by 1.
TEST(ShiftFollowing, VectorIsTheTruncatedDifference) {
    // Worked cases: 0.6 to 2.5 is 1.9 and moves by 1; -0.7 to -2.5 is -1.8 and moves by -1; 1.7 to
    // -0.6 is -2.3 and moves by -2. A difference of minus or plus 1e12 saturates to IntMin or
    // IntMax, and NaN gives 0.
    struct Case {
        double x1, x2, y1, y2;
        std::int32_t dx, dy;
    } const cases[] = {
        {0, 2.9, 0, -2.9, 2, -2},
        {0.6, 2.5, -0.7, -2.5, 1, -1},
        {1.7, -0.6, 0.2, 3.1, -2, 2},
        {0, 0.99, 0, -0.99, 0, 0},
        {1e12, 0, -1e12, 0, IntMin, IntMax},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x1 << "->" << c.x2 << ", " << c.y1 << "->" << c.y2);
        ElementList list;
        list.emplace_back(line({0, 0}, {100, -100}));
        const ShiftResult r = shift(list, list.begin(), c.x1, c.x2, c.y1, c.y2);
        EXPECT_EQ(r.dx, c.dx);
        EXPECT_EQ(r.dy, c.dy);
        const PatternElement& e = *asElement(list.front());
        EXPECT_EQ(e.points[0], (Point{c.dx, c.dy}));
        // The line starts at the origin, so its first point becomes (dx, dy); saturatingAdd keeps
        // the expected second point correct in the 1e12 case.
        EXPECT_EQ(e.points[1], (Point{saturatingAdd(100, c.dx), saturatingAdd(-100, c.dy)}));
    }
}

// (IntMax-5)+100 clamps to IntMax and (IntMin+5)-100 clamps to IntMin. The arc's middle point is
// already at the limits and stays put, while its end moves inward by 100 on each axis.
TEST(ShiftFollowing, CoordinatesSaturateAtTheInt32Limits) {
    ElementList list;
    list.emplace_back(line({IntMax - 5, IntMin + 5}, {0, 0}));
    list.emplace_back(arc({0, 0}, {IntMax, IntMin}, {IntMin, IntMax}));
    shift(list, list.begin(), 0, 100, 0, -100);
    EXPECT_EQ(asElement(list.front())->points[0], (Point{IntMax, IntMin}));
    EXPECT_EQ(asElement(list.front())->points[1], (Point{100, -100}));
    EXPECT_EQ(asElement(list.back())->points,
              (std::array<Point, 3>{Point{100, -100}, Point{IntMax, IntMin}, Point{IntMin + 100, IntMax - 100}}));
}

// The drawable check ignores state, so undone, cut and undone-paste elements count while fills and
// history records do not. purgeEntries empties the list in every case shown.
TEST(HasDrawableEntries, AnyDrawableKindWhateverItsState) {
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        bool expected;
    };
    const Case cases[] = {
        {"empty", {}, false},
        {"fills and history only", {fill(), history()}, false},
        {"only undone elements", {line({0, 0}, {1, 1}, ElementState::Undone), history()}, true},
        {"only a cut step", {step({0, 0}, {1, 1}, ElementState::Cut)}, true},
        {"only a pasted arc undone", {arc({0, 0}, {1, 2}, {3, 0}, ElementState::PasteUndone)}, true},
        {"live line after a fill", {fill(), line({0, 0}, {1, 1})}, true},
    };
    for (const Case& c : cases) {
        ElementList list(c.entries.begin(), c.entries.end());
        EXPECT_EQ(hasDrawableEntries(list), c.expected) << c.name;
        purgeEntries(list);
        EXPECT_TRUE(list.empty()) << c.name;
        EXPECT_FALSE(hasDrawableEntries(list)) << c.name;
    }
}

// OnNewDocument clears the modified flag. Serialize with false records nothing; with true it
// records the path and the opened-from-file flag, while the list stays empty.
TEST(CMyDocTest, ModifiedFlagAndSerializeRecordOnlyThePath) {
    CMyDoc doc;
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.IsModified());

    doc.Serialize(false, "/tmp/ignored.qui");
    EXPECT_FALSE(doc.openedFromFile());
    EXPECT_TRUE(doc.pathName().empty());

    doc.Serialize(true, "/data/quilt.qui");
    EXPECT_TRUE(doc.openedFromFile());
    EXPECT_EQ(doc.pathName(), "/data/quilt.qui");
    EXPECT_TRUE(doc.empty());
}
