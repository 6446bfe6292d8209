#pragma once
// Small pieces the painting files share: pens from element records and the raster mode of
// the vertex markers.

#include "platform/DeviceContext.h"

#include <cstdint>

namespace korva {

class CMyView;

inline constexpr Colour MarkerRed = 0x0000FF; // RGB(255, 0, 0)

// A pen from a record's style and width. Records come from files: a style the device does
// not know draws solid, a negative width as one pixel.
inline Pen penFromRecord(std::int32_t style, std::int32_t width, Colour colour) {
    const bool knownStyle = style >= static_cast<std::int32_t>(PenStyle::Solid) &&
                            style <= static_cast<std::int32_t>(PenStyle::Null);
    return {knownStyle ? static_cast<PenStyle>(style) : PenStyle::Solid, width < 0 ? 0 : width, colour};
}

// Markers are drawn in not-xor while a rubber band or a drag may pass over them again, so
// that the second drawing takes them away; otherwise in copy mode.
RasterMode markerRasterMode(const CMyView& view, bool undoAware);

} // namespace korva
