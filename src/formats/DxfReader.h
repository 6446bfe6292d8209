#pragma once
// The fixed R12 layout rule of DXF import: LINE, ARC and POLYLINE entities found by counting
// lines in the layout AutoCAD R12 writes (group codes right-justified in three characters,
// POLYLINEs with entity handles); anything else is skipped silently, never refused. The
// format table reads DXF as group-code pairs (DxfImport.h); this rule is the reference that
// reader keeps to on every file the rule reads in full.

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

// The DXF import of the format table: any version and layout (DxfImport.h), then
// chainElements; a drawing we wrote ourselves keeps its stitch order.
LoadResult readDxf(std::string_view bytes, const ReadRequest& request);

struct PointD {
    double x = 0.0;
    double y = 0.0;
};

// The point at `degrees` on the circle around (cx, cy) with radius r.
PointD pointOnCircle(double cx, double cy, double r, double degrees);

} // namespace korva
