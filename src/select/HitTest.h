#pragma once
// Whether a click picks an element: the tests of the Select tool, in view coordinates, with
// the element's model points multiplied by the zoom factors. Straight elements are hit within
// 2 view units of the segment between its ends; curves within 5 of their circle, on the side
// of the chord their through point is on. Everything is computed in double, so no pattern
// coordinate or zoom can overflow.

#include "model/PatternElement.h"
#include "model/ViewMapping.h"

namespace korva {

struct ViewPoint {
    double x = 0.0;
    double y = 0.0;
};

// Perpendicular distance from `click` to the line a-b below 2, and the click's projection
// between a and b (both inclusive). A segment without length is never hit.
bool segmentHit(ViewPoint a, ViewPoint b, ViewPoint click);

// A three-point curve start, through, end. Collinear points (coincident ones included) are
// taken as the straight stretch from start to end, with the same tolerance 2.
bool curveHit(const ViewPoint points[3], ViewPoint click);

// The test the element's kind calls for; false for kinds that cannot be picked.
bool elementHit(const PatternElement& element, const ViewMapping& mapping, Point click);

} // namespace korva
