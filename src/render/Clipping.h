#pragma once
// Segments in view coordinates cut to the clip window before they reach the device, so that
// a segment billions of pixels long costs no more than the part of it that shows.

#include "platform/DeviceContext.h"
#include "render/ViewTransform.h"

namespace korva {

// Draws the part of (x1, y1)-(x2, y2) that lies in the window and leaves the pen at (x2, y2).
// A segment wholly inside is drawn with its end points truncated toward zero; an end outside
// is replaced by the point where the segment enters or leaves the window, rounded to the
// nearest pixel. A segment whose box, grown by 4 pixels, misses the window sends no line.
void drawClippedSegment(DeviceContext& dc, const ClipWindow& window, double x1, double y1, double x2, double y2);

} // namespace korva
