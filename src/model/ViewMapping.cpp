#include "model/ViewMapping.h"

#include "model/Geometry.h"

#include <cmath>

namespace korva {

Point ViewMapping::toView(Point model) const {
    return {roundHalfAwayFromZero(static_cast<double>(model.x) * static_cast<double>(zoomX)),
            roundHalfAwayFromZero(static_cast<double>(model.y) * static_cast<double>(zoomY))};
}

Point ViewMapping::toModel(double viewX, double viewY) const {
    if (identity()) return {truncToInt(viewX), truncToInt(viewY)};
    // A zero factor cannot come from the zoom commands; dividing by it would give infinity,
    // which saturates like any other out-of-range value.
    return {roundHalfAwayFromZero(viewX / static_cast<double>(zoomX)),
            roundHalfAwayFromZero(viewY / static_cast<double>(zoomY))};
}

} // namespace korva
