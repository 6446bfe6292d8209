#pragma once
// Where a loaded or saved pattern is put in the work area.

#include "model/ElementList.h"
#include "model/Geometry.h"
#include "model/MachineSettings.h"

namespace korva {

// The vector that puts the pattern at the machine's origin: multi-needle, its minimum
// corner at (0, 0); rotating-head, min x at 0 and max y at the work-area height;
// single-head, its maximum corner at the far corner of the work area.
Point machineOriginShift(const ElementList& elements, int machineType, GridSystem grid);

// What moving the pattern by `vector` from its head would report, without moving it: the
// placement a writer wrote the file with.
ShiftResult plannedPlacement(const ElementList& elements, Point vector);

// Moves the pattern by a placement a writer returned, after its file was written.
void applyPlacement(ElementList& elements, const ShiftResult& placement);

// Where a point of the pattern goes with it: the path's ends follow a placement this way.
inline Point shifted(Point model, const ShiftResult& shift) {
    if (!shift.applied) return model;
    return {saturatingAdd(model.x, shift.dx), saturatingAdd(model.y, shift.dy)};
}

// The framework load's placement.
ShiftResult placeAtMachineOrigin(ElementList& elements, int machineType, GridSystem grid);

// The Open command's placement: the minimum corner to (0, 0) whatever the machine type.
ShiftResult placeForOpen(ElementList& elements);

// The start of the first live drawable element, if any.
std::optional<Point> pathStart(const ElementList& elements);
// The end of the last live drawable element, if any.
std::optional<Point> pathEnd(const ElementList& elements);

} // namespace korva
