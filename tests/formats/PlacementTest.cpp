/*
 * Checks path placement: placeForOpen moves a path's extent to the origin whatever the machine,
 * while placeAtMachineOrigin lets the machine type and grid decide where the path goes. Both move
 * the list in place and return the shift along with the new first start.
 */
#include "formats/Placement.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

ElementList path(std::initializer_list<PatternElement> elements) {
    ElementList list;
    int id = 0;
    for (PatternElement e : elements) {
        e.id = ++id;
        list.push_back(e);
    }
    return list;
}
PatternElement line(int x1, int y1, int x2, int y2) { return PatternElement::line({x1, y1}, {x2, y2}, 0); }

} // namespace

TEST(Placement, OpenAndLoadPlaceByTheirOwnRules) {
    const struct {
        const char* name;
        int machine;
        GridSystem grid;
        bool open;
        Point start;
    } cases[] = {
        {"open, any machine", MachineType::SingleHead, GridSystem::English, true, {0, 0}},
        {"load, multi-needle", MachineType::MultiNeedle, GridSystem::Metric, false, {0, 0}},
        {"load, single-head English", MachineType::SingleHead, GridSystem::English, false, {4800 - 100, 4800 - 50}},
        {"load, rotating-head Metric", MachineType::RotatingHead, GridSystem::Metric, false, {0, 3810 - 50}},
    };
    // Each pass gets a fresh list, since placement rewrites the points it is given.
    for (const auto& c : cases) {
        ElementList list = path({line(1000, 2000, 1100, 2050)});
        // For loading, single-head English puts the 100 by 50 line's far corner at (4800, 4800),
        // and rotating-head Metric puts its left edge at 0 and its largest y at 3810.
        const ShiftResult shift = c.open ? placeForOpen(list) : placeAtMachineOrigin(list, c.machine, c.grid);
        EXPECT_TRUE(shift.applied) << c.name;
        EXPECT_EQ(asElement(list.front())->start(), c.start) << c.name;
        EXPECT_EQ(shift.firstStart, c.start) << c.name;
    }

    // Placement goes by the true extent of an arc, not by its points.
    ElementList arc = path({PatternElement::curve(ElementKind::Arc, {100, 100}, {120, 60}, {200, 100}, 0)});
    placeForOpen(arc);
    // The arc spans x 100 to 200 and y 50 to 100, so the shift is (-100, -50) and its start (100,
    // 100) lands on (0, 50).
    EXPECT_EQ(asElement(arc.front())->start(), (Point{0, 50})) << "the arc dips to y 50, below its points";

    ElementList empty;
    EXPECT_FALSE(placeForOpen(empty).applied);
}
