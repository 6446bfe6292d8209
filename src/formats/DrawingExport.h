#pragma once
// Writing a pattern for other programs: SVG at true size and R12 DXF. Both are exports: the
// pattern is not moved, the window keeps its own file, and what the other format cannot
// hold is left out (DXF has no steps; they follow again from the gaps when korva reads the
// file back).

#include "formats/FileFormat.h"

#include <string>

namespace korva {

// SVG at true size in millimetres, one unit of its viewBox per model unit. The sewn elements
// keep the stitch order as one path per run between steps, lines as lines and curves as
// circular arcs; each step is a dashed path of class "korva-step" (or "korva-cstep").
std::string svgText(const ElementList& elements, const PatternSettings& settings);
SaveResult writeSvgFile(const SaveRequest& request);

// R12 DXF of LINE and ARC entities in stitch order, in inches (English grid) or millimetres
// (Metric grid) as $INSUNITS says, with y pointing up as DXF's does (the reader turns it back),
// in the layout the fixed R12 rule reads. An arc that turns
// clockwise is written in mirrored object coordinates, so that it starts where the stitch
// path arrives. A first comment marks the file as ours: korva then keeps the order when it
// reads the file back instead of chaining the entities anew.
std::string dxfText(const ElementList& elements, const PatternSettings& settings);
SaveResult writeDxfFile(const SaveRequest& request);

} // namespace korva
