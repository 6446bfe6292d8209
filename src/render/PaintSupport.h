#pragma once
// Small pieces every painting shares: pens from element records and the red vertex disc.

#include "platform/DeviceContext.h"

#include <cstdint>

namespace korva {

inline constexpr Colour MarkerRed = 0x0000FF; // RGB(255, 0, 0)

// A pen from a record's style and width. Records come from files: a style the device does
// not know draws solid, a negative width as one pixel.
inline Pen penFromRecord(std::int32_t style, std::int32_t width, Colour colour) {
    const bool knownStyle = style >= static_cast<std::int32_t>(PenStyle::Solid) &&
                            style <= static_cast<std::int32_t>(PenStyle::Null);
    return {knownStyle ? static_cast<PenStyle>(style) : PenStyle::Solid, width < 0 ? 0 : width, colour};
}

// The red disc of a vertex at (x, y) in the raster mode given: not-xor while a rubber band or
// a drag may pass over it again, so that a second drawing takes it away. It leaves the
// device with a plain pen, the red brush and that raster mode.
void drawVertexMarker(DeviceContext& dc, std::int32_t x, std::int32_t y, int radius, RasterMode mode);

} // namespace korva
