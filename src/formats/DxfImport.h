#pragma once
// Import of DXF drawings of any version and layout, read as group-code/value pairs: LINE,
// ARC, CIRCLE, POLYLINE (with bulges), LWPOLYLINE, ELLIPSE, SPLINE and block references
// (INSERT, nested), in the drawing's units ($INSUNITS) or in model units when it names none.
// DXF's y axis points up and the pattern's down, so the drawing is turned over: it looks as it
// did where it was drawn. Only model space is read; entities on layers that are off or frozen
// (layer 0 included, which only inside a block stands for the reference's layer) and those of
// paper space are left out, and whatever is left out is counted by kind. Geometry beyond the
// pattern's coordinates refuses the drawing. A drawing that the fixed R12 layout rule (the
// tests' oracle, readFixedLayoutDxf) reads in full gives the elements that rule gives, turned
// over, except that a bulged POLYLINE vertex becomes the arc it describes rather than a
// straight line and an arc that is straight on the grid becomes a line.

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
    bool statesUnits = false;   // $INSUNITS names a unit: the drawing came in at its true size
    std::size_t vanished = 0;   // pieces smaller than a unit, dropped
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

// The comment our DXF writer puts first: the entities follow the stitch path in order, and
// y points up as in every DXF drawing. Files with the first comment, of earlier versions,
// hold the pattern's own coordinates with y pointing down.
inline constexpr std::string_view DxfStitchOrderComment = "korva stitch path";
inline constexpr std::string_view DxfStitchOrderCommentYUp = "korva stitch path, y up";

} // namespace korva
