#pragma once
// The zoom of a pattern window: the zoom commands, the rectangle zoom and the view drag that
// take the mouse while armed, Show all, and the scrollable sizes they install. It owns
// ZoomState; every other feature reads the factors through the window's mapping.

#include "context/Roles.h"
#include "context/ViewContext.h"
#include "resources/CommandId.h"
#include "zoom/ZoomDragMode.h"
#include "zoom/ZoomState.h"

#include <optional>

namespace korva {

class ZoomFeature final : public ScrollRole {
  public:
    ZoomFeature(ViewContext& context, ModeRole& modeRole, GridRole& gridRole)
        : ctx(context), modes(modeRole), grid(gridRole) {}
    ZoomFeature(const ZoomFeature&) = delete;
    ZoomFeature& operator=(const ZoomFeature&) = delete;

    const ZoomState& state() const { return zoom; }
    ViewMapping mapping() const { return {zoom.zoomX, zoom.zoomY}; }

    bool onCommand(CommandId id);
    std::optional<ViewCommandState> commandState(CommandId id) const;

    // New factors, with the pending tool points carried over to them (free zoom, and a
    // window that is told its zoom from outside, as korva-cli render does).
    void setZoom(float newZoomX, float newZoomY);

    // --- The mouse while a rectangle zoom or a view drag is armed --------------------------
    // The left button goes here instead of to the drawing tool, and so do the moves and the
    // release: the button starts the rectangle at the click or takes hold of the view; moves
    // with the button held stretch the rectangle; the release zooms to the rectangle or
    // scrolls the view by the drag. Without an armed mode or a held button they do nothing.
    bool armed() const { return zoom.viewDragMode != DragMode::None; }
    void buttonDown(Point view);
    void mouseMove(Point view);
    void buttonUp(Point view);
    // Takes back an armed rectangle zoom or view drag (the right button, the command again):
    // the tool under it has the pointer again.
    void disarm();
    // What leaving the armed mode by any route does: a rectangle still on the window is
    // erased, the capture and cursor given back, nothing armed.
    void takeBack();
    ZoomDragMode& dragMode() { return drag; }

    // Another pattern in the window: it starts at zoom 1 with Show all off (and the grid Show
    // all hid shown again), whatever the last one was left at. The scrollable size is the
    // caller's, as the new pattern's setting has it.
    void startNewPattern();

    // The scrollable size for the zoom in force (the zoomed size the zoom commands set, or
    // the work area with its margin at zoom 1), then the rulers told and a full repaint.
    void refreshScrollSizes();
    // The scrollable size now in force, in view units.
    Size totalScrollSize() const override;

  private:
    void zoomIn();
    void zoomOut();
    void freeZoom();
    void originalSize();
    void toggleShowAll();
    void finishRectangleZoom(Point end);
    void drawZoomFrame();
    // Show all's move of the whole pattern, recorded as a Move.
    void movePatternForShowAll(Point from, Point to);
    void installZoomScrollSize(Size size);
    int machineType() const { return ctx.document().settings().machineType; }
    GridSystem gridSystem() const { return ctx.document().settings().grid; }

    // Armed: the drag mode has the pointer.
    void arm(DragMode mode);

    ViewContext& ctx;
    ModeRole& modes;
    GridRole& grid;
    ZoomState zoom;
    ZoomDragMode drag{*this};
};

} // namespace korva
