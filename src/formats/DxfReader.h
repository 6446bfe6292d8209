#pragma once
// Import of AutoCAD R12 DXF drawings: LINE, ARC and POLYLINE entities become Line and Arc
// elements, which chainElements then orders into one stitch path. Only the layout AutoCAD
// R12 writes is understood (group codes right-justified in three characters, POLYLINEs
// with entity handles); anything else is skipped silently, never refused.

#include "formats/FileFormat.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace korva {

struct DxfEntities {
    std::vector<PatternElement> elements; // in reading order, ids 1, 2, 3 ...
    std::int32_t elementCounter = 0;
    std::optional<Point> currentPoint; // end of the element read last
};

// The elements of the drawing in reading order, before chaining.
DxfEntities readDxfEntities(std::string_view bytes, const ElementColours& colours);

// readDxfEntities followed by chainElements, into a LoadResult.
LoadResult readDxf(std::string_view bytes, const ReadRequest& request);

// Orders the elements into one stitch path. The first element stays first and keeps its
// direction; each following place goes to the Line or Arc whose nearer end lies nearest to
// the end of the path so far (a later candidate wins a tie), reversed when that nearer end
// is its end point, and a Step (next id from `elementCounter`) bridges any remaining gap.
// Steps already present are neither current elements nor candidates; they drift behind.
// A candidate whose end was at least as near as the best so far is reversed when it is
// measured and stays reversed even when a later candidate wins. Only ends within
// 1,000,000 units count; when none is that near, the first candidate left follows through
// a step, so the path never breaks apart. Time grows with the square of the count.
void chainElements(std::vector<PatternElement>& elements, std::int32_t& elementCounter,
                   const ElementColours& colours);

struct PointD {
    double x = 0.0;
    double y = 0.0;
};

// The point at `degrees` on the circle around (cx, cy) with radius r.
PointD pointOnCircle(double cx, double cy, double r, double degrees);

} // namespace korva
