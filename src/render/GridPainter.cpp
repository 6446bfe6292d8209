#include "render/GridPainter.h"

#include "model/Geometry.h"

#include <vector>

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

GridPens gridPensFor(const ColourSettings& palette) {
    return {{PenStyle::Solid, 1, palette.GridSub}, {PenStyle::Solid, 1, palette.GridMain},
            {PenStyle::Dot, 0, palette.GridMain}};
}

void paintGrid(DeviceContext& dc, const GridScene& scene) {
    // A page being printed keeps the mapping its layout chose; the screen gets one unit per
    // pixel at the scroll position of this paint.
    const bool printingFlag = scene.printing;
    const Point scrollPosition = scene.transform.scroll;
    const DeviceStateGuard guard(dc, !printingFlag);
    if (printingFlag) {
        dc.setMapMode(MapMode::HundredthsOfInch);
    } else {
        dc.setMapMode(MapMode::Text);
        dc.setWindowOrigin(scrollPosition);
    }
    dc.selectPen(scene.pens.sub);
    dc.setRasterMode(RasterMode::Copy);
    const std::optional<GridRow>& row = scene.row;
    if (!row) return;

    // One pixel beyond the client area on each side; a line exactly there is not drawn, and
    // every line spans the whole band, whatever the work area.
    const GridBand bandX{static_cast<std::int64_t>(scrollPosition.x) - 1,
                         static_cast<std::int64_t>(scrollPosition.x) + scene.client.width + 1};
    const GridBand bandY{static_cast<std::int64_t>(scrollPosition.y) - 1,
                         static_cast<std::int64_t>(scrollPosition.y) + scene.client.height + 1};
    const double zx = scene.transform.zoomX;
    const double zy = scene.transform.zoomY;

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
        dc.selectPen(scene.pens.dotted);
        const std::int32_t bottom = truncToInt(-static_cast<double>(row->extentY) * zy);
        for (std::int64_t k = 0; k < mainX; ++k) {
            const std::int32_t x = truncToInt(static_cast<double>(k) * row->mainStep * zx + 30.0);
            dc.moveTo(x, -30);
            dc.lineTo(x, bottom);
        }
    };
    const auto dottedHorizontal = [&] {
        dc.selectPen(scene.pens.dotted);
        const std::int32_t right = truncToInt(static_cast<double>(row->extentX) * zx);
        for (std::int64_t k = 0; k < mainY; ++k) {
            const std::int32_t y = truncToInt(-static_cast<double>(k) * row->mainStep * zy - 30.0);
            dc.moveTo(30, y);
            dc.lineTo(right, y);
        }
    };

    if (row->multiNeedle) {
        vertical(GridLineKind::Main, scene.pens.main);
        vertical(GridLineKind::Sub, scene.pens.sub);
        if (printingFlag) dottedVertical();
        horizontal(GridLineKind::Main, scene.pens.main);
        horizontal(GridLineKind::Sub, scene.pens.sub);
        if (printingFlag) dottedHorizontal();
    } else {
        // Sub-lines first, so that the main lines lie over them.
        vertical(GridLineKind::Sub, scene.pens.sub);
        vertical(GridLineKind::Main, scene.pens.main);
        horizontal(GridLineKind::Sub, scene.pens.sub);
        horizontal(GridLineKind::Main, scene.pens.main);
    }
}

} // namespace korva
