#include "model/Geometry.h"

#include <gtest/gtest.h>

using namespace korva;

TEST(CircleThrough3, SharedHorizontalCoordinate) {
    const double x[3] = {0, 100, 50};
    const double y[3] = {0, 0, 50};
    const Circle c = circleThrough3(x, y);
    EXPECT_DOUBLE_EQ(c.cx, 50);
    EXPECT_DOUBLE_EQ(c.cy, 0);
    EXPECT_DOUBLE_EQ(c.r, 50);
}
