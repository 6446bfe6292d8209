// Where the tool state machine hands clicks and moves to the transform modes.
// Each of those features replaces its part of this file with its own.

#include "tools/ToolsFeature.h"

namespace korva {

// Move, Rotate and the mirror line: the clicks complete nothing yet.
void ToolsFeature::translateAll(Point, Point) {}
void ToolsFeature::rotatePattern(Point) {}
void ToolsFeature::mirrorAboutLine(Point, Point) {}
void ToolsFeature::drawMovePreview(Point, bool) {}
void ToolsFeature::drawRotatePreview(Point, bool) {}

} // namespace korva
