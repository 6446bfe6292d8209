#include "render/GridGeometry.h"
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

} // namespace korva
