#pragma once
// The snap rule on its own: a view point moves to the nearest corner of the grid cell that
// holds it. The view decides whether snapping is in effect and which steps apply.

#include "model/PatternElement.h"

namespace korva {

// Moves `point` to the nearest corner of its cell of a grid with the given view-space steps.
// The cell is found with floor, so points left of or above the origin snap as the others do.
// Its low corner is truncated, or for `roundedCorners` rounded to the nearest unit (halves
// away from zero); its high corner is the low corner plus one step, truncated. Of equally
// near corners the one furthest right, then furthest down, wins. A step that is not a
// positive finite number leaves the point where it is.
Point snapToCellCorner(Point point, double stepX, double stepY, bool roundedCorners);

} // namespace korva
