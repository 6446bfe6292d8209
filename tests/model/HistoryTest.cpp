// What Undo and Redo do to the elements a history record names: each kind's inverse and
// re-application, the marks they leave, and the elements they must not touch.
#include "model/History.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace korva;

namespace {

// Builds a Line, a Step and an Arc with ids 1 to 3 that chain end to start. The line ends at (30,
// 50), where the step starts, and the step ends at (70, 40), where the arc starts. Each case calls
// this again, so no case sees the marks or moves another one left behind.
ElementList threeElements() {
    ElementList list;
    PatternElement line = PatternElement::line({10, 20}, {30, 50}, 0);
    line.id = 1;
    PatternElement step = PatternElement::step(ElementKind::Step, {30, 50}, {70, 40}, 0);
    step.id = 2;
    PatternElement arc = PatternElement::curve(ElementKind::Arc, {70, 40}, {80, 60}, {100, 40}, 0);
    arc.id = 3;
    list.emplace_back(line);
    list.emplace_back(step);
    list.emplace_back(arc);
    return list;
}

// Snapshots the list as plain elements so it can be compared after applyHistory changes the list
// in place. asElement is dereferenced unchecked, so every entry must be an element.
std::vector<PatternElement> elementsOf(const ElementList& list) {
    std::vector<PatternElement> found;
    for (const Entry& entry : list) found.push_back(*asElement(entry));
    return found;
}

// One history kind with the state both named elements must carry after undo and after redo, and
// whether undo is expected to change their points at all.
struct RecordCase {
    const char* name;
    HistoryRecord record;
    std::int32_t undoneMark;
    std::int32_t redoneMark;
    bool movesPoints;
    // Truncating each turned coordinate toward zero may leave a rotation one unit short.
    int slack = 0;
};

// Only ids 1 and 3 are named, so the step with id 2 is the control that every kind must leave
// Normal and unmoved. values carries the kind's parameters: the mirror axis, the turn or move
// amounts.
HistoryRecord record(ElementKind kind, std::array<std::int32_t, 4> values = {}, double angle = 0.0) {
    HistoryRecord r;
    r.kind = kind;
    r.ids = {1, 3}; // the step in between is not named
    r.values = values;
    r.angle = angle;
    return r;
}

} // namespace

TEST(History, EachRecordInvertsAndReappliesOnTheNamedElementsOnly) {
    // Cut and paste only change marks, while the mirrors, the rotation and the move also shift
    // points.
    const RecordCase cases[] = {
        {"cut", record(ElementKind::HistoryCut), 6, -6, false},
        {"paste", record(ElementKind::HistoryPaste), -3, 3, false},
        {"mirror vertical", record(ElementKind::HistoryMirrorV, {0, 45}), 9, 10, true},
        {"mirror horizontal", record(ElementKind::HistoryMirrorH, {55, 0}), 12, 11, true},
        {"mirror centre", record(ElementKind::HistoryMirrorC, {55, 45}), 13, 14, true},
        {"rotate a quarter", record(ElementKind::HistoryRotate, {50, 40}, std::acos(-1.0) / 2), 8, 4, true, 1},
        {"move", record(ElementKind::HistoryMove, {-7, 12}), 7, 5, true},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        ElementList list = threeElements();
        const std::vector<PatternElement> before = elementsOf(list);
        // The false flag undoes the record.
        applyHistory(list, c.record, false);
        std::vector<PatternElement> undone = elementsOf(list);
        EXPECT_EQ(undone[0].state, c.undoneMark);
        EXPECT_EQ(undone[2].state, c.undoneMark);
        EXPECT_EQ(undone[1].state, ElementState::Normal);
        EXPECT_EQ(undone[1].points, before[1].points);
        // Whole point arrays are compared, so for a moving kind at least one point of each named
        // element must differ.
        EXPECT_EQ(undone[0].points != before[0].points, c.movesPoints);
        EXPECT_EQ(undone[2].points != before[2].points, c.movesPoints);

        // Redo runs on the undone list, so the pair together must bring every point back to its
        // start, within the case's slack. Only the first element's redone mark is checked.
        applyHistory(list, c.record, true);
        const std::vector<PatternElement> redone = elementsOf(list);
        EXPECT_EQ(redone[0].state, c.redoneMark);
        for (std::size_t i = 0; i < redone.size(); ++i)
            for (std::size_t p = 0; p < 3; ++p) {
                EXPECT_LE(std::abs(redone[i].points[p].x - before[i].points[p].x), c.slack);
                EXPECT_LE(std::abs(redone[i].points[p].y - before[i].points[p].y), c.slack);
            }
    }
}

// Each undo here is followed by its redo, so the next record starts again from the original
// points.
TEST(History, TheInversesMoveEveryPointByTheRecordedAmounts) {
    ElementList list = threeElements();
    applyHistory(list, record(ElementKind::HistoryMirrorV, {0, 45}), false);
    // Undoing the mirror about y = 45 sends (10, 20) to (10, 2 * 45 - 20) = (10, 70).
    EXPECT_EQ(asElement(list.front())->points[0], (Point{10, 70}));
    applyHistory(list, record(ElementKind::HistoryMirrorV, {0, 45}), true);
    applyHistory(list, record(ElementKind::HistoryMove, {-7, 12}), false);
    // Undoing the move takes the offset away from the arc's last point: (100, 40) becomes (100 +
    // 7, 40 - 12) = (107, 28).
    EXPECT_EQ(asElement(list.back())->points[2], (Point{107, 28}));
    applyHistory(list, record(ElementKind::HistoryMove, {-7, 12}), true);
    // Undoing a quarter turn about (50, 40) turns the other way: (10, 20) goes to (30, 80),
    // give or take the truncation.
    applyHistory(list, record(ElementKind::HistoryRotate, {50, 40}, std::acos(-1.0) / 2), false);
    const Point turned = asElement(list.front())->points[0];
    EXPECT_NEAR(turned.x, 30, 1);
    EXPECT_NEAR(turned.y, 80, 1);
}

TEST(History, AVertexDragRecordAndHugeCoordinatesAreSafe) {
    ElementList list = threeElements();
    const std::vector<PatternElement> before = elementsOf(list);
    // A drag record that does not say where its vertices were moves nothing.
    EXPECT_TRUE(isUndoableRecord(ElementKind::HistoryPointDrag));
    applyHistory(list, record(ElementKind::HistoryPointDrag, {1, 2, 3, 4}), false);
    const std::vector<PatternElement> after = elementsOf(list);
    // The named elements are compared too, not just the step in between.
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].points, before[i].points);

    // A mirror far outside the range saturates instead of wrapping.
    applyHistory(list, record(ElementKind::HistoryMirrorH, {2000000000, 0}), false);
    // 2 * 2000000000 - 10 is beyond the int32 range, so x stops at the largest int.
    EXPECT_EQ(asElement(list.front())->points[0].x, 2147483647);
    // Undoing a move of the smallest int adds 2147483648 to an x already at the maximum. The
    // result stays at the maximum and does not wrap to a negative.
    applyHistory(list, record(ElementKind::HistoryMove, {-2147483647 - 1, 0}), false);
    EXPECT_EQ(asElement(list.front())->points[0].x, 2147483647);
}
