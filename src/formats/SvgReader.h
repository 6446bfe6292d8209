#pragma once
// Import of SVG drawings at their true size: path data (every command, arcs included),
// line, polyline, polygon, rect (rounded corners too), circle and ellipse, inside nested
// groups and transforms, with the viewBox and the width and height units (px at 96 per inch,
// mm, cm, in, pt) giving the size. Hidden elements and those in defs are not drawn. Curves
// become arcs and lines within 0.1 mm; the shapes follow one another in the order the drawing
// lists them, joined by steps where they do not meet. References to other elements (use)
// draw those elements in their place. Texts and images are left out and counted. A path of class "korva-step" or "korva-cstep" (as our
// writer marks steps) is read as a step of that kind.

#include "formats/FileFormat.h"

#include <string_view>

namespace korva {

LoadResult readSvg(std::string_view bytes, const ReadRequest& request);

// A gzip-compressed SVG drawing (.svgz), as drawing programs write it; what it expands to is
// bounded by its size.
LoadResult readSvgz(std::string_view bytes, const ReadRequest& request);

} // namespace korva
