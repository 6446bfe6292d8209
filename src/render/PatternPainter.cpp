/*
 * Draws each live line, arc and step of the list in order, then scans the list backwards for the
 * path's end. Every drawn element gets its pen, is mapped to view coordinates in double, cut to
 * the clip window and marked at its vertices.
 */
#include "render/PatternPainter.h"

#include "model/Geometry.h"
#include "render/ArcDrawing.h"
#include "render/Clipping.h"
#include "render/PaintSupport.h"

namespace korva {

namespace {

enum class Family { Line, Arc, Step, None };

// Sorts a kind by its layout; any other layout gives None, which the painter skips.
Family familyOf(ElementKind kind) {
    switch (layoutOf(kind)) {
    case ElementLayout::LineElement: return Family::Line;
    case ElementLayout::CurveElement: return Family::Arc;
    case ElementLayout::StepElement: return Family::Step;
    default: return Family::None;
    }
}

Colour familyColour(Family family, const ColourSettings& palette) {
    switch (family) {
    case Family::Arc: return palette.CrArc;
    case Family::Step: return palette.Crstep;
    default: return palette.Crline;
    }
}

// Converts through saturateToInt32 as the transform's toViewPoint does, so the saved ends match
// that mapping.
Point savedPoint(const ViewPoint& point) { return {saturateToInt32(point.x), saturateToInt32(point.y)}; }

// Exact comparison of mapped doubles with ints: a start at (120, 40) matches startPoint (120, 40),
// not (121, 40).
bool samePoint(const ViewPoint& point, Point other) { return point.x == other.x && point.y == other.y; }

} // namespace

PathEnds paintPattern(DeviceContext& dc, const PatternScene& scene) {
    PathEnds ends;
    if (scene.elements == nullptr) return ends;
    const ViewTransform& map = scene.transform;
    const ClipWindow& window = scene.clip;
    // Markers of points outside the window would only cost a device call each.
    auto marker = [&](const ViewPoint& at, bool undoAware) {
        if (!scene.markers) return;
        // Skips points more than 2 units outside the window, which already reaches 4 past the
        // client area.
        if (at.x < window.left - 2.0 || at.x > window.right + 2.0 || at.y < window.top - 2.0 ||
            at.y > window.bottom + 2.0)
            return;
        const RasterMode mode = undoAware ? scene.undoAwareMarkerMode : scene.markerMode;
        // A device from markerDevice keeps whatever raster mode the marker left on it.
        if (scene.markerDevice) {
            if (DeviceContext* device = scene.markerDevice()) drawVertexMarker(*device, truncToInt(at.x), truncToInt(at.y), 2, mode);
            return;
        }
        const RasterMode before = dc.rasterMode();
        drawVertexMarker(dc, truncToInt(at.x), truncToInt(at.y), 2, mode);
        dc.setRasterMode(before);
    };

    // Cleared on the first entry whatever it is, so the start is recorded only when that very
    // first entry is drawn.
    bool firstEntry = true;
    for (const Entry& entry : *scene.elements) {
        const bool first = firstEntry;
        firstEntry = false;
        const PatternElement* element = asElement(entry);
        if (element == nullptr) continue;
        const Family kindFamily = familyOf(element->kind);
        if (kindFamily == Family::None || !element->isLive()) continue;

        if (element->state == ElementState::Selected)
            dc.selectPen({kindFamily == Family::Step ? PenStyle::Dash : PenStyle::Solid, 1, MarkerRed});
        else
            dc.selectPen(penFromRecord(element->penStyle, element->penWidth, familyColour(kindFamily, scene.palette)));

        const ViewPoint start = map.toView(element->points[0]);
        if (kindFamily == Family::Arc) {
            const ViewPoint through = map.toView(element->points[1]);
            const ViewPoint end = map.toView(element->points[2]);
            const double xs[3] = {start.x, through.x, end.x};
            const double ys[3] = {start.y, through.y, end.y};
            // Markers follow an arc only when the call returns true.
            if (drawArcPolyline(dc, window, xs, ys, end.x, end.y)) {
                if (samePoint(start, scene.startPoint)) marker(start, false);
                marker(through, false);
                marker(end, false);
            }
        } else {
            const ViewPoint end = map.toView(element->points[1]);
            drawClippedSegment(dc, window, start.x, start.y, end.x, end.y);
            // Lines and steps mark in the undo-aware mode, arcs in the plain marker mode.
            if (samePoint(start, scene.startPoint)) marker(start, true);
            marker(end, true);
        }
        if (first) ends.start = savedPoint(start);
    }

    // The first entry from the back that liveDrawable accepts gives the path's end; if there is
    // none, the end stays empty.
    for (auto entry = scene.elements->rbegin(); entry != scene.elements->rend(); ++entry) {
        const PatternElement* element = liveDrawable(*entry);
        if (element == nullptr) continue;
        ends.end = savedPoint(map.toView(element->end()));
        break;
    }
    return ends;
}

} // namespace korva
