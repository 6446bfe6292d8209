#include "model/ViewMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace korva;

namespace {

constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();

} // namespace

// Halves go away from zero on both sides of it, and nothing wraps past the int range.
TEST(ViewMapping, RoundsHalvesAwayFromZeroAndSaturates) {
    const struct {
        double value;
        std::int32_t expected;
    } cases[] = {
        {2.4, 2},
        {2.5, 3},
        {2.6, 3},
        {-2.4, -2},
        {-2.5, -3},
        {-2.6, -3},
        {0.49999999, 0},
        {-0.49999999, 0},
        {-0.5, -1},
        {0.5, 1},
        {-0.0, 0},
        {2147483646.5, IntMax},
        {2147483647.4, IntMax},
        {-2147483647.5, IntMin},
        {1e10, IntMax},
        {-1e10, IntMin},
        {std::numeric_limits<double>::infinity(), IntMax},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(roundHalfAwayFromZero(c.value), c.expected);
    }
}

TEST(ViewMapping, ModelToViewRoundsEachAxisByItsFactor) {
    const struct {
        float zoomX, zoomY;
        Point model;
        Point view;
    } cases[] = {
        {1.0f, 1.0f, {123, -45}, {123, -45}},
        {1.5f, 1.5f, {3, -3}, {5, -5}}, // 4.5 and -4.5 both leave zero
        {0.5f, 0.5f, {1, -1}, {1, -1}},
        {0.5f, 0.5f, {3, -3}, {2, -2}},                            // 1.5 -> 2, -1.5 -> -2
        {1.2f, 1.2f, {5, 5}, {6, 6}},                              // 1.2f is a hair above 1.2: 6.0000002
        {2.0f, 3.0f, {10, 10}, {20, 30}},                          // the axes keep their own factor
        {11.0f, 11.0f, {300000000, -300000000}, {IntMax, IntMin}}, // 4-byte data at full zoom
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoomX << "x" << c.zoomY << " " << c.model.x << "," << c.model.y);
        EXPECT_EQ((ViewMapping{c.zoomX, c.zoomY}.toView(c.model)), c.view);
    }
}

TEST(ViewMapping, ViewToModelDividesAndRoundsUnlessBothFactorsAreOne) {
    const struct {
        float zoomX, zoomY;
        double x, y;
        Point model;
    } cases[] = {
        {2.0f, 2.0f, 5.0, -5.0, {3, -3}}, // 2.5 and -2.5
        {2.0f, 2.0f, 3.0, -3.0, {2, -2}}, // 1.5 and -1.5
        {1.0f, 1.0f, 2.7, -2.7, {2, -2}}, // at zoom 1 the values are taken as they are
        {1.0f, 2.0f, 2.7, 5.0, {3, 3}},   // one factor off 1 converts both axes
        {0.5f, 0.5f, 2147483647.0, -2147483648.0, {IntMax, IntMin}},
        {0.0f, 0.0f, 1.0, 0.0, {IntMax, 0}}, // no zoom gives 0; were it to, nothing traps
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoomX << "x" << c.zoomY << " " << c.x << "," << c.y);
        EXPECT_EQ((ViewMapping{c.zoomX, c.zoomY}.toModel(c.x, c.y)), c.model);
    }
}

// At any zoom of 1 or more a view unit is at most one model unit, so a committed point comes
// back exactly where it was drawn, left and above the origin as well as right and below.
TEST(ViewMapping, ModelPointsSurviveTheRoundTripAtZoomOneAndAbove) {
    for (const float zoom : {1.0f, 1.2f, 1.728f, 2.0f, 2.0736f, 11.0f}) {
        const ViewMapping mapping{zoom, zoom};
        for (std::int32_t n = -2000; n <= 2000; ++n) {
            const Point model{n, -n};
            ASSERT_EQ(mapping.toModel(mapping.toView(model)), model) << "zoom " << zoom;
        }
    }
}
