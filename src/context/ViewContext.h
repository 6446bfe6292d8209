#pragma once
// What a feature of a pattern window sees of the rest of it: the document, the window system,
// the view transform, the shared ends of the path, what the last paint left on the window,
// and the few requests that another feature answers. Features hold their own state and
// reach everything else through this interface only; the pattern window (CMyView) implements
// it and routes each request to the feature that owns the answer. It never hands out the
// window itself or another feature.

#include "context/PathState.h"
#include "context/ViewCodes.h"
#include "model/CMyDoc.h"
#include "model/ViewMapping.h"
#include "platform/ViewHost.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace korva {

class ViewContext {
  public:
    virtual ~ViewContext() = default;

    // --- What every feature reads ---------------------------------------------------------
    virtual CMyDoc& document() = 0;
    virtual const CMyDoc& document() const = 0;
    virtual ViewHost& host() = 0;
    virtual MachineFamily machineFamily() const = 0;
    // The zoom in force, as a model <-> view mapping.
    virtual ViewMapping mapping() const = 0;
    virtual PathState& path() = 0;

    // --- What the last paint left on the window ---------------------------------------------
    // Counts this window's paints: a rubber band drawn before the count moved is gone.
    virtual std::int64_t paintCount() const = 0;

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

    // --- Requests another feature answers --------------------------------------------------
    // Rulers: tell them what changed, at the scroll position now in force.
    virtual void notifyRulers(RulerKind kind, Point mouse = {}) = 0;
    // Grid: a view point moved to the grid when snapping is in effect; whether the grid shows.
    virtual void snapPoint(Point& point) const = 0;
    virtual bool gridShown() const = 0;
    virtual void showGrid(bool shown) = 0;
    // Points move to a grid at all: the grid shows and snapping is on.
    virtual bool snapping() const = 0;
    // Zoom: the scrollable size now in force, in view units.
    virtual Size totalScrollSize() const = 0;
    // Tools: the mode in force; the pending points follow a zoom change; the tool ends as the
    // right button ends it, keeping the chain; a new pattern starts the tools afresh; the
    // next element's chain starts at a view point.
    virtual ToolMode toolMode() const = 0;
    // An operation in progress puts the tools into its mode (Undo and Redo while they run).
    virtual void enterToolMode(ToolMode mode) = 0;
    virtual int clickCount() const = 0;
    virtual void zoomChanged(float oldZoomX, float oldZoomY) = 0;
    virtual void endToolKeepingChain() = 0;
    // Escape: an edit tool goes, the tool ends keeping the chain, an armed zoom is taken back.
    virtual void escapeTools() = 0;
    virtual void selectTool() = 0;
    virtual void resetTools() = 0;
    virtual void restartChainAt(Point view) = 0;
    // A typed point as a click of the current tool (never of an armed zoom), in view
    // coordinates; snapped as a mouse click is.
    virtual void clickTypedPoint(Point view) = 0;
    // Selection: whether something is selected (what Copy, Cut and Delete act on), and
    // deselecting everything, as an operation that consumed the selection does after it.
    virtual bool selectionActive() const = 0;
    virtual void clearSelection() = 0;
    // A click of the Select tool at a raw view point; Escape's clearing of the Ctrl picks.
    virtual void pickAt(Point click) = 0;
    virtual void clearPicks() = 0;
    // Keyboard: Shift and Ctrl as the key messages left them (picking reads them).
    virtual KeyFlags heldModifiers() const = 0;
    // Background image: whether one is shown behind the pattern.
    virtual bool backgroundImageShown() const = 0;
    // The pen of the tool in force, as an element drawn with it now would take it.
    virtual Pen currentToolPen() = 0;
    // Machine and grid: the setting a file brought in, shown on the shared bar and installed;
    // the window shows the new pattern at zoom 1, with the status texts of the new setting.
    virtual void takeFileSettings() = 0;
    // The coordinate pane written anew for the mouse where it last was, after the setting or
    // the scroll position it was measured in changed.
    virtual void refreshCoordinatePane() = 0;
    // The machine and grid questions before a file is opened: the settings to read it in,
    // nothing when the user cancelled. The document's own stay until the read succeeds.
    virtual std::optional<PatternSettings> askPatternParameters() = 0;
    // The background image back to its start position.
    virtual void moveImageToStart() = 0;
    // Paint: the quilting preview shows instead of the pattern.
    virtual bool previewShown() const = 0;

    // Modify: it is on (the mouse edits vertices instead of drawing); a vertex drag or a
    // re-route waits for its next click; while a re-route runs, the id of the element that
    // what the tools commit goes in front of.
    virtual bool modifyActive() const = 0;
    virtual bool modifyPending() const = 0;
    virtual std::optional<std::int32_t> rerouteBefore() const = 0;
    // Tools, for Modify: a click as the drawing tools take it (snapped); the next element
    // starting at a view point, or exactly at a model point, with one click less; the tool's
    // rubber band to a point already on the grid; a Line from P0 to a model point, the Line
    // tool staying.
    virtual void toolClickAt(Point view) = 0;
    virtual void continueChainFrom(Point view) = 0;
    virtual void continueChainFromModel(Point model) = 0;
    virtual void drawToolBand(Point position) = 0;
    virtual void commitLineToModel(Point model) = 0;
    // Tools, for Modify's vertex drag: the buffers filled from the grabbed elements, the
    // grabbed vertices moved to a view point in the not-xor preview, the buffers freed.
    virtual void fillDragBuffers() = 0;
    virtual void dragGrabbedPoints(Point to) = 0;
    virtual void releaseDragBuffers() = 0;
};

} // namespace korva
