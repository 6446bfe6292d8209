#include "view/CMyView.h"

#include "render/PaintSupport.h"
#include "view/StatusTexts.h"
#include "view/ToolsSupport.h"

namespace korva {

void CMyView::setPane(int pane, const std::string& text) {
    host.setPaneText(pane, text);
    // The frame may have laid the bar out anew since the last move: every update restates the
    // pane's width and style.
    switch (pane) {
    case StatusPane::promptPane: host.setPaneInfo(pane, 100, PaneStyle::NoBorders); break;
    case StatusPane::coordinatePane: host.setPaneInfo(pane, 140, PaneStyle::Normal); break;
    case StatusPane::anglePane: host.setPaneInfo(pane, 40, PaneStyle::Normal); break;
    default: break;
    }
}

void CMyView::onMouseMove(Point client) { onMouseMove(client, KeyFlags{}); }

void CMyView::onMouseMove(Point client, KeyFlags flags) {
    selectToolPen();
    const Point scroll = host.scrollPosition();
    notifyRulers(RulerKind::MouseMove, scroll.x, scroll.y, client);
    const Point point = clientToView(client);
    mousePoint = point;
    // A paint since the last move has wiped the band: there is nothing to erase this time.
    const bool repainted = paintCounter != bandPaintCounter;
    bandPaintCounter = paintCounter;

    setPane(StatusPane::coordinatePane, coordinateText(machineType, gridSystem(), point, zoomX, zoomY));
    if (const int prompt = promptStringId(toolMode, clickCount))
        setPane(StatusPane::promptPane, host.loadString(prompt));
    const bool showsAngle = isDrawingTool(toolMode) && clickCount == 1;
    auto angleTo = [this](Point p) { return directionAngle(p.x - clickX[0], p.y - clickY[0]); };
    if (showsAngle) setPane(StatusPane::anglePane, angleText(angleTo(point), false));

    if (editTool) {
        callEditTool([&](EditTool& tool) { tool.mouseMove(mouseKeyBits(flags), point.x, point.y); });
        return;
    }
    if (modifyMode) {
        modifyMouseMove(point, flags);
        return;
    }
    // An armed zoom or view drag takes the mouse; the tool waits with its band where it is.
    if (viewDragMode != 0) {
        onViewDragMouseMove(point);
        return;
    }
    // Without a click there is no band.
    if (clickCount == 0) return;
    Point position = point;
    if (showGrid && snapToGrid) {
        snapPoint(position);
        mousePoint = position;
        if (showsAngle) setPane(StatusPane::anglePane, angleText(angleTo(position), true));
    }
    drawRubberBand(position, repainted);
}

// Every band is drawn in not-xor, so drawing it again where it was takes it away: each move
// erases the band of the move before and draws the new one. Only the band is drawn, never
// the pattern, so a move costs the same on any pattern.
void CMyView::drawRubberBand(Point position, bool repainted) {
    const Point p0{truncToInt(clickX[0]), truncToInt(clickY[0])};
    switch (toolMode) {
    case ToolMode::Line:
    case ToolMode::Step:
    case ToolMode::CStep:
        if (clickCount == 1) {
            // On the single-needle machines with the grid shown the band is erased even
            // after a paint.
            const bool eraseAnyway = machineType != MachineType::MultiNeedle && showGrid;
            drawBandSegments(p0, repainted && !eraseAnyway ? std::nullopt : std::optional<Point>(bandPoint),
                             position);
            bandPoint = position;
        }
        break;
    case ToolMode::Arc:
    case ToolMode::SCurve:
    case ToolMode::WCurve:
    case ToolMode::Arch:
    case ToolMode::SLine:
    case ToolMode::WLine:
        if (clickCount == 1) {
            drawBandSegments(p0, repainted ? std::nullopt : std::optional<Point>(bandPoint), position);
            bandPoint = position;
        } else if (clickCount == 3 && toolMode == ToolMode::Arch) {
            // The height point follows the mouse; bandPoint holds the fixed end.
            if (!repainted) drawArcPreview(clickX.data(), clickY.data(), bandPoint.x, bandPoint.y, false);
            clickX[1] = position.x;
            clickY[1] = position.y;
            drawArcPreview(clickX.data(), clickY.data(), bandPoint.x, bandPoint.y, false);
        } else if (clickCount == 3 && toolMode != ToolMode::SLine && toolMode != ToolMode::WLine) {
            if (!repainted) drawArcPreview(clickX.data(), clickY.data(), bandPoint.x, bandPoint.y, false);
            clickX[2] = position.x;
            clickY[2] = position.y;
            bandPoint = position;
            drawArcPreview(clickX.data(), clickY.data(), position.x, position.y, false);
        }
        break;
    case ToolMode::MirrorLine:
        if (clickCount == 3) {
            const Point p1{truncToInt(clickX[1]), truncToInt(clickY[1])};
            drawBandSegments(p1, repainted ? std::nullopt : std::optional<Point>(bandPoint), position);
            clickX[2] = position.x;
            clickY[2] = position.y;
            bandPoint = position;
        }
        break;
    case ToolMode::Move:
        if (clickCount == 1) drawMovePreview(position, !repainted);
        break;
    case ToolMode::Rotate:
        if (clickCount == 1) drawRotatePreview(position, !repainted);
        break;
    default: break;
    }
}

void CMyView::drawBandSegments(Point from, std::optional<Point> eraseTo, std::optional<Point> drawTo) {
    const std::unique_ptr<DeviceContext> dc = host.windowDC();
    if (!dc) return;
    dc->setRasterMode(RasterMode::NotXor);
    dc->selectPen(penFromRecord(drawPenStyle, drawPenWidth, drawColour));
    if (eraseTo) drawClippedSegment(*dc, from.x, from.y, eraseTo->x, eraseTo->y);
    if (drawTo) drawClippedSegment(*dc, from.x, from.y, drawTo->x, drawTo->y);
}

} // namespace korva
