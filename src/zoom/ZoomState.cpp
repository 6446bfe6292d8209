/*
 * Pure helpers that the zoom feature calls when it checks limits and sizes the scrollable area.
 * None keeps state, so any of them may be called in any order.
 */
#include "zoom/ZoomState.h"

#include <algorithm>
#include <cmath>

namespace korva {

float zoomInLimit(int machineType, GridSystem grid) {
    if (isMultiNeedle(machineType)) return 11.0f;
    return grid == GridSystem::Metric ? 6.0f : 5.0f;
}

bool isZoomed(float factor) { return std::fabs(static_cast<double>(factor) - 1.0) >= 1e-6; }

std::int32_t scaledScrollLength(std::int32_t length, double factor, std::int32_t cap) {
    const double scaled = std::trunc(static_cast<double>(length) * factor);
    // A NaN product gives 0; an infinite product is clamped to the cap, or to 0 when negative.
    if (std::isnan(scaled)) return 0;
    return static_cast<std::int32_t>(std::clamp(scaled, 0.0, static_cast<double>(cap)));
}

Rect ZoomRectangle::frame() const {
    return {std::min(start.x, moving.x), std::min(start.y, moving.y), std::max(start.x, moving.x),
            std::max(start.y, moving.y)};
}

} // namespace korva
