/*
 * Selects the raster mode, a default pen and the red brush, then draws the disc as an ellipse
 * radius pixels around (x, y).
 */
#include "render/PaintSupport.h"

#include "model/Geometry.h"

namespace korva {

void drawVertexMarker(DeviceContext& dc, std::int32_t x, std::int32_t y, int radius, RasterMode mode) {
    dc.setRasterMode(mode);
    dc.selectPen(Pen{});
    dc.selectBrush({false, MarkerRed});
    dc.ellipse({saturatingAdd(x, -radius), saturatingAdd(y, -radius), saturatingAdd(x, radius),
                saturatingAdd(y, radius)});
}

} // namespace korva
