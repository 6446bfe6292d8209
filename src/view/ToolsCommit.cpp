// Committing what the tools drew: the element drawn for good, converted to model units and put
// into the document; the undone entries an Undo left behind go at the same time. Also how the
// pending tool points follow a zoom change.

#include "render/PaintSupport.h"
#include "settings/ColourSettings.h"
#include "view/CMyView.h"

namespace korva {

namespace {

bool fillIsArmed(std::uint8_t fillKind) { return fillKind == 6 || fillKind == 7 || fillKind == 8; }

} // namespace

void CMyView::commitStraight(double x0, double y0, double x1, double y1) {
    const Point from{truncToInt(x0), truncToInt(y0)};
    const Point to{truncToInt(x1), truncToInt(y1)};
    if (const std::unique_ptr<DeviceContext> dc = host.windowDC()) {
        dc->setRasterMode(RasterMode::Copy);
        dc->selectPen(penFromRecord(drawPenStyle, drawPenWidth, drawColour));
        drawClippedSegment(*dc, from.x, from.y, to.x, to.y);
    }
    if (startPoint == Point{-1, -1} || startPoint == from) drawVertexMarker(from.x, from.y, 2, false);
    drawVertexMarker(to.x, to.y, 2, false);

    const Point modelFrom = viewToModel(x0, y0);
    const Point modelTo = viewToModel(x1, y1);
    if (doc.elementList.empty()) startPoint = from;

    const ColourSettings& palette = colours();
    PatternElement element;
    if (toolMode == ToolMode::Step || toolMode == ToolMode::CStep) {
        element = PatternElement::step(static_cast<ElementKind>(toolMode), modelFrom, modelTo, palette.Crstep,
                                       drawPenWidth, static_cast<std::int32_t>(PenStyle::Dash));
    } else if (fillIsArmed(fillKind)) {
        // A fill boundary: dashed, in the arc colour, until the fill replaces it.
        element = PatternElement::line(modelFrom, modelTo, palette.CrArc, drawPenWidth,
                                       static_cast<std::int32_t>(PenStyle::Dash));
    } else {
        element = PatternElement::line(modelFrom, modelTo, palette.Crline, drawPenWidth, drawPenStyle);
    }
    insertCommitted(element);
}

void CMyView::commitArc(const double x[3], const double y[3], std::int32_t endX, std::int32_t endY) {
    drawArcPreview(x, y, endX, endY, true);

    const Point start = viewToModel(x[0], y[0]);
    const Point through = viewToModel(x[1], y[1]);
    const Point end = viewToModel(x[2], y[2]);
    if (doc.elementList.empty()) startPoint = {truncToInt(x[0]), truncToInt(y[0])};
    const PatternElement element =
        fillIsArmed(fillKind) ? PatternElement::curve(ElementKind::Arc, start, through, end, colours().CrArc,
                                                      drawPenWidth, static_cast<std::int32_t>(PenStyle::Dash))
                              : PatternElement::curve(ElementKind::Arc, start, through, end, drawColour,
                                                      drawPenWidth, drawPenStyle);
    insertCommitted(element);
}

void CMyView::insertCommitted(PatternElement element) {
    element.state = ElementState::Normal;
    element.id = ++elementCounter;
    if (insertMode)
        doc.elementList.insert(insertPosition, Entry(element));
    else
        doc.elementList.push_back(element);
    hasElements = true;
    doc.SetModifiedFlag(true);
    // A new element ends what could be redone.
    if (undoPending) discardUndone();
}

void CMyView::discardUndone() {
    ElementList& list = doc.elementList;
    for (auto entry = list.begin(); entry != list.end();) {
        bool undone = false;
        if (const PatternElement* element = asElement(*entry))
            undone = isDrawable(element->kind) && element->state == ElementState::Undone;
        else if (const HistoryRecord* record = asHistory(*entry))
            undone = isHistory(record->kind) && record->active == 0;
        entry = undone ? list.erase(entry) : std::next(entry);
    }
    undoPending = false;
    host.invalidate(true);
}

void CMyView::rescalePendingPoints(float oldZoomX, float oldZoomY) {
    if (!(oldZoomX > 0.0f) || !(oldZoomY > 0.0f)) return;
    const double fx = static_cast<double>(zoomX) / static_cast<double>(oldZoomX);
    const double fy = static_cast<double>(zoomY) / static_cast<double>(oldZoomY);
    // Scaled exactly: a pending point then converts back to the model point it stood for.
    for (std::size_t i = 0; i < clickX.size(); ++i) {
        clickX[i] *= fx;
        clickY[i] *= fy;
    }
    const auto scaled = [&](Point p) {
        return Point{roundHalfAwayFromZero(p.x * fx), roundHalfAwayFromZero(p.y * fy)};
    };
    clickPoint = scaled(clickPoint);
    mousePoint = scaled(mousePoint);
    // The Arch tool keeps its fixed end in bandPoint; the others' band ends at the mouse.
    if (toolMode == ToolMode::Arch && clickCount == 3)
        bandPoint = {roundHalfAwayFromZero(clickX[2]), roundHalfAwayFromZero(clickY[2])};
    else
        bandPoint = scaled(bandPoint);

    // The ends of the path as the next paint will map them from the elements.
    const ViewMapping map = mapping();
    const PatternElement* first = doc.elementList.empty() ? nullptr : liveDrawable(doc.elementList.front());
    if (first != nullptr)
        startPoint = map.toView(first->start());
    else if (startPoint != Point{-1, -1})
        startPoint = scaled(startPoint);
    const PatternElement* last = nullptr;
    for (auto entry = doc.elementList.rbegin(); entry != doc.elementList.rend() && last == nullptr; ++entry)
        last = liveDrawable(*entry);
    if (last != nullptr)
        currentPoint = map.toView(last->end());
    else if (currentPointSet)
        currentPoint = scaled(currentPoint);
}

} // namespace korva
