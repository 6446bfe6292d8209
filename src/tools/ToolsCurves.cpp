// The wave and arch runs of the SLine, WLine, SCurve and WCurve tools and the dialog that sets
// the size of their arches. The geometry is in CurveGeometry; here the arches become elements.

#include "generators/CurveDialogData.h"
#include "generators/CurveGeometry.h"
#include "model/Geometry.h"
#include "tools/ToolsFeature.h"

#include <cstdlib>
#include <numeric>

namespace korva {

namespace {

RunStyle runStyleFor(ToolMode toolMode) {
    return toolMode == ToolMode::SLine || toolMode == ToolMode::SCurve ? RunStyle::Wave : RunStyle::ArchRow;
}

// A point of segment S-E on the model grid, as near its middle as the grid allows: S itself
// when no grid point lies between the ends.
Point gridPointNearMiddle(Point s, Point e) {
    const std::int64_t dx = static_cast<std::int64_t>(e.x) - s.x;
    const std::int64_t dy = static_cast<std::int64_t>(e.y) - s.y;
    const std::int64_t steps = std::gcd(std::abs(dx), std::abs(dy));
    if (steps == 0) return s;
    const std::int64_t half = steps / 2;
    return {static_cast<std::int32_t>(s.x + dx / steps * half), static_cast<std::int32_t>(s.y + dy / steps * half)};
}

} // namespace

// Commits the arches one by one, each drawn as it is appended; the path then ends where the
// last arch ends.
void ToolsFeature::commitArches(const std::vector<Arch>& arches) {
    const ViewMapping map = ctx.mapping();
    for (const Arch& arch : arches) {
        double x[3] = {arch.start.x, arch.through.x, arch.end.x};
        double y[3] = {arch.start.y, arch.through.y, arch.end.y};
        if (arch.straight) {
            // Its stored points must stay in a line, or the machine sews a sliver of an arc, and
            // the middle of the chord rarely falls on the model grid. All three points are given
            // as the exact view images of grid points, which convert back to those points and
            // keep the through point between the ends for the drawing too.
            const Point start = map.toModel(x[0], y[0]);
            const Point end = map.toModel(x[2], y[2]);
            const Point through = gridPointNearMiddle(start, end);
            const double zoomX = static_cast<double>(map.zoomX);
            const double zoomY = static_cast<double>(map.zoomY);
            x[0] = start.x * zoomX;
            y[0] = start.y * zoomY;
            x[1] = through.x * zoomX;
            y[1] = through.y * zoomY;
            x[2] = end.x * zoomX;
            y[2] = end.y * zoomY;
        }
        const Point end{truncToInt(x[2]), truncToInt(y[2])};
        commitArc(x, y, end);
        // Arches inserted into the middle of the path by Modify leave its end where it is.
        if (rerouting()) continue;
        ctx.path().setCurrentPoint(end);
    }
}

bool ToolsFeature::onCurveCommand() {
    const PatternSettings& settings = ctx.document().settings();
    const CurveDialogUnits units = curveDialogUnits(settings.machineType, settings.grid);
    CurveParameters data = curveDialogData(tools.chordLength, tools.archHeight, units);
    if (!ctx.host().runCurveParameters(data, curveDialogRanges(units))) return true;
    const CurveSize size = curveSizeFromDialog(data, units);
    tools.chordLength = size.chordLength;
    tools.archHeight = size.archHeight;
    tools.dialogChordLength = tools.chordLength;
    tools.dialogArchHeight = tools.archHeight;
    return true;
}

void ToolsFeature::generateLineCurve(double x0, double y0, double x1, double y1) {
    const ViewMapping map = ctx.mapping();
    const RunSize size = runSizeFor(tools.chordLength, tools.archHeight, map.zoomX, map.zoomY);
    commitArches(lineRun({x0, y0}, {x1, y1}, size, runStyleFor(tools.toolMode)));
}

void ToolsFeature::generateArcCurve(double x0, double y0, double x1, double y1, Point p2) {
    tools.clickCount = 0;
    tools.clickX[2] = p2.x;
    tools.clickY[2] = p2.y;
    const ViewMapping map = ctx.mapping();
    const RunSize size = runSizeFor(tools.chordLength, tools.archHeight, map.zoomX, map.zoomY);
    commitArches(
        arcRun({x0, y0}, {x1, y1}, {double(p2.x), double(p2.y)}, size, runStyleFor(tools.toolMode)));
}

} // namespace korva
