#pragma once
// The measuring grid of each coordinate setting: where its main lines and sub-lines lie in
// model units, how they map to view coordinates, and which of them a visible band shows.
// The grid drawing and snapping both read it, so a snapped point lands where a line is drawn.
// It draws nothing itself and knows nothing of pens or devices.

#include "model/MachineSettings.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace korva {

// Mapped grid positions never go past this: older printer and display drivers take 16-bit
// coordinates. Everything further out is drawn on this column or row, if at all.
inline constexpr std::int32_t GridCoordinateLimit = 32768;

struct GridRow {
    std::int32_t mainStep = 0;     // model units between main lines
    std::int32_t subdivisions = 1; // sub-cells per main cell
    double subStep = 0.0;          // model units between sub-lines; a fraction for some inch grids
    std::int32_t extentX = 0;      // how far lines are placed, model units
    std::int32_t extentY = 0;
    // The multi-needle grid reaches 32 units past the work area (extent excluded) and draws its
    // sub-lines between the main lines after them; the single-needle grids end on the work area
    // (extent included) and draw their sub-lines first, one under each main line.
    bool multiNeedle = false;
    // Sub steps that are no whole number of units put the cell corners of snapping on the
    // nearest unit instead of truncating them.
    bool roundedCorners = false;
};

// The grid of a setting; nothing for a machine type without one or a main step below one
// unit. A grid precision outside the combo's range counts as its nearest entry.
std::optional<GridRow> gridRowFor(int machineType, GridSystem grid, std::int32_t gridPrecision,
                                  std::int32_t mainGridStep);

// A grid position in view coordinates: model position times zoom, rounded to the nearest
// unit with halves away from zero, and limited to GridCoordinateLimit.
std::int32_t gridCoordinate(double modelPosition, double zoom);

enum class GridLineKind { Main, Sub };

// The open interval of view coordinates in which lines are drawn (both ends excluded).
struct GridBand {
    std::int64_t min = 0;
    std::int64_t max = 0;
};

// The view coordinates of the main lines or the sub-lines along one axis that fall strictly
// inside the band, in drawing order, a run of equal positions given once. The work spent is
// bounded by the band, not by the extent or the zoom; a zoom that is not a positive finite
// number shows no lines.
std::vector<std::int32_t> visibleGridLines(const GridRow& row, GridLineKind kind, std::int32_t extent,
                                           double zoom, GridBand band);

// How many main positions 0, S, 2S ... the extent holds along one axis.
std::int64_t mainLineCount(const GridRow& row, std::int32_t extent);

} // namespace korva
