#pragma once
// The two ends of the stitch path in view coordinates: where the next element starts and
// where the pattern began. The tools, the fills, the files and the paint all move them, so
// they live in one place, each with one way to change it.

#include "basics/Basics.h"

namespace korva {

class PathState {
  public:
    // The end of the path: the next element starts here. (-1, -1) until something set it.
    Point currentPoint() const { return current; }
    // False until an element or a file gave the path an end.
    bool currentPointSet() const { return currentKnown; }
    void setCurrentPoint(Point point) {
        current = point;
        currentKnown = true;
    }
    // A file without an end point leaves the path without one.
    void clearCurrentPoint() {
        current = {-1, -1};
        currentKnown = false;
    }

    // The first point of the pattern; (-1, -1) while there is none.
    Point startPoint() const { return start; }
    bool hasStartPoint() const { return start != Point{-1, -1}; }
    void setStartPoint(Point point) { start = point; }

  private:
    Point current{-1, -1};
    Point start{-1, -1};
    bool currentKnown = false;
};

} // namespace korva
