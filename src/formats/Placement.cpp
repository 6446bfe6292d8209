/*
 * Computes the vector that moves a pattern to a machine's origin, then either applies it at once
 * or only reports it. machineOriginShift derives the vector from the pattern's extents and the
 * single-head work area. placeAtMachineOrigin and placeForOpen move the list through shiftBy.
 * plannedPlacement describes the same move without touching the list, so applyPlacement can carry
 * it out after the file is written.
 */
#include "formats/Placement.h"

namespace korva {

Point machineOriginShift(const ElementList& elements, int machineType, GridSystem grid) {
    const Extents e = patternExtents(elements);
    // The single-head work area is used whatever machineType is passed; only rotating-head and
    // single-head read it.
    const WorkAreaSize area = workArea(MachineType::SingleHead, grid);
    double from[2] = {e.minX, e.minY};
    double to[2] = {0.0, 0.0};
    if (machineType == MachineType::RotatingHead) {
        from[1] = e.maxY;
        to[1] = area.height;
    } else if (machineType == MachineType::SingleHead) {
        from[0] = e.maxX;
        from[1] = e.maxY;
        to[0] = area.width;
        to[1] = area.height;
    }
    // Other machine types move the minimum corner to (0, 0): minX 10 and minY -5 give (-10, 5).
    // Each difference is truncated to an integer.
    return {truncToInt(to[0] - from[0]), truncToInt(to[1] - from[1])};
}

namespace {
ShiftResult shiftBy(ElementList& elements, Point vector) {
    const double X[3] = {0.0, 0.0, double(vector.x)};
    const double Y[3] = {0.0, 0.0, double(vector.y)};
    return shiftFollowing(elements, elements.begin(), X, Y);
}
} // namespace

ShiftResult plannedPlacement(const ElementList& elements, Point vector) {
    ShiftResult placement;
    placement.dx = vector.x;
    placement.dy = vector.y;
    // An empty list returns without setting applied, so applyPlacement then moves nothing.
    if (elements.empty()) return placement;
    placement.applied = true;
    if (const std::optional<Point> start = pathStart(elements)) {
        // With no live drawable element, firstStart stays unset even though applied is true.
        placement.firstStart = Point{saturatingAdd(start->x, vector.x), saturatingAdd(start->y, vector.y)};
    }
    return placement;
}

void applyPlacement(ElementList& elements, const ShiftResult& placement) {
    if (placement.applied) moveElements(elements, elements.begin(), placement.dx, placement.dy);
}

ShiftResult placeAtMachineOrigin(ElementList& elements, int machineType, GridSystem grid) {
    return shiftBy(elements, machineOriginShift(elements, machineType, grid));
}

ShiftResult placeForOpen(ElementList& elements) {
    return shiftBy(elements, machineOriginShift(elements, MachineType::MultiNeedle, GridSystem::English));
}

std::optional<Point> pathStart(const ElementList& elements) {
    for (const Entry& entry : elements) {
        if (const PatternElement* element = liveDrawable(entry)) return element->start();
    }
    return std::nullopt;
}

std::optional<Point> pathEnd(const ElementList& elements) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (const PatternElement* element = liveDrawable(*it)) return element->end();
    }
    return std::nullopt;
}

} // namespace korva
