#include "model/Geometry.h"
#include "render/GridCommands.h"
#include "render/GridGeometry.h"
#include "view/CMyView.h"

namespace korva {

namespace {

// The device context as the grid found it, put back however the drawing ends. The pen has
// no way back through the interface; whoever draws next selects its own.
class DeviceStateGuard {
  public:
    DeviceStateGuard(DeviceContext& dc, bool restoreMapping)
        : dc_(dc), mapMode_(dc.mapMode()), origin_(dc.windowOrigin()), raster_(dc.rasterMode()),
          restoreMapping_(restoreMapping) {}
    ~DeviceStateGuard() {
        dc_.setRasterMode(raster_);
        if (restoreMapping_) {
            dc_.setMapMode(mapMode_);
            dc_.setWindowOrigin(origin_);
        }
    }
    DeviceStateGuard(const DeviceStateGuard&) = delete;
    DeviceStateGuard& operator=(const DeviceStateGuard&) = delete;

  private:
    DeviceContext& dc_;
    MapMode mapMode_;
    Point origin_;
    RasterMode raster_;
    bool restoreMapping_;
};

std::int32_t saturate(std::int64_t value) { return saturateToInt32(static_cast<double>(value)); }

} // namespace

void CMyView::drawGrid(DeviceContext& dc) {
    // A page being printed keeps the mapping its layout chose; the screen gets one unit per
    // pixel at the scroll position of this paint.
    const DeviceStateGuard guard(dc, !printingFlag);
    if (printingFlag) {
        dc.setMapMode(MapMode::HundredthsOfInch);
    } else {
        dc.setMapMode(MapMode::Text);
        dc.setWindowOrigin(scrollPosition);
    }
    dc.selectPen(gridPenSub);
    dc.setRasterMode(RasterMode::Copy);
    if (!showGrid) return;
    const std::optional<GridRow> row = gridRowFor(machineType, gridSystem(), gridPrecision, mainGridStep);
    if (!row) return;

    // One pixel beyond the client area on each side; a line exactly there is not drawn, and
    // every line spans the whole band, whatever the work area.
    const GridBand bandX{static_cast<std::int64_t>(scrollPosition.x) - 1,
                         static_cast<std::int64_t>(scrollPosition.x) + clientRect.width() + 1};
    const GridBand bandY{static_cast<std::int64_t>(scrollPosition.y) - 1,
                         static_cast<std::int64_t>(scrollPosition.y) + clientRect.height() + 1};
    const double zx = zoomX;
    const double zy = zoomY;

    const auto vertical = [&](GridLineKind kind, const Pen& pen) {
        const std::vector<std::int32_t> lines = visibleGridLines(*row, kind, row->extentX, zx, bandX);
        if (lines.empty()) return;
        dc.selectPen(pen);
        for (const std::int32_t x : lines) {
            dc.moveTo(x, saturate(bandY.min));
            dc.lineTo(x, saturate(bandY.max));
        }
    };
    const auto horizontal = [&](GridLineKind kind, const Pen& pen) {
        const std::vector<std::int32_t> lines = visibleGridLines(*row, kind, row->extentY, zy, bandY);
        if (lines.empty()) return;
        dc.selectPen(pen);
        for (const std::int32_t y : lines) {
            dc.moveTo(saturate(bandX.min), y);
            dc.lineTo(saturate(bandX.max), y);
        }
    };
    // The printed page marks every main line again with a dotted line, offset into the
    // page's own coordinates (y grows upwards there).
    const std::int64_t mainX = mainLineCount(*row, row->extentX);
    const std::int64_t mainY = mainLineCount(*row, row->extentY);
    const auto dottedVertical = [&] {
        dc.selectPen(gridPenDotted);
        const std::int32_t bottom = truncToInt(-static_cast<double>(row->extentY) * zy);
        for (std::int64_t k = 0; k < mainX; ++k) {
            const std::int32_t x = truncToInt(static_cast<double>(k) * row->mainStep * zx + 30.0);
            dc.moveTo(x, -30);
            dc.lineTo(x, bottom);
        }
    };
    const auto dottedHorizontal = [&] {
        dc.selectPen(gridPenDotted);
        const std::int32_t right = truncToInt(static_cast<double>(row->extentX) * zx);
        for (std::int64_t k = 0; k < mainY; ++k) {
            const std::int32_t y = truncToInt(-static_cast<double>(k) * row->mainStep * zy - 30.0);
            dc.moveTo(30, y);
            dc.lineTo(right, y);
        }
    };

    if (row->multiNeedle) {
        vertical(GridLineKind::Main, gridPenMain);
        vertical(GridLineKind::Sub, gridPenSub);
        if (printingFlag) dottedVertical();
        horizontal(GridLineKind::Main, gridPenMain);
        horizontal(GridLineKind::Sub, gridPenSub);
        if (printingFlag) dottedHorizontal();
    } else {
        // Sub-lines first, so that the main lines lie over them.
        vertical(GridLineKind::Sub, gridPenSub);
        vertical(GridLineKind::Main, gridPenMain);
        horizontal(GridLineKind::Sub, gridPenSub);
        horizontal(GridLineKind::Main, gridPenMain);
    }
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
