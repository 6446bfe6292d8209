#include "DocumentEntries.h"
#include "generators/CurveGeometry.h"
#include "RecordingDeviceContext.h"
#include "settings/ColourSettings.h"
#include "view/CMyView.h"
#include "CurveHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace korva {
namespace {

using test::putEntry;

// Window drawing between paints: the end points of every line and the number of discs.
struct Drawn {
    std::vector<Point> lineEnds;
    int discs = 0;
};

class CountingDC final : public test::StateKeepingDC {
  public:
    explicit CountingDC(Drawn& drawn) : drawn_(drawn) {}

  private:
    void recordLine(Point, Point to) override { drawn_.lineEnds.push_back(to); }
    void recordEllipse(const Rect&) override { ++drawn_.discs; }

    Drawn& drawn_;
};

// A window on a host whose curve dialog answers from a script, painted once (the clipping
// window of the bands and the tool pen come from a paint), with snapping off.
struct CurveRunFixture : ::testing::Test {
    CMyDoc document;
    test::CurveHost host;
    std::unique_ptr<CMyView> window;
    CMyView& view;
    Drawn drawn;

    CurveRunFixture()
        : window(std::make_unique<CMyView>(document, host, machineFamilyOf(2))), view(*window) {
        colours() = ColourSettings{};
        view.onInitialUpdate();
        host.windowDCFactory = [this] { return std::make_unique<CountingDC>(drawn); };
        CountingDC paintDC(drawn);
        view.OnDraw(paintDC);
        view.machine().setSnapToGrid(false);
        drawn = {};
        host.clearRecords();
    }

    // The arches' size as the curve dialog sets it, in quarter millimetres (multi-needle,
    // Metric), where the dialog's values multiply out exactly.
    void curveSize(double chordUnits, double heightUnits, int direction = 0) {
        test::changeSettings(view.GetDocument(), [&](PatternSettings& s) { s.machineType = MachineType::MultiNeedle; s.grid = GridSystem::Metric; });
        host.answers.push_back(CurveParameters{direction, chordUnits / 4.0, heightUnits / 4.0});
        ASSERT_TRUE(view.onCommand(CommandId::CurveParameters));
    }
    void tool(CommandId command) { ASSERT_TRUE(view.onCommand(command)); }
    // Moves to each point and clicks there, as a user draws.
    void draw(const std::vector<Point>& points) {
        for (const Point& point : points) {
            view.onMouseMove(point);
            view.onLeftButtonDown(point, KeyFlags{true});
            view.onLeftButtonUp(point, KeyFlags{});
        }
    }

    std::vector<PatternElement> elements() const {
        std::vector<PatternElement> found;
        for (const Entry& entry : document.elements())
            if (const PatternElement* element = asElement(entry)) found.push_back(*element);
        return found;
    }
};

struct StoredArc {
    Point start, through, end;
};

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

bool storedCollinear(const PatternElement& arc) {
    const auto [s, t, e] = arc.points;
    const std::int64_t lhs = (std::int64_t{e.x} - s.x) * (std::int64_t{t.y} - e.y);
    const std::int64_t rhs = (std::int64_t{t.x} - e.x) * (std::int64_t{e.y} - s.y);
    return lhs == rhs;
}

TEST_F(CurveRunFixture, AWaveLineCommitsItsArchesChainedDrawnAndEndsThePathOnTheGuidesEnd) {
    tool(CommandId::SLine);
    draw({{0, 0}, {52, 0}});
    // 2.6 chords of 20: three arches of 17.33, up, down, up on the screen.
    expectArcs(elements(),
               {{{0, 0}, {8, -10}, {17, 0}}, {{17, 0}, {26, 10}, {34, 0}}, {{34, 0}, {43, -10}, {52, 0}}});
    for (const PatternElement& arc : elements()) {
        EXPECT_EQ(arc.colour, colours().CrArc);
        EXPECT_EQ(arc.penStyle, 0);
        EXPECT_EQ(arc.penWidth, 0);
    }
    EXPECT_EQ(view.GetDocument().elementCounter(), 3);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(view.pathEnds().currentPoint(), (Point{52, 0}));
    EXPECT_EQ(view.pathEnds().startPoint(), (Point{0, 0}));
    // Each arch was drawn as it was committed, ending on its end point.
    for (const Point end : {Point{17, 0}, Point{34, 0}, Point{52, 0}})
        EXPECT_NE(std::find(drawn.lineEnds.begin(), drawn.lineEnds.end(), end), drawn.lineEnds.end());
}

TEST_F(CurveRunFixture, AnArchRowKeepsEveryArchOnOneSideInBothDirections) {
    tool(CommandId::WLine);
    // The second guide goes on from the end of the first.
    draw({{0, 0}, {48, 0}, {0, 0}});
    // 2.4 chords: two arches of 24 each way; right to left, the left of travel is down.
    expectArcs(elements(), {{{0, 0}, {12, -10}, {24, 0}},
                            {{24, 0}, {36, -10}, {48, 0}},
                            {{48, 0}, {36, 10}, {24, 0}},
                            {{24, 0}, {12, 10}, {0, 0}}});
    EXPECT_EQ(view.pathEnds().currentPoint(), (Point{0, 0}));
}

TEST_F(CurveRunFixture, AtZoomTwoTheArchesHaveTheSameModelSize) {
    tool(CommandId::WLine);
    view.zoom().setZoom(2.0f, 2.0f);
    draw({{0, 0}, {120, 0}});
    expectArcs(elements(),
               {{{0, 0}, {10, -10}, {20, 0}}, {{20, 0}, {30, -10}, {40, 0}}, {{40, 0}, {50, -10}, {60, 0}}});
    EXPECT_EQ(view.pathEnds().currentPoint(), (Point{120, 0}));
    // The working values are as they were.
    EXPECT_EQ(view.tools().state().chordLength, 20.0);
    EXPECT_EQ(view.tools().state().archHeight, 10.0);
}

TEST_F(CurveRunFixture, StraightPiecesAreStoredWithTheirThreePointsInALine) {
    tool(CommandId::SLine);
    // A guide shorter than one chord: one straight piece whose midpoint is off the grid.
    draw({{0, 0}, {13, 7}});
    // A zero height on a guide whose chord ends fall between grid points.
    curveSize(20.0, 0.0);
    ASSERT_EQ(view.tools().state().archHeight, 0.0);
    draw({{70, 41}});
    const std::vector<PatternElement> arcs = elements();
    ASSERT_EQ(arcs.size(), 4u);
    for (std::size_t k = 0; k < arcs.size(); ++k) {
        EXPECT_TRUE(storedCollinear(arcs[k])) << "arch " << k;
        if (k > 0) {
            EXPECT_EQ(arcs[k].points[0], arcs[k - 1].points[2]) << "arch " << k;
        }
    }
    EXPECT_EQ(arcs.front().points[0], (Point{0, 0}));
    EXPECT_EQ(arcs.back().points[2], (Point{70, 41}));
    // Drawn along the guide, not as arcs through a point beside their chord.
    ASSERT_FALSE(drawn.lineEnds.empty());
    for (const Point end : drawn.lineEnds) {
        EXPECT_TRUE(end.x >= 0 && end.x <= 70 && end.y >= 0 && end.y <= 41) << end.x << "," << end.y;
    }
}

TEST_F(CurveRunFixture, AnArcRunStoresItsEndPointAndEndsOnIt) {
    curveSize(20.0, 5.0);
    tool(CommandId::SCurve);
    draw({{100, 200}, {200, 100}, {300, 200}});
    // The third point stays as the end of the guide; the next guide starts from it.
    EXPECT_EQ(view.tools().state().clickX[2], 300.0);
    EXPECT_EQ(view.tools().state().clickY[2], 200.0);
    EXPECT_EQ(view.tools().state().clickCount, 1);
    EXPECT_EQ(view.tools().state().clickX[0], 300.0);
    EXPECT_EQ(view.tools().state().clickY[0], 200.0);
    const std::vector<PatternElement> arcs = elements();
    ASSERT_EQ(arcs.size(), 16u); // 180 degrees of radius 100 at 11.5 degrees a chord
    EXPECT_EQ(arcs.front().points[0], (Point{100, 200}));
    EXPECT_EQ(arcs.back().points[2], (Point{300, 200}));
    for (std::size_t k = 1; k < arcs.size(); ++k)
        EXPECT_EQ(arcs[k].points[0], arcs[k - 1].points[2]);
    EXPECT_EQ(view.pathEnds().currentPoint(), (Point{300, 200}));
}

TEST_F(CurveRunFixture, AGuideWithoutArchesCommitsNothingAndLeavesTheCurrentPoint) {
    view.pathEnds().setCurrentPoint({5, 5});
    tool(CommandId::WCurve);
    draw({{0, 0}, {130, 0}, {100, 0}}); // in a line, P1 outside
    // The next guide starts at the current point the run left: narrower than a chord.
    draw({{8, 9}, {11, 5}});
    EXPECT_EQ(view.pathEnds().currentPoint(), (Point{5, 5}));
    tool(CommandId::WLine);
    view.zoom().setZoom(4.0f, 4.0f);
    // The chain now starts at (20, 20), the same pattern point: under one model unit.
    draw({{23, 20}});
    view.zoom().setZoom(1.0f, 1.0f);
    EXPECT_TRUE(document.elements().empty());
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(view.pathEnds().currentPoint(), (Point{5, 5}));
    EXPECT_EQ(view.GetDocument().elementCounter(), 0);
}

TEST_F(CurveRunFixture, AChordOfZeroRunsABoundedNumberOfArchesOfAtLeastAUnit) {
    // A dialog answer past its own checks: no chord and no height.
    curveSize(0.0, 0.0);
    ASSERT_EQ(view.tools().state().chordLength, 0.0);
    tool(CommandId::SLine);
    draw({{0, 0}, {300, 400}});
    const std::vector<PatternElement> arcs = elements();
    ASSERT_EQ(arcs.size(), 500u); // one-unit arches
    EXPECT_EQ(arcs.back().points[2], (Point{300, 400}));
}

TEST_F(CurveRunFixture, ARunAfterAnUndoDiscardsTheUndoneElements) {
    PatternElement undone = PatternElement::line({0, 0}, {9, 9}, 0);
    undone.state = ElementState::Undone;
    undone.id = 1;
    putEntry(document, undone);
    view.GetDocument().setUndoPending(true);
    tool(CommandId::WLine);
    draw({{0, 0}, {40, 0}});
    const std::vector<PatternElement> arcs = elements();
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0].id, 2);
    EXPECT_EQ(arcs[0].kind, ElementKind::Arc);
    EXPECT_FALSE(view.GetDocument().undoPending());
}

// The whole tool with real mouse messages: choose it, click the two ends of the guide.
TEST_F(CurveRunFixture, TheWaveLineToolRunsTheGeneratorAtItsSecondClick) {
    ASSERT_TRUE(view.onCommand(CommandId::SLine));
    view.onLeftButtonDown({100, 100}, KeyFlags{true});
    view.onLeftButtonUp({100, 100}, KeyFlags{});
    view.onMouseMove({160, 100});
    view.onLeftButtonDown({160, 100}, KeyFlags{true});
    view.onLeftButtonUp({160, 100}, KeyFlags{});
    expectArcs(elements(), {{{100, 100}, {110, 90}, {120, 100}},
                            {{120, 100}, {130, 110}, {140, 100}},
                            {{140, 100}, {150, 90}, {160, 100}}});
    EXPECT_EQ(view.pathEnds().currentPoint(), (Point{160, 100}));
}

} // namespace
} // namespace korva
