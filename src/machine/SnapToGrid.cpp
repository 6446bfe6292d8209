/*
 * Moves a view point to the nearest corner of the grid cell that holds it. cellEdges finds the
 * cell's two edges on one axis, and snapToCellCorner pairs the edges of both axes into four
 * corners and keeps the nearest.
 */
#include "machine/SnapToGrid.h"

#include "model/Geometry.h"
#include "model/ViewMapping.h"

#include <cmath>

namespace korva {

namespace {

struct CellEdges {
    std::int32_t low = 0;
    std::int32_t high = 0;
};

// Example: position 8 with step 2.5 gives cell floor(3.2) = 3 and low 7.5; the low edge is 7
// truncated, or 8 rounded, and the high edge is 9 or 10.
CellEdges cellEdges(std::int32_t position, double step, bool roundedCorners) {
    const double cell = std::floor(static_cast<double>(position) / step);
    const double low = cell * step;
    CellEdges edges;
    edges.low = roundedCorners ? roundHalfAwayFromZero(low) : truncToInt(low);
    edges.high = truncToInt(static_cast<double>(edges.low) + step);
    return edges;
}

bool usableStep(double step) { return step > 0.0 && std::isfinite(step); }

} // namespace

Point snapToCellCorner(Point point, double stepX, double stepY, bool roundedCorners) {
    // The point comes back unchanged.
    if (!usableStep(stepX) || !usableStep(stepY)) return point;
    const CellEdges x = cellEdges(point.x, stepX, roundedCorners);
    const CellEdges y = cellEdges(point.y, stepY, roundedCorners);
    // Later corners win ties: squared distances of whole numbers are exact in double for any
    // cell a window can show, so equal distances compare equal.
    const Point corners[4] = {{x.low, y.low}, {x.low, y.high}, {x.high, y.low}, {x.high, y.high}};
    Point best = point;
    double bestDistance = INFINITY;
    for (const Point& corner : corners) {
        const double dx = static_cast<double>(corner.x) - point.x;
        const double dy = static_cast<double>(corner.y) - point.y;
        const double distance = dx * dx + dy * dy;
        // Using <= rather than < lets an equally near later corner replace an earlier one: larger
        // x first, then larger y.
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = corner;
        }
    }
    return best;
}

} // namespace korva
