/*
 * Drives the view's curve generators end to end in a fixture window and checks what lands in the
 * document's element list: each arch a three-point Arc element chained to the one before, numbered
 * from 1, carrying the view's arc colour and pen, with the view's current point moved to the
 * guide's end. A counting device context records what is drawn on the window between paints, so
 * the tests can also see that each arch was drawn as it was committed. The fixture paints once
 * before each test, then clears that record and sets the pen. The cases cover zoom, straight
 * pieces, guides that give no arches, a chord of zero, undone elements and the whole two-click
 * tool.
 */
#include "generators/CurveGeometry.h"
#include "RecordingDeviceContext.h"
#include "settings/ColourSettings.h"
#include "view/CMyView.h"
#include "view/ViewFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace korva {
namespace {

// Window drawing between paints: the end points of every line and the number of discs.
struct Drawn {
    // Only each line's end point is kept, so a test can check that a point was reached but not the
    // path taken to it.
    std::vector<Point> lineEnds;
    int discs = 0;
};

// Overrides only the line and ellipse hooks of StateKeepingDC, so every other drawing call behaves
// as the base class defines it.
class CountingDC final : public test::StateKeepingDC {
  public:
    explicit CountingDC(Drawn& drawn) : drawn_(drawn) {}

  private:
    void recordLine(Point, Point to) override { drawn_.lineEnds.push_back(to); }
    void recordEllipse(const Rect&) override { ++drawn_.discs; }

    // A reference into the fixture's record; the factory captures the fixture, so every window DC
    // the view asks for writes into the same record.
    Drawn& drawn_;
};

struct CurveRunFixture : ::testing::Test {
    test::ViewFixture window;
    CMyView& view = *window.view;
    Drawn drawn;

    // The order matters: colours are reset before the paint, and the pen is set afterwards so the
    // paint cannot leave its own pen behind for the tool.
    CurveRunFixture() {
        colours() = ColourSettings{};
        window.host.windowDCFactory = [this] { return std::make_unique<CountingDC>(drawn); };
        // A paint gives the clipping window; the tool pen is then the arc tools' one.
        CountingDC paintDC(drawn);
        view.OnDraw(paintDC);
        // Clears what the setup paint drew, so the tests see only what the generators draw.
        drawn = {};
        view.drawColour = colours().CrArc;
        view.drawPenStyle = 0;
        view.drawPenWidth = 0;
    }

    // Copies the element entries in list order, skipping any entry that asElement does not return
    // as a PatternElement.
    std::vector<PatternElement> elements() const {
        std::vector<PatternElement> found;
        for (const Entry& entry : window.document.elementList)
            if (const PatternElement* element = asElement(entry)) found.push_back(*element);
        return found;
    }
};

struct StoredArc {
    Point start, through, end;
};

// Expects ids 1, 2, 3 and so on in list order, which holds only while the view's element counter
// starts from zero.
void expectArcs(const std::vector<PatternElement>& elements, const std::vector<StoredArc>& expected) {
    ASSERT_EQ(elements.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const PatternElement& element = elements[k];
        EXPECT_EQ(element.kind, ElementKind::Arc) << "arch " << k;
        EXPECT_EQ(element.state, ElementState::Normal) << "arch " << k;
        EXPECT_EQ(element.id, static_cast<std::int32_t>(k + 1)) << "arch " << k;
        EXPECT_EQ(element.points[0], expected[k].start) << "arch " << k;
        EXPECT_EQ(element.points[1], expected[k].through) << "arch " << k;
        EXPECT_EQ(element.points[2], expected[k].end) << "arch " << k;
    }
}

// Compares the cross product of (end - start) and (through - end) in 64 bits so that large
// coordinates cannot overflow; for (0,0), (5,2), (10,4) both sides are -20.
bool storedCollinear(const PatternElement& arc) {
    const auto [s, t, e] = arc.points;
    const std::int64_t lhs = (std::int64_t{e.x} - s.x) * (std::int64_t{t.y} - e.y);
    const std::int64_t rhs = (std::int64_t{t.x} - e.x) * (std::int64_t{e.y} - s.y);
    return lhs == rhs;
}

TEST_F(CurveRunFixture, AWaveLineCommitsItsArchesChainedDrawnAndEndsThePathOnTheGuidesEnd) {
    view.toolMode = ToolMode::SLine;
    view.generateLineCurve(Point{0, 0}, Point{52, 0});
    // 2.6 chords of 20: three arches of 17.33, up, down, up on the screen.
    expectArcs(elements(),
               {{{0, 0}, {8, -10}, {17, 0}}, {{17, 0}, {26, 10}, {34, 0}}, {{34, 0}, {43, -10}, {52, 0}}});
    for (const PatternElement& arc : elements()) {
        EXPECT_EQ(arc.colour, colours().CrArc);
        EXPECT_EQ(arc.penStyle, 0);
        EXPECT_EQ(arc.penWidth, 0);
    }
    EXPECT_EQ(view.elementCounter, 3);
    EXPECT_TRUE(window.document.IsModified());
    EXPECT_EQ(view.currentPoint, (Point{52, 0}));
    EXPECT_EQ(view.startPoint, (Point{0, 0}));
    // Each arch was drawn as it was committed, ending on its end point.
    for (const Point end : {Point{17, 0}, Point{34, 0}, Point{52, 0}})
        EXPECT_NE(std::find(drawn.lineEnds.begin(), drawn.lineEnds.end(), end), drawn.lineEnds.end());
}

TEST_F(CurveRunFixture, AnArchRowKeepsEveryArchOnOneSideInBothDirections) {
    view.toolMode = ToolMode::WLine;
    view.generateLineCurve(Point{0, 0}, Point{48, 0});
    // The second call runs back over the same guide from its end to its start.
    view.generateLineCurve(Point{48, 0}, Point{0, 0});
    // 2.4 chords: two arches of 24 each way; right to left, the left of travel is down.
    expectArcs(elements(), {{{0, 0}, {12, -10}, {24, 0}},
                            {{24, 0}, {36, -10}, {48, 0}},
                            {{48, 0}, {36, 10}, {24, 0}},
                            {{24, 0}, {12, 10}, {0, 0}}});
    EXPECT_EQ(view.currentPoint, (Point{0, 0}));
}

TEST_F(CurveRunFixture, AtZoomTwoTheArchesHaveTheSameModelSize) {
    view.toolMode = ToolMode::WLine;
    // The guide is given in view pixels; at zoom 2 the stored arches are at half those
    // coordinates, while the current point stays at 120.
    view.zoomX = view.zoomY = 2.0f;
    view.generateLineCurve(Point{0, 0}, Point{120, 0});
    expectArcs(elements(),
               {{{0, 0}, {10, -10}, {20, 0}}, {{20, 0}, {30, -10}, {40, 0}}, {{40, 0}, {50, -10}, {60, 0}}});
    EXPECT_EQ(view.currentPoint, (Point{120, 0}));
    // The working values are as they were.
    EXPECT_EQ(view.chordLength, 20.0);
    EXPECT_EQ(view.archHeight, 10.0);
}

TEST_F(CurveRunFixture, StraightPiecesAreStoredWithTheirThreePointsInALine) {
    view.toolMode = ToolMode::SLine;
    // A guide shorter than one chord: one straight piece whose midpoint is off the grid.
    view.generateLineCurve(Point{0, 0}, Point{13, 7});
    // A zero height on a guide whose chord ends fall between grid points.
    view.archHeight = 0.0;
    // About 66.4 long, that is 3.3 chords, so three straight pieces; the four pieces of both
    // guides make up the count asserted below.
    view.generateLineCurve(Point{13, 7}, Point{70, 41});
    const std::vector<PatternElement> arcs = elements();
    ASSERT_EQ(arcs.size(), 4u);
    for (std::size_t k = 0; k < arcs.size(); ++k) {
        EXPECT_TRUE(storedCollinear(arcs[k])) << "arch " << k;
        if (k > 0) {
            EXPECT_EQ(arcs[k].points[0], arcs[k - 1].points[2]) << "arch " << k;
        }
    }
    EXPECT_EQ(arcs.back().points[2], (Point{70, 41}));
    // Drawn along the guide, not as arcs through a point beside their chord.
    ASSERT_FALSE(drawn.lineEnds.empty());
    // An arch drawn through a point beside its chord would leave the box spanned by the two
    // guides.
    for (const Point end : drawn.lineEnds) {
        EXPECT_TRUE(end.x >= 0 && end.x <= 70 && end.y >= 0 && end.y <= 41) << end.x << "," << end.y;
    }
}

TEST_F(CurveRunFixture, AnArcRunStoresItsEndPointAndEndsOnIt) {
    view.toolMode = ToolMode::SCurve;
    // Set as if the third click had been made; the generator must reset the count to zero.
    view.clickCount = 3;
    view.archHeight = 5.0;
    view.generateArcCurve(Point{100, 200}, Point{200, 100}, Point{300, 200});
    EXPECT_EQ(view.clickCount, 0);
    EXPECT_EQ(view.clickX[2], 300.0);
    EXPECT_EQ(view.clickY[2], 200.0);
    const std::vector<PatternElement> arcs = elements();
    // 180 degrees divided by 11.48 degrees a chord is 15.7, which rounds to 16.
    ASSERT_EQ(arcs.size(), 16u); // 180 degrees of radius 100 at 11.5 degrees a chord
    EXPECT_EQ(arcs.front().points[0], (Point{100, 200}));
    EXPECT_EQ(arcs.back().points[2], (Point{300, 200}));
    for (std::size_t k = 1; k < arcs.size(); ++k)
        EXPECT_EQ(arcs[k].points[0], arcs[k - 1].points[2]);
    EXPECT_EQ(view.currentPoint, (Point{300, 200}));
}

TEST_F(CurveRunFixture, AGuideWithoutArchesCommitsNothingAndLeavesTheCurrentPoint) {
    view.toolMode = ToolMode::WCurve;
    view.currentPoint = {5, 5};
    view.generateArcCurve(Point{0, 0}, Point{130, 0}, Point{100, 0}); // in a line, P1 outside
    view.generateArcCurve(Point{0, 0}, Point{3, 4}, Point{6, 0});     // narrower than a chord
    view.toolMode = ToolMode::WLine;
    view.zoomX = view.zoomY = 4.0f;
    // At zoom 4, 3 view pixels are 0.75 of a model unit, so no arch of at least a unit fits.
    view.generateLineCurve(Point{0, 0}, Point{3, 0}); // under one model unit
    EXPECT_TRUE(window.document.elementList.empty());
    EXPECT_FALSE(window.document.IsModified());
    EXPECT_EQ(view.currentPoint, (Point{5, 5}));
    EXPECT_EQ(view.elementCounter, 0);
}

TEST_F(CurveRunFixture, AChordOfZeroRunsABoundedNumberOfArchesOfAtLeastAUnit) {
    view.toolMode = ToolMode::SLine;
    view.chordLength = 0.0;
    view.archHeight = 0.0;
    // A chord of zero counts as one unit, so a guide 500 long gives 500 arches.
    view.generateLineCurve(Point{0, 0}, Point{300, 400});
    const std::vector<PatternElement> arcs = elements();
    ASSERT_EQ(arcs.size(), 500u); // one-unit arches
    EXPECT_EQ(arcs.back().points[2], (Point{300, 400}));
}

TEST_F(CurveRunFixture, ARunAfterAnUndoDiscardsTheUndoneElements) {
    // An undone element with id 1 and a pending undo, as the view has them just after an undo.
    window.document.elementList.push_back(PatternElement::line({0, 0}, {9, 9}, 0));
    auto& undone = std::get<PatternElement>(window.document.elementList.back());
    undone.state = ElementState::Undone;
    undone.id = 1;
    view.elementCounter = 1;
    view.undoPending = true;
    view.toolMode = ToolMode::WLine;
    view.generateLineCurve(Point{0, 0}, Point{40, 0});
    const std::vector<PatternElement> arcs = elements();
    ASSERT_EQ(arcs.size(), 2u);
    // Two elements remain, so the undone line is gone, and numbering continues from the counter's
    // 1.
    EXPECT_EQ(arcs[0].id, 2);
    EXPECT_EQ(arcs[0].kind, ElementKind::Arc);
    EXPECT_FALSE(view.undoPending);
}

// The whole tool: choose it, click the two ends of the guide.
TEST_F(CurveRunFixture, TheWaveLineToolRunsTheGeneratorAtItsSecondClick) {
    // With snapping off, the clicks land on the exact guide ends.
    view.snapToGrid = false;
    ASSERT_TRUE(view.onCommand(ToolCommand::SLine));
    view.onLeftButtonDown({100, 100}, KeyFlags{true});
    view.onLeftButtonUp({100, 100}, KeyFlags{});
    view.onMouseMove({160, 100});
    view.onLeftButtonDown({160, 100}, KeyFlags{true});
    view.onLeftButtonUp({160, 100}, KeyFlags{});
    // The guide is 60 long, three chords of 20, so three alternating arches at the default height
    // of 10.
    expectArcs(elements(), {{{100, 100}, {110, 90}, {120, 100}},
                            {{120, 100}, {130, 110}, {140, 100}},
                            {{140, 100}, {150, 90}, {160, 100}}});
    EXPECT_EQ(view.currentPoint, (Point{160, 100}));
}

} // namespace
} // namespace korva
