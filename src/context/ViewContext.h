#pragma once
// What every feature of a pattern window sees of the rest of it: the document, the window
// system, the view transform, the shared ends of the path, what the last paint left on the
// window, drawing between paints, the rulers and the events. What only some features need
// is a role (Roles.h) handed to those features; what many must hear is a ViewEvent. The
// pattern window (CMyView) implements it; it never hands out the window or another feature.

#include "context/PathState.h"
#include "context/ViewCodes.h"
#include "context/ViewEvents.h"
#include "model/CMyDoc.h"
#include "model/ViewMapping.h"
#include "platform/ViewHost.h"

#include <cstdint>
#include <vector>

namespace korva {

class ViewContext {
  public:
    virtual ~ViewContext() = default;

    // --- What every feature reads ---------------------------------------------------------
    virtual CMyDoc& document() = 0;
    virtual const CMyDoc& document() const = 0;
    virtual ViewHost& host() = 0;
    // The zoom in force, as a model <-> view mapping.
    virtual ViewMapping mapping() const = 0;
    virtual PathState& path() = 0;

    // --- What the last paint left on the window ---------------------------------------------
    // Counts this window's paints: a rubber band drawn before the count moved is gone.
    virtual std::int64_t paintCount() const = 0;
    // The quilting preview shows instead of the pattern.
    virtual bool previewShown() const = 0;

    // --- Drawing on the window between paints, clipped to what the last paint showed -------
    // Segments in view coordinates with `pen` in `mode`, on one window device context.
    struct Segment {
        Point from;
        Point to;
    };
    virtual void drawSegments(const std::vector<Segment>& segments, const Pen& pen, RasterMode mode) = 0;
    // The arc through three view points ending exactly on `end`, with its vertex markers when
    // asked, in not-xor with the tool pen (the arc tools' preview and the drawn arc).
    virtual void drawArcPreview(const double x[3], const double y[3], Point end, bool withMarkers) = 0;
    // The red vertex disc; `undoAware` discs are drawn in not-xor while an Undo runs.
    virtual void drawVertexMarker(Point at, int radius, bool undoAware) = 0;
    // One element as a paint draws it (its pen, its markers), in `mode`: not-xor over the
    // painted element takes it off the window, copy puts it back.
    virtual void drawElement(const PatternElement& element, RasterMode mode) = 0;

    // --- Telling the rest -------------------------------------------------------------------
    // The rulers follow what changed, at the scroll position now in force.
    virtual void notifyRulers(RulerKind kind, Point mouse = {}) = 0;
    // Every feature that subscribed hears the event.
    virtual void announce(const ViewEvent& event) = 0;
};

} // namespace korva
