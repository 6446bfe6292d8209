#pragma once
// The chain of clicks the pointer modes share: the points clicked so far for the element or
// the operation under way, the end of the rubber band on the window, the last raw click. A
// drawing tool, Modify's re-route and the transforms all go on from it, so it is one value
// they share (the tools feature keeps it; the others reach it through the chain role).

#include "basics/Basics.h"

#include <array>
#include <cstdint>

namespace korva {

struct ClickChain {
    std::int32_t clickCount = 0;
    // The tool points P0, P1, P2 in view coordinates.
    std::array<double, 3> clickX{};
    std::array<double, 3> clickY{};
    Point mousePoint{}; // the last mouse position, snapped
    Point bandPoint{};  // the end of the rubber band now on the screen
    Point clickPoint{}; // the last raw click
    // The paint count the mouse-move handler last saw: when the window's count has moved on
    // since, a paint has wiped the rubber band and there is nothing on the window to erase.
    std::int64_t bandPaintCounter = 0;
};

} // namespace korva
