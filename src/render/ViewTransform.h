#pragma once
// The one view transform of a paint: model units to view coordinates by the zoom of each
// axis, and the scroll position that puts a view coordinate on the device (the window origin
// of the paint), with the clip window that bounds what reaches the device. Zoomed far in,
// model points map billions of pixels away (4-byte patterns reach hundreds of millions of
// units and the zoom goes to 11), so the mapping runs in double and only points inside the
// clip window are ever turned into device integers.

#include "model/Geometry.h"
#include "platform/ViewHost.h"

#include <cstdint>

namespace korva {

// A point in view coordinates that need not fit an int.
struct ViewPoint {
    double x = 0.0;
    double y = 0.0;
};

// The visible part of the view as doubles, bounds included: the client area at the scroll
// position, grown by 4 pixels on every side.
struct ClipWindow {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    bool contains(double x, double y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct ViewTransform {
    float zoomX = 1.0f;
    float zoomY = 1.0f;
    Point scroll{}; // the view coordinate at the client's top-left pixel

    // Model to view: each axis times its factor, rounded with halves away from zero, not
    // saturated (the result is a whole number, possibly far outside the int range).
    ViewPoint toView(Point model) const {
        return {roundHalfAway(static_cast<double>(model.x) * static_cast<double>(zoomX)),
                roundHalfAway(static_cast<double>(model.y) * static_cast<double>(zoomY))};
    }
    // The same, saturated to coordinates: what the window keeps as the path's ends.
    Point toViewPoint(Point model) const {
        const ViewPoint v = toView(model);
        return {saturateToInt32(v.x), saturateToInt32(v.y)};
    }
    // The clip window of a client area of this size at the scroll position.
    ClipWindow clipWindow(Size client) const {
        const double x = scroll.x;
        const double y = scroll.y;
        return {x - 4.0, y - 4.0, x + client.width + 4.0, y + client.height + 4.0};
    }
};

} // namespace korva
