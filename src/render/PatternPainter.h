#pragma once
// The pattern of a view: every live line, arc and step in its family colour (selection in
// red), cut to the clip window, with red discs on the vertices. A function of what it is
// given; what the window keeps from a paint (the ends of the path) comes back as the result.

#include "model/ElementList.h"
#include "platform/DeviceContext.h"
#include "render/ViewTransform.h"
#include "settings/ColourSettings.h"

#include <functional>
#include <optional>

namespace korva {

struct PatternScene {
    const ElementList* elements = nullptr; // nothing: an empty pattern
    ViewTransform transform;
    ClipWindow clip;
    ColourSettings palette;
    // The start of the path as known before this paint, in view coordinates: the first
    // element's start gets a marker only where it lies there. (-1, -1) while there is none.
    Point startPoint{-1, -1};
    // Markers of lines and steps, which an undo in progress draws over again, and markers
    // of arcs.
    RasterMode undoAwareMarkerMode = RasterMode::Copy;
    RasterMode markerMode = RasterMode::Copy;
    bool markers = true;
    // Where the markers go. Empty: onto the paint's own device, whose raster mode each marker
    // then puts back. Otherwise asked at every marker (a window opens its device context at
    // the first); a marker is skipped when it answers nothing.
    std::function<DeviceContext*()> markerDevice;
};

// The ends of the path as this paint mapped them, in view coordinates (saturated).
struct PathEnds {
    // The first entry's start, when the first entry is a live line, arc or step.
    std::optional<Point> start;
    // The end of the last live line, arc or step; nothing when there is none.
    std::optional<Point> end;
};

PathEnds paintPattern(DeviceContext& dc, const PatternScene& scene);

} // namespace korva
