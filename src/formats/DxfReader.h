#pragma once
// Import of AutoCAD R12 DXF drawings: LINE, ARC and POLYLINE entities become Line and Arc
// elements, which chainElements then orders into one stitch path. Only the layout AutoCAD
// R12 writes is understood (group codes right-justified in three characters, POLYLINEs
// with entity handles); anything else is skipped silently, never refused.

#include "formats/Chaining.h"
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

struct PointD {
    double x = 0.0;
    double y = 0.0;
};

// The point at `degrees` on the circle around (cx, cy) with radius r.
PointD pointOnCircle(double cx, double cy, double r, double degrees);

} // namespace korva
