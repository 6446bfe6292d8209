// The rubber bands of the tools. Every band is drawn in not-xor, so drawing it again where it
// was takes it away: each move erases the band of the move before and draws the new one. Only
// the band is drawn, never the pattern, so a move costs the same on any pattern.

#include "tools/ToolsFeature.h"

#include "context/StatusTexts.h"
#include "model/Geometry.h"

namespace korva {

Point ToolsFeature::followMouse(Point view, bool& repainted) {
    tools.mousePoint = view;
    // A paint since the last move has wiped the band: there is nothing to erase this time.
    repainted = ctx.paintCount() != tools.bandPaintCounter;
    tools.bandPaintCounter = ctx.paintCount();
    Point position = view;
    if (tools.clickCount != 0 && grid.gridShown()) {
        grid.snapPoint(position);
        tools.mousePoint = position;
    }
    return position;
}

void ToolsFeature::mouseMove(Point view) {
    bool repainted = false;
    const Point position = followMouse(view, repainted);
    // Without a click there is no band.
    if (tools.clickCount == 0) return;
    if (DrawingTool* tool = drawingTool()) tool->band(position, repainted);
}

void ToolsFeature::straightBand(Point position, bool repainted) {
    if (tools.clickCount != 1) return;
    const Point p0{truncToInt(tools.clickX[0]), truncToInt(tools.clickY[0])};
    // On the single-needle machines with the grid shown the band is erased even after a paint.
    const bool eraseAnyway =
        ctx.document().settings().machineType != MachineType::MultiNeedle && grid.gridShown();
    drawBand(p0, repainted && !eraseAnyway ? std::nullopt : std::optional<Point>(tools.bandPoint), position);
    tools.bandPoint = position;
}

void ToolsFeature::arcBand(Point position, bool repainted, bool archHeight, bool stretchesThird) {
    if (tools.clickCount == 1) {
        const Point p0{truncToInt(tools.clickX[0]), truncToInt(tools.clickY[0])};
        drawBand(p0, repainted ? std::nullopt : std::optional<Point>(tools.bandPoint), position);
        tools.bandPoint = position;
    } else if (tools.clickCount == 3 && archHeight) {
        // The height point follows the mouse; bandPoint holds the fixed end.
        if (!repainted) ctx.drawArcPreview(tools.clickX.data(), tools.clickY.data(), tools.bandPoint, false);
        tools.clickX[1] = position.x;
        tools.clickY[1] = position.y;
        ctx.drawArcPreview(tools.clickX.data(), tools.clickY.data(), tools.bandPoint, false);
    } else if (tools.clickCount == 3 && stretchesThird) {
        if (!repainted) ctx.drawArcPreview(tools.clickX.data(), tools.clickY.data(), tools.bandPoint, false);
        tools.clickX[2] = position.x;
        tools.clickY[2] = position.y;
        tools.bandPoint = position;
        ctx.drawArcPreview(tools.clickX.data(), tools.clickY.data(), position, false);
    }
}

void ToolsFeature::drawBand(Point from, std::optional<Point> eraseTo, std::optional<Point> drawTo) {
    std::vector<ViewContext::Segment> segments;
    if (eraseTo) segments.push_back({from, *eraseTo});
    if (drawTo) segments.push_back({from, *drawTo});
    ctx.drawSegments(segments, toolPen(), RasterMode::NotXor);
}

} // namespace korva
