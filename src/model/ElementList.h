#pragma once
// The ordered list of a pattern's entries and the whole-list operations many parts call.

#include "model/EntryStore.h"
#include "model/Geometry.h"
#include "model/PatternElement.h"

#include <optional>

namespace korva {

// Box of a drawable element: its two points for lines and steps, the true arc extent for curves.
Box elementBounds(const PatternElement& element);

// Widens the incoming extremes by every live drawable element. An empty list sets all
// four to 0; a list without live drawable elements leaves them as they came.
void computeExtents(const ElementList& list, double& minX, double& maxX, double& minY, double& maxY);

struct Extents {
    double minX = 1000000.0;
    double maxX = -1000000.0;
    double minY = 1000000.0;
    double maxY = -1000000.0;
};
// computeExtents started from the usual 1,000,000 / -1,000,000.
Extents patternExtents(const ElementList& list);

struct ShiftResult {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    // False when there was no position to move from: the caller then leaves its current
    // point alone as well.
    bool applied = false;
    // Start point of the first element moved, in model units, if any was moved.
    std::optional<Point> firstStart;
};

// Moves every live drawable element from `position` to the tail by (X[2]-X[1], Y[2]-Y[1]),
// each truncated toward zero. `position == list.end()` moves nothing. The view applies
// the vector to its current point and takes its start point from `firstStart`.
ShiftResult shiftFollowing(ElementList& list, ElementList::iterator position, const double X[3],
                           const double Y[3]);
// Moves every live drawable element of the list by (dx, dy), saturating at the int32 range.
void moveElements(ElementList& list, ElementList::iterator position, std::int32_t dx, std::int32_t dy,
                  std::optional<Point>* firstStart = nullptr);

// True when any entry is of a drawable kind, whatever its state.
bool hasDrawableEntries(const ElementList& list);

// Frees every entry.
void purgeEntries(ElementList& list);

} // namespace korva
