#include "DocumentEntries.h"
#include "ViewFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

using namespace korva;
using namespace korva::test;

namespace {

constexpr int MultiNeedle = 1;
constexpr int SingleHead = 2;
constexpr int RotatingHead = 4;

struct SnapCase {
    const char* what;
    int machineType;
    GridSystem grid;
    int gridPrecision;
    float zoom;
    Point click;
    Point snapped;
};

// The grid precision as the user picks it on the bar.
void chooseGridPrecision(ViewFixture& f, int precision) {
    f.host.bar[BarCombo::GridPrecision] = precision;
    f.view->machine().applyGridPrecision();
    ASSERT_EQ(f.view->machine().state().gridPrecision, precision);
}

void putInSetting(ViewFixture& f, const SnapCase& c) {
    CMyView& view = *f.view;
    test::changeSettings(view.GetDocument(), [&](PatternSettings& s) { s.machineType = c.machineType; s.grid = c.grid; s.mainGridStep = mainGridStepFor(c.machineType, c.grid); });
    chooseGridPrecision(f, c.gridPrecision);
    view.zoom().setZoom(c.zoom, c.zoom);
}

template <std::size_t N>
void expectSnaps(const SnapCase (&cases)[N]) {
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.what);
        ViewFixture f;
        putInSetting(f, c);
        Point point = c.click;
        f.view->machine().snapPoint(point);
        EXPECT_EQ(point, c.snapped) << "(" << point.x << ", " << point.y << ")";
    }
}

} // namespace

// Each row's cell size, the rounding of its low corner and the high corner as the low corner
// plus one step, truncated (not the next line's own rounding).
TEST(Snap, NearestSubGridCornerPerSetting) {
    const SnapCase cases[] = {
        {"inch grid in eighths", MultiNeedle, GridSystem::English, 7, 1.0f, {13, 3}, {16, 0}},
        {"inch grid in thirds: cell 21..42", MultiNeedle, GridSystem::English, 2, 1.0f, {30, 0}, {21, 0}},
        {"inch grid in thirds, far corner", MultiNeedle, GridSystem::English, 2, 1.0f, {33, 40}, {42, 42}},
        {"whole inches", MultiNeedle, GridSystem::English, 0, 1.0f, {13, 3}, {0, 0}},
        {"sixteenths", MultiNeedle, GridSystem::English, 15, 1.0f, {13, 3}, {12, 4}},
        {"multi-needle metric 2.5 mm", MultiNeedle, GridSystem::Metric, 7, 1.0f, {14, 16}, {10, 20}},
        {"single-head quarter inch at zoom 2", SingleHead, GridSystem::English, 7, 2.0f, {25, 7}, {32, 0}},
        {"single-head 10 mm at zoom 1.5", SingleHead, GridSystem::Metric, 7, 1.5f, {22, 8}, {15, 15}},
        {"rotating head like single head", RotatingHead, GridSystem::English, 7, 2.0f, {25, 7}, {32, 0}},
        // Step 9.6: the cell 19.2 .. 28.8 has its corners at 19 and trunc(19 + 9.6) = 28.
        {"fractional view step", MultiNeedle, GridSystem::English, 7, 1.2f, {20, 5}, {19, 9}},
        // Step 12.5: the inch grid rounds its low corner 12.5 up to 13, the others truncate it.
        {"rounded low corner", MultiNeedle, GridSystem::English, 7, 1.5625f, {13, 0}, {13, 0}},
        {"truncated low corner", SingleHead, GridSystem::Metric, 7, 1.25f, {13, 0}, {12, 0}},
        {"on a corner stays", MultiNeedle, GridSystem::English, 7, 1.0f, {24, 40}, {24, 40}},
    };
    expectSnaps(cases);
}

// Of equally near corners the last of (x0,y0), (x0,y1), (x1,y0), (x1,y1) wins: ties go
// right and down, on both sides of the origin.
TEST(Snap, TiesGoRightAndDown) {
    const SnapCase cases[] = {
        {"between all four corners", MultiNeedle, GridSystem::English, 7, 1.0f, {12, 4}, {16, 8}},
        {"between two in x", SingleHead, GridSystem::English, 7, 1.0f, {4, 1}, {8, 0}},
        {"between two in y", SingleHead, GridSystem::English, 7, 1.0f, {1, 4}, {0, 8}},
        {"between all four, left of and above the origin", SingleHead, GridSystem::English, 7, 1.0f, {-4, -4}, {0, 0}},
        {"between two in x, left of the origin", MultiNeedle, GridSystem::Metric, 7, 1.0f, {-15, 3}, {-10, 0}},
    };
    expectSnaps(cases);
}

// Points left of or above the origin find their cell with floor and round their corners half
// away from zero, so they go to their nearest intersection like every other point (toward
// zero, -5 would land in the cell 0..8 and snap to 0).
TEST(Snap, NegativeCoordinatesSnapLikeTheRest) {
    const SnapCase cases[] = {
        {"quarter inch, left of the origin", SingleHead, GridSystem::English, 7, 1.0f, {-5, 3}, {-8, 0}},
        {"quarter inch, above the origin", SingleHead, GridSystem::English, 7, 1.0f, {3, -5}, {0, -8}},
        {"eighths, both negative", MultiNeedle, GridSystem::English, 7, 1.0f, {-13, -3}, {-16, 0}},
        {"thirds: cell -43..-21", MultiNeedle, GridSystem::English, 2, 1.0f, {-30, 0}, {-21, 0}},
        // Step 12.5: the low corner -12.5 rounds away from zero to -13.
        {"half rounds away from zero", MultiNeedle, GridSystem::English, 7, 1.5625f, {-7, 0}, {-13, 0}},
        {"metric at zoom 2", MultiNeedle, GridSystem::Metric, 7, 2.0f, {-31, -49}, {-40, -40}},
    };
    expectSnaps(cases);
}

// Snapping needs the grid on screen and the switch on, and a machine with a grid; a point
// at the ends of the coordinate range keeps its corners inside it.
TEST(Snap, WhenSnappingApplies) {
    ViewFixture f;
    CMyView& view = *f.view;
    const auto snapped = [&](Point p) {
        view.machine().snapPoint(p);
        return p;
    };
    EXPECT_EQ(snapped({13, 3}), (Point{16, 0}));

    view.machine().setGridShown(false);
    EXPECT_EQ(snapped({13, 3}), (Point{13, 3})) << "grid hidden, snapping switched on";
    view.machine().setGridShown(true);
    view.machine().setSnapToGrid(false);
    EXPECT_EQ(snapped({13, 3}), (Point{13, 3})) << "snapping switched off";
    view.machine().setSnapToGrid(true);
    test::changeSettings(view.GetDocument(), [&](PatternSettings& s) { s.machineType = 3; });
    EXPECT_EQ(snapped({13, 3}), (Point{13, 3})) << "no such machine";
    test::changeSettings(view.GetDocument(), [&](PatternSettings& s) { s.machineType = MultiNeedle; });
    view.zoom().setZoom(0.0f, view.zoom().state().zoomY);
    EXPECT_EQ(snapped({13, 3}), (Point{13, 3})) << "no usable step";

    test::changeSettings(view.GetDocument(), [&](PatternSettings& s) { s.machineType = SingleHead; s.mainGridStep = 32; });
    view.zoom().setZoom(11.0f, 11.0f);
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(snapped({Max, Min}), (Point{Max, Min}));
    EXPECT_EQ(snapped({Min + 10, Max - 10}), (Point{Min, Max}));
}

// The grid precision chosen on the bar reaches snapping on the inch grid of the multi-needle
// machine, and only there.
TEST(Snap, GridPrecisionFromTheBar) {
    ViewFixture f;
    CMyView& view = *f.view;
    chooseGridPrecision(f, 2);
    Point point{30, 0};
    view.machine().snapPoint(point);
    EXPECT_EQ(point, (Point{21, 0}));

    for (const auto& [type, grid, click, expected] :
         {std::tuple{SingleHead, GridSystem::English, Point{25, 7}, Point{24, 8}},
          std::tuple{SingleHead, GridSystem::Metric, Point{25, 7}, Point{30, 10}},
          std::tuple{MultiNeedle, GridSystem::Metric, Point{25, 7}, Point{30, 10}}}) {
        test::changeSettings(view.GetDocument(), [&](PatternSettings& s) { s.machineType = type; s.grid = grid; s.mainGridStep = mainGridStepFor(type, grid); });
        for (int precision : {0, 2, 7, 15}) {
            SCOPED_TRACE(precision);
            chooseGridPrecision(f, precision);
            Point p = click;
            view.machine().snapPoint(p);
            EXPECT_EQ(p, expected);
        }
    }
}

// A rubber band follows the snapped mouse point once the first point is down.
TEST(Snap, MouseMoveSnapsTheBandPoint) {
    ViewFixture f;
    CMyView& view = *f.view;
    ASSERT_TRUE(view.onCommand(CommandId::Line));
    view.onLeftButtonDown({0, 0}, KeyFlags{true});
    view.onLeftButtonUp({0, 0}, KeyFlags{});
    ASSERT_EQ(view.tools().state().clickCount, 1);
    f.host.scroll = {64, 128};
    view.onMouseMove({13, 3}); // view (77, 131)
    EXPECT_EQ(view.tools().state().mousePoint, (Point{80, 128}));
    view.machine().setSnapToGrid(false);
    view.onMouseMove({13, 3});
    EXPECT_EQ(view.tools().state().mousePoint, (Point{77, 131}));
}

// ShowGrid shows and hides the grid with a repaint; SnapToGrid switches snapping without one,
// and only while the grid is shown. The update handlers check what is on.
TEST(GridCommands, TogglesAndCheckMarks) {
    ViewFixture f;
    CMyView& view = *f.view;
    const auto state = [&](CommandId id) { return view.commandState(id); };

    ASSERT_TRUE(state(CommandId::ShowGrid));
    EXPECT_TRUE(state(CommandId::ShowGrid)->enabled);
    EXPECT_TRUE(state(CommandId::ShowGrid)->checked);
    ASSERT_TRUE(state(CommandId::SnapToGrid));
    EXPECT_TRUE(state(CommandId::SnapToGrid)->enabled);
    EXPECT_TRUE(state(CommandId::SnapToGrid)->checked);

    EXPECT_TRUE(view.onCommand(CommandId::SnapToGrid));
    EXPECT_FALSE(view.machine().state().snapToGrid);
    EXPECT_TRUE(f.host.invalidations.empty()) << "snapping changes nothing on screen";
    EXPECT_TRUE(state(CommandId::SnapToGrid)->enabled);
    EXPECT_FALSE(state(CommandId::SnapToGrid)->checked);
    EXPECT_TRUE(view.onCommand(CommandId::SnapToGrid));
    EXPECT_TRUE(view.machine().state().snapToGrid);

    EXPECT_TRUE(view.onCommand(CommandId::ShowGrid));
    EXPECT_FALSE(view.machine().state().showGrid);
    EXPECT_EQ(f.host.invalidations, std::vector<bool>{true}) << "repainted, background erased";
    EXPECT_TRUE(state(CommandId::ShowGrid)->enabled);
    EXPECT_FALSE(state(CommandId::ShowGrid)->checked);
    EXPECT_FALSE(state(CommandId::SnapToGrid)->enabled) << "no snapping without the grid";
    EXPECT_TRUE(state(CommandId::SnapToGrid)->checked) << "the setting that comes back with the grid";

    // A request that slips past the disabled command changes nothing.
    EXPECT_TRUE(view.onCommand(CommandId::SnapToGrid));
    EXPECT_TRUE(view.machine().state().snapToGrid);

    EXPECT_TRUE(view.onCommand(CommandId::ShowGrid));
    EXPECT_TRUE(view.machine().state().showGrid);
    EXPECT_TRUE(state(CommandId::ShowGrid)->checked);
    EXPECT_TRUE(state(CommandId::SnapToGrid)->enabled);
    EXPECT_EQ(f.host.invalidations.size(), 2u);

    EXPECT_FALSE(view.machine().commandState(CommandId::Line));
    EXPECT_FALSE(view.machine().onCommand(CommandId::Line));
}
