#pragma once
// The paint of a whole view, as a pattern window shows it and korva-cli render saves it:
// the credit screen when asked for, then the grid, then the pattern (or, while the quilting
// preview is on, what the preview shows). It draws on the device it is given and changes
// nothing else; what the window keeps from a paint comes back in the result.

#include "model/ElementList.h"
#include "platform/DeviceContext.h"
#include "platform/ViewHost.h"
#include "render/GridGeometry.h"
#include "render/PatternPainter.h"
#include "render/ViewTransform.h"
#include "settings/ColourSettings.h"

#include <functional>
#include <optional>

namespace korva {

struct ViewScene {
    const ElementList* elements = nullptr;
    ViewTransform transform; // zoom, and the scroll position that is the device's window origin
    Size client;             // the client area in pixels; the clip window follows from it
    ColourSettings palette;  // element families and grid pens
    // The grid of the setting; nothing when the grid is hidden or the setting has none.
    std::optional<GridRow> grid;
    // The path's start known before the paint, and where and how the markers go (see
    // PatternScene).
    Point startPoint{-1, -1};
    RasterMode undoAwareMarkerMode = RasterMode::Copy;
    RasterMode markerMode = RasterMode::Copy;
    bool markers = true;
    std::function<DeviceContext*()> markerDevice;
    bool creditScreen = false; // the access code was typed: the credit screen comes first
    // A page being printed: its layout draws the page; here only the measurements are taken.
    bool printing = false;
    bool previewMode = false; // the quilting preview instead of the pattern
};

struct ViewPaintResult {
    Extents extents;                   // of the live elements, model units
    double devicePixelsPer001mm = 0.0; // of the device (one without a size counts as 96 dpi)
    PathEnds path;                     // the ends of the path as drawn; nothing when not drawn
};

ViewPaintResult paintView(DeviceContext& dc, const ViewScene& scene);

// The pattern part of a view scene, for a caller that draws the pattern alone.
PatternScene patternSceneOf(const ViewScene& scene);

// Device pixels per 0.01 mm; a device that reports no physical size is taken as a 96-dpi screen.
double devicePixelsPer001mm(const DeviceContext& dc);

} // namespace korva
