#include "view/CMyView.h"

#include "view/StatusTexts.h"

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

void CMyView::onMouseMove(Point client) {
    const Point scroll = host.scrollPosition();
    notifyRulers(RulerKind::MouseMove, scroll.x, scroll.y, client);
    const Point point = clientToView(client);
    mousePoint = point;

    setPane(StatusPane::coordinatePane, coordinateText(machineType, gridSystem(), point, zoomX, zoomY));
    if (const int prompt = promptStringId(toolMode, clickCount))
        setPane(StatusPane::promptPane, host.loadString(prompt));
    const bool showsAngle = isDrawingTool(toolMode) && clickCount == 1;
    auto angleTo = [this](Point p) { return directionAngle(p.x - clickX[0], p.y - clickY[0]); };
    if (showsAngle) setPane(StatusPane::anglePane, angleText(angleTo(point), false));

    // An installed edit tool takes the move from here; without a click there is no band.
    if (editTool || clickCount == 0) return;
    if (showGrid && snapToGrid) {
        Point snapped = point;
        snapPoint(snapped);
        mousePoint = snapped;
        if (showsAngle) setPane(StatusPane::anglePane, angleText(angleTo(snapped), true));
    }
    // The tool's rubber band follows to mousePoint.
}

} // namespace korva
