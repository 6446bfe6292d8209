#pragma once
// The measuring grid of a view: main lines and sub-lines of the setting's grid across the
// visible band, and on a printed page a dotted line over every main line as well. It reads
// only what it is given and changes nothing but the device.

#include "platform/DeviceContext.h"
#include "platform/ViewHost.h"
#include "render/GridGeometry.h"
#include "render/ViewTransform.h"
#include "settings/ColourSettings.h"

#include <optional>

namespace korva {

struct GridPens {
    Pen sub{};
    Pen main{};
    Pen dotted{};
};

// The pens a paint makes from the colour settings: sub-lines and main lines solid and one
// pixel wide, the printed main lines dotted and zero wide in the main colour.
GridPens gridPensFor(const ColourSettings& palette);

struct GridScene {
    // The grid of the setting; nothing when the grid is hidden or the setting has none.
    std::optional<GridRow> row;
    ViewTransform transform; // the zoom, and the scroll position of the paint
    Size client;             // the client area of the paint, in pixels
    GridPens pens;
    // A printed page keeps the mapping its layout chose and gets the dotted main lines.
    bool printing = false;
};

// On the screen: one unit per pixel at the scroll position, copy mode. The device's map
// mode, window origin and raster mode are put back afterwards (the mapping not on a printed
// page); the pen is left on the last grid pen, the sub-line pen when nothing was drawn.
void paintGrid(DeviceContext& dc, const GridScene& scene);

} // namespace korva
