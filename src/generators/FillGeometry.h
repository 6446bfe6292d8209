#pragma once
// The geometry of the close-stitch and tatami fills: how many rungs a boundary holds at a
// density, where the rung ends lie on it, and which stitches join them. Plain functions on
// model coordinates; the view decides when a fill is made and appends what these compute.

#include "model/PatternElement.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace korva {

// A boundary of a fill is a Line or an Arc; a step or any generated curve is not.
bool isFillBoundary(const PatternElement& element);

// More rungs than this are refused: the stitches of one fill are list entries and window
// drawings each, and nothing drawn inside a work area comes near this many.
inline constexpr std::int64_t MaximumFillRungs = 1000000;

// How many intervals the boundary is divided into at `density` model units per rung: the
// major extent of a line, the length of an arc, the major extent of an arc whose points are
// collinear or repeated; 1 for a boundary of no extent at all. Nothing for a boundary that
// is not a Line or an Arc, or whose count passes MaximumFillRungs (a density of 0 or less
// counts as unbounded).
std::optional<std::int32_t> fillBoundaryCount(const PatternElement& boundary, double density);

// The rung ends along the boundary: exactly n + 1 points, the first at its start and the
// last on its end. A line steps along its major axis (y when both extents are equal) by
// truncated multiples of extent / n, the other coordinate following in integer arithmetic;
// an arc turns its start about the centre by equal angles, truncating each stored point.
// A boundary of no length repeats its one point; an arc whose points are collinear or
// repeated is divided along the two segments it is drawn as. n = 0 gives the start alone,
// where the path that led to the boundary ended; n < 0 gives no points.
std::vector<Point> fillBoundaryPoints(const PatternElement& boundary, std::int32_t n);

// The six values the fill record keeps of a boundary: start and end of a line with the
// straight-boundary mark as third point, or the start, through and end point of an arc.
std::array<std::int32_t, 6> fillBoundaryRecord(const PatternElement& boundary);

struct FillStitch {
    Point from;
    Point to;
    friend bool operator==(const FillStitch&, const FillStitch&) = default;
};

// The stitches between the rung ends, in sewing order, for fill kind CloseStitch,
// CloseTatami (zigzag: rung, diagonal to the next rung, rung ...) or Tatami (meander: rung,
// along B, rung back, along A). Both lists must have the same size; an empty list, a size
// mismatch or a kind that is no fill gives no stitches.
std::vector<FillStitch> fillStitches(ElementKind kind, const std::vector<Point>& a,
                                     const std::vector<Point>& b);

// Close stitches are sewn by machines that cannot take a stitch longer than 9 mm.
inline constexpr double MaximumCloseStitchMm = 9.0;

// The index of the first stitch longer than `limitMm`, each measured in millimetres at
// `mmPerUnit`; nothing when every stitch passes (a stitch of exactly the limit passes).
std::optional<std::size_t> firstOverlongStitch(const std::vector<FillStitch>& stitches, double mmPerUnit,
                                               double limitMm = MaximumCloseStitchMm);

} // namespace korva
