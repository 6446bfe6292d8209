#pragma once
// The grid switches of one view. The main grid step goes with the coordinate setting.

#include <cstdint>

namespace korva {

struct GridState {
    bool showGrid = true;
    bool snapToGrid = true;         // only in effect while the grid is shown
    std::int32_t gridPrecision = 7; // index of "1/1" ... "1/16": sub-divisions of an inch - 1
};

} // namespace korva
