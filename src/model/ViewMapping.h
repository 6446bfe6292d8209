#pragma once
// Model units <-> view coordinates. A view coordinate is a model unit times the zoom factor of
// its axis; both directions round to the nearest integer with halves away from zero. The
// products are formed in double and saturate: 4-byte pattern files reach hundreds of millions
// of units and zoom goes up to 11, far past the int range.

#include "model/Geometry.h"
#include "model/PatternElement.h"

#include <cstdint>

namespace korva {

// The zoom of one view as a value: what the painting, the tools and the rulers map through.
struct ViewMapping {
    float zoomX = 1.0f;
    float zoomY = 1.0f;

    bool identity() const { return zoomX == 1.0f && zoomY == 1.0f; }

    Point toView(Point model) const;
    // Tool points are kept as doubles in view coordinates. At zoom 1 on both axes they are
    // taken as model units as they stand (truncated, like any double stored into a
    // coordinate); otherwise each axis is divided by its factor and rounded.
    Point toModel(double viewX, double viewY) const;
    Point toModel(Point view) const { return toModel(view.x, view.y); }
};

} // namespace korva
