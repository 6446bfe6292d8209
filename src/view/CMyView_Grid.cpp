#include "render/GridGeometry.h"
#include "view/GridCommands.h"
#include "view/CMyView.h"
#include "view/SnapToGrid.h"

namespace korva {

// Points go to the intersections of the sub-grid that is drawn, with the steps of the view
// in front of the user; the grid precision therefore only counts for the inch grid of the
// multi-needle machine, the only grid whose sub-lines it changes.
void CMyView::snapPoint(Point& point) const {
    if (!showGrid || !snapToGrid) return;
    const std::optional<GridRow> row = gridRowFor(machineType, gridSystem(), gridPrecision, mainGridStep);
    if (!row) return;
    point = snapToCellCorner(point, row->subStep * static_cast<double>(zoomX),
                             row->subStep * static_cast<double>(zoomY), row->roundedCorners);
}

bool CMyView::onGridCommand(int id) {
    if (id == GridCommand::ShowGrid) {
        showGrid = !showGrid;
        host.invalidate(true);
        return true;
    }
    if (id == GridCommand::SnapToGrid) {
        // Snapping follows the grid: while the grid is hidden the command is disabled, and a
        // stray request then changes nothing. The window shows no snapping, so no repaint.
        if (showGrid) snapToGrid = !snapToGrid;
        return true;
    }
    return false;
}

std::optional<ViewCommandState> CMyView::gridCommandState(int id) const {
    if (id == GridCommand::ShowGrid) return ViewCommandState{true, showGrid};
    // Disabled, the button still shows the setting that comes back with the grid.
    if (id == GridCommand::SnapToGrid) return ViewCommandState{showGrid, snapToGrid};
    return std::nullopt;
}

} // namespace korva
