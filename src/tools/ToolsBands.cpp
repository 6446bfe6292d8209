// The rubber bands of the tools. Every band is drawn in not-xor, so drawing it again where it
// was takes it away: each move erases the band of the move before and draws the new one. Only
// the band is drawn, never the pattern, so a move costs the same on any pattern.

#include "tools/ToolsFeature.h"

#include "context/StatusTexts.h"
#include "model/Geometry.h"

namespace korva {

void ToolsFeature::mouseMove(Point view, KeyFlags flags) {
    tools.mousePoint = view;
    // A paint since the last move has wiped the band: there is nothing to erase this time.
    const bool repainted = ctx.paintCount() != tools.bandPaintCounter;
    tools.bandPaintCounter = ctx.paintCount();

    if (editTool) {
        callEditTool([&](EditTool& tool) {
            std::uint32_t bits = 0;
            if (flags.leftButton) bits |= 0x0001;
            if (flags.rightButton) bits |= 0x0002;
            if (flags.shift) bits |= 0x0004;
            if (flags.control) bits |= 0x0008;
            tool.mouseMove(bits, view.x, view.y);
        });
        return;
    }
    // Without a click there is no band.
    if (tools.clickCount == 0) return;
    Point position = view;
    if (ctx.gridShown()) {
        ctx.snapPoint(position);
        tools.mousePoint = position;
    }
    drawRubberBand(position, repainted);
}

void ToolsFeature::drawRubberBand(Point position, bool repainted) {
    const Point p0{truncToInt(tools.clickX[0]), truncToInt(tools.clickY[0])};
    switch (tools.toolMode) {
    case ToolMode::Line:
    case ToolMode::Step:
    case ToolMode::CStep:
        if (tools.clickCount == 1) {
            // On the single-needle machines with the grid shown the band is erased even
            // after a paint.
            const bool eraseAnyway = ctx.document().settings().machineType != MachineType::MultiNeedle &&
                                     ctx.gridShown();
            drawBandSegments(p0, repainted && !eraseAnyway ? std::nullopt : std::optional<Point>(tools.bandPoint),
                             position);
            tools.bandPoint = position;
        }
        break;
    case ToolMode::Arc:
    case ToolMode::SCurve:
    case ToolMode::WCurve:
    case ToolMode::Arch:
    case ToolMode::SLine:
    case ToolMode::WLine:
        if (tools.clickCount == 1) {
            drawBandSegments(p0, repainted ? std::nullopt : std::optional<Point>(tools.bandPoint), position);
            tools.bandPoint = position;
        } else if (tools.clickCount == 3 && tools.toolMode == ToolMode::Arch) {
            // The height point follows the mouse; bandPoint holds the fixed end.
            if (!repainted) ctx.drawArcPreview(tools.clickX.data(), tools.clickY.data(), tools.bandPoint, false);
            tools.clickX[1] = position.x;
            tools.clickY[1] = position.y;
            ctx.drawArcPreview(tools.clickX.data(), tools.clickY.data(), tools.bandPoint, false);
        } else if (tools.clickCount == 3 && tools.toolMode != ToolMode::SLine && tools.toolMode != ToolMode::WLine) {
            if (!repainted) ctx.drawArcPreview(tools.clickX.data(), tools.clickY.data(), tools.bandPoint, false);
            tools.clickX[2] = position.x;
            tools.clickY[2] = position.y;
            tools.bandPoint = position;
            ctx.drawArcPreview(tools.clickX.data(), tools.clickY.data(), position, false);
        }
        break;
    case ToolMode::MirrorLine:
        if (tools.clickCount == 3) {
            const Point p1{truncToInt(tools.clickX[1]), truncToInt(tools.clickY[1])};
            drawBandSegments(p1, repainted ? std::nullopt : std::optional<Point>(tools.bandPoint), position);
            tools.clickX[2] = position.x;
            tools.clickY[2] = position.y;
            tools.bandPoint = position;
        }
        break;
    case ToolMode::Move:
        if (tools.clickCount == 1) drawMovePreview(position, !repainted);
        break;
    case ToolMode::Rotate:
        if (tools.clickCount == 1) drawRotatePreview(position, !repainted);
        break;
    default: break;
    }
}

void ToolsFeature::drawBandSegments(Point from, std::optional<Point> eraseTo, std::optional<Point> drawTo) {
    std::vector<ViewContext::Segment> segments;
    if (eraseTo) segments.push_back({from, *eraseTo});
    if (drawTo) segments.push_back({from, *drawTo});
    ctx.drawSegments(segments, toolPen(), RasterMode::NotXor);
}

} // namespace korva
