#pragma once
// Import of DXF drawings of any version and layout, read as group-code/value pairs: LINE,
// ARC, CIRCLE, POLYLINE (with bulges), LWPOLYLINE, ELLIPSE, SPLINE and block references
// (INSERT, nested), in the drawing's units ($INSUNITS) or in model units when it names none.
// Entities on layers that are off or frozen are left out; whatever is left out is counted
// by kind. A drawing that the fixed R12 layout rule (the tests' oracle, readFixedLayoutDxf)
// reads in full gives exactly the elements that rule gives, except that a bulged POLYLINE
// vertex becomes the arc it describes rather than a straight line.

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

struct DxfDrawing {
    std::optional<FormatError> error; // set: refused, nothing read
    DxfEntities entities;             // in reading order, before chaining
    std::vector<SkippedKind> skipped;
    // The file is one of ours and records its stitch order: it is kept, gaps get steps.
    bool keepsStitchOrder = false;
};

DxfDrawing readDxfDrawing(std::string_view bytes, const ReadRequest& request);

// The DXF import of the format table: readDxfDrawing, then chainElements; a drawing we wrote
// ourselves keeps its stitch order.
LoadResult readDxf(std::string_view bytes, const ReadRequest& request);

struct PointD {
    double x = 0.0;
    double y = 0.0;
};

// The point at `degrees` on the circle around (cx, cy) with radius r.
PointD pointOnCircle(double cx, double cy, double r, double degrees);

// The comment our DXF writer puts first: the entities follow the stitch path in order.
inline constexpr std::string_view DxfStitchOrderComment = "korva stitch path";

} // namespace korva
