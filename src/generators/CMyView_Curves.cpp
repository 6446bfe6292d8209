// The wave and arch runs of the SLine, WLine, SCurve and WCurve tools and the dialog that sets
// the size of their arches. The geometry is in CurveGeometry; here the arches become elements.

#include "generators/CurveDialogData.h"
#include "generators/CurveGeometry.h"
#include "model/Geometry.h"
#include "view/CMyView.h"

#include <cstdlib>
#include <numeric>

namespace korva {

namespace {

RunStyle runStyleFor(int toolMode) {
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
    return {static_cast<std::int32_t>(s.x + dx / steps * half),
            static_cast<std::int32_t>(s.y + dy / steps * half)};
}

// Commits the arches one by one, each drawn as it is appended; the path then ends where the
// last arch ends.
void commitArches(CMyView& view, const std::vector<Arch>& arches) {
    for (const Arch& arch : arches) {
        double x[3] = {arch.start.x, arch.through.x, arch.end.x};
        double y[3] = {arch.start.y, arch.through.y, arch.end.y};
        if (arch.straight) {
            // Its stored points must stay in a line, or the machine sews a sliver of an arc, and
            // the middle of the chord rarely falls on the model grid. All three points are given
            // as the exact view images of grid points, which convert back to those points and
            // keep the through point between the ends for the drawing too.
            const Point start = view.viewToModel(x[0], y[0]);
            const Point end = view.viewToModel(x[2], y[2]);
            const Point through = gridPointNearMiddle(start, end);
            const double zoomX = static_cast<double>(view.zoomX);
            const double zoomY = static_cast<double>(view.zoomY);
            x[0] = start.x * zoomX;
            y[0] = start.y * zoomY;
            x[1] = through.x * zoomX;
            y[1] = through.y * zoomY;
            x[2] = end.x * zoomX;
            y[2] = end.y * zoomY;
        }
        const Point end{truncToInt(x[2]), truncToInt(y[2])};
        view.commitArc(x, y, end.x, end.y);
        // Arches inserted into the middle of the path by Modify leave its end where it is.
        if (view.insertMode) continue;
        view.currentPoint = end;
        view.currentPointSet = true;
    }
}

} // namespace

bool CMyView::onCurveCommand(int id) {
    if (id != CurveParametersCommand) return false;
    const CurveDialogUnits units = curveDialogUnits(machineType, gridSystem());
    CurveParameters data = curveDialogData(chordLength, archHeight, units);
    if (!host.runCurveParameters(data, curveDialogRanges(units))) return true;
    const CurveSize size = curveSizeFromDialog(data, units);
    chordLength = size.chordLength;
    archHeight = size.archHeight;
    dialogChordLength = chordLength;
    dialogArchHeight = archHeight;
    return true;
}

std::optional<ViewCommandState> CMyView::curveCommandState(int id) const {
    if (id != CurveParametersCommand) return std::nullopt;
    return ViewCommandState{};
}

void CMyView::generateLineCurve(Point p0, Point p1) {
    generateLineCurve(double(p0.x), double(p0.y), double(p1.x), double(p1.y));
}

void CMyView::generateArcCurve(Point p0, Point p1, Point p2) {
    generateArcCurve(double(p0.x), double(p0.y), double(p1.x), double(p1.y), p2.x, p2.y);
}

void CMyView::generateLineCurve(double x0, double y0, double x1, double y1) {
    const RunSize size = runSizeFor(chordLength, archHeight, zoomX, zoomY);
    commitArches(*this, lineRun({x0, y0}, {x1, y1}, size, runStyleFor(toolMode)));
}

void CMyView::generateArcCurve(double x0, double y0, double x1, double y1, std::int32_t x2, std::int32_t y2) {
    clickCount = 0;
    clickX[2] = x2;
    clickY[2] = y2;
    const RunSize size = runSizeFor(chordLength, archHeight, zoomX, zoomY);
    commitArches(*this, arcRun({x0, y0}, {x1, y1}, {double(x2), double(y2)}, size, runStyleFor(toolMode)));
}

} // namespace korva
