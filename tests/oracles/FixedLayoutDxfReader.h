#pragma once
// The fixed R12 layout rule of DXF import, kept as the tests' oracle: LINE, ARC and POLYLINE
// entities found by counting lines in the layout AutoCAD R12 writes (group codes
// right-justified in three characters, POLYLINEs with entity handles); anything else is
// skipped silently, never refused. The program reads DXF as group-code pairs (DxfImport.h);
// the tests hold that reader to this rule on every file the rule reads in full, and the
// benchmarks time the two side by side. Not part of the program.

#include "formats/DxfImport.h"

#include <string_view>

namespace korva {

// The elements of the drawing in reading order, before chaining.
DxfEntities readFixedLayoutDxf(std::string_view bytes, const ElementColours& colours);

} // namespace korva
