#pragma once
// What the view keeps about the stitch path besides the document: the id counter, the two
// ends of the path and the cached extents. The points are view coordinates, refreshed from
// the elements at every paint.

#include "model/PatternElement.h"

#include <cstdint>

namespace korva {

struct PathState {
    std::int32_t elementCounter = 0;
    Point currentPoint{-1, -1}; // the end of the path: the next element starts here
    Point startPoint{-1, -1};   // the first point of the pattern; (-1, -1) while there is none
    bool currentPointSet = false;
    double extentMinX = 1000000.0;
    double extentMinY = 1000000.0;
    double extentMaxX = -1000000.0;
    double extentMaxY = -1000000.0;
};

} // namespace korva
