#include "render/GridGeometry.h"

#include "model/Geometry.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

// The multi-needle grid runs this far past the work area so that its last lines show.
constexpr std::int32_t MultiNeedleOverhang = 32;
constexpr std::int32_t GridPrecisionLast = 15; // "1/16"

// The index of the last main line (-1: none).
std::int64_t lastMainIndex(const GridRow& row, std::int32_t extent) {
    if (row.multiNeedle) return extent >= 1 ? (static_cast<std::int64_t>(extent) - 1) / row.mainStep : -1;
    return extent >= 0 ? static_cast<std::int64_t>(extent) / row.mainStep : -1;
}

// The index of the last main cell that carries sub-lines: its main line lies before the
// extent in both grids (the single-needle grids end with a main line of their own).
std::int64_t lastSubCell(const GridRow& row, std::int32_t extent) {
    return extent >= 1 ? (static_cast<std::int64_t>(extent) - 1) / row.mainStep : -1;
}

// A double index range clamped into [0, last] before it becomes an integer, so that a zoom
// near zero or a band far away cannot make it overflow.
std::int64_t clampIndex(double index, std::int64_t last) {
    if (std::isnan(index) || index <= 0.0) return 0;
    if (index >= static_cast<double>(last)) return last;
    return static_cast<std::int64_t>(index);
}

} // namespace

std::optional<GridRow> gridRowFor(int machineType, GridSystem grid, std::int32_t gridPrecision,
                                  std::int32_t mainGridStep) {
    if (mainGridStep < 1) return std::nullopt;
    GridRow row;
    row.mainStep = mainGridStep;
    const WorkAreaSize area = workArea(machineType, grid);
    if (machineType == MachineType::MultiNeedle) {
        row.multiNeedle = true;
        row.extentX = area.width + MultiNeedleOverhang;
        row.extentY = area.height + MultiNeedleOverhang;
        if (grid == GridSystem::English) {
            // The combo picks how many parts an inch (64 units) falls into: "1/1" ... "1/16".
            const std::int32_t parts = std::clamp(gridPrecision, 0, GridPrecisionLast) + 1;
            row.subdivisions = parts;
            row.subStep = 64.0 / parts;
            row.roundedCorners = true;
        } else {
            row.subdivisions = 10;
            row.subStep = 10.0; // 2.5 mm
        }
        return row;
    }
    if (machineType == MachineType::SingleHead || machineType == MachineType::RotatingHead) {
        row.extentX = area.width;
        row.extentY = area.height;
        if (grid == GridSystem::English) {
            row.subdivisions = 4;
            row.subStep = 8.0; // a quarter inch
        } else {
            row.subdivisions = 5;
            row.subStep = 10.0; // 10 mm
        }
        return row;
    }
    return std::nullopt;
}

std::int32_t gridCoordinate(double modelPosition, double zoom) {
    return std::min(roundHalfAwayFromZero(modelPosition * zoom), GridCoordinateLimit);
}

std::int64_t mainLineCount(const GridRow& row, std::int32_t extent) {
    if (row.mainStep < 1) return 0;
    return lastMainIndex(row, extent) + 1;
}

std::vector<std::int32_t> visibleGridLines(const GridRow& row, GridLineKind kind, std::int32_t extent,
                                           double zoom, GridBand band) {
    std::vector<std::int32_t> lines;
    if (!(zoom > 0.0) || !std::isfinite(zoom) || row.mainStep < 1 || band.max - band.min < 2) return lines;

    // Which cells, and which lines within a cell: main lines are position 0 of their cell;
    // the multi-needle sub-lines lie strictly between main lines, the single-needle ones
    // start under the main line.
    std::int64_t lastCell = 0;
    std::int32_t firstPart = 0;
    std::int32_t lastPart = 0;
    if (kind == GridLineKind::Main) {
        lastCell = lastMainIndex(row, extent);
    } else {
        lastCell = lastSubCell(row, extent);
        firstPart = row.multiNeedle ? 1 : 0;
        lastPart = row.subdivisions - 1;
    }
    if (lastCell < 0 || firstPart > lastPart) return lines;

    const double step = row.mainStep;
    const double reach = lastPart * row.subStep; // the furthest line of a cell from its main line
    // A model position below `low` maps at or below band.min; one above `high` maps at or above
    // band.max, or beyond the coordinate limit, where it can only repeat the limit line. The
    // cells between them are the only ones worth visiting (one spare on each side for the
    // rounding of the divisions).
    const double low = static_cast<double>(band.min) / zoom;
    const double high = static_cast<double>(std::min<std::int64_t>(band.max, GridCoordinateLimit + 1)) / zoom;
    const std::int64_t firstCell = clampIndex(std::floor((low - reach) / step) - 1.0, lastCell);
    const std::int64_t endCell = clampIndex(std::ceil(high / step) + 1.0, lastCell);

    for (std::int64_t cell = firstCell; cell <= endCell; ++cell) {
        for (std::int32_t part = firstPart; part <= lastPart; ++part) {
            const double position = static_cast<double>(cell) * step + part * row.subStep;
            const std::int32_t mapped = gridCoordinate(position, zoom);
            if (mapped > band.min && mapped < band.max && (lines.empty() || lines.back() != mapped))
                lines.push_back(mapped);
        }
    }
    // Every line past the visited cells lands on the limit; when the limit is in view, the
    // furthest line of the grid says whether anything lands there.
    if (band.min < GridCoordinateLimit && GridCoordinateLimit < band.max &&
        (lines.empty() || lines.back() != GridCoordinateLimit)) {
        const double furthest = static_cast<double>(lastCell) * step + reach;
        if (gridCoordinate(furthest, zoom) == GridCoordinateLimit) lines.push_back(GridCoordinateLimit);
    }
    return lines;
}

} // namespace korva
