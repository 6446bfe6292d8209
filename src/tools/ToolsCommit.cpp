// Committing what the tools drew: the element drawn for good, converted to model units and put
// into the document (which discards what an Undo left to redo). Also how the pending tool
// points follow a zoom change.

#include "tools/ToolsFeature.h"

#include "model/Geometry.h"
#include "settings/ColourSettings.h"

namespace korva {

// A pen from a record's style and width as the device takes it: a style the device does
// not know draws solid, a negative width as one pixel.
Pen ToolsFeature::toolPen() const {
    const bool knownStyle = tools.drawPenStyle >= static_cast<std::int32_t>(PenStyle::Solid) &&
                            tools.drawPenStyle <= static_cast<std::int32_t>(PenStyle::Null);
    return {knownStyle ? static_cast<PenStyle>(tools.drawPenStyle) : PenStyle::Solid,
            tools.drawPenWidth < 0 ? 0 : tools.drawPenWidth, tools.drawColour};
}

void ToolsFeature::commitStraight(ElementKind kind, double x0, double y0, double x1, double y1) {
    const Point from{truncToInt(x0), truncToInt(y0)};
    const Point to{truncToInt(x1), truncToInt(y1)};
    ctx.drawSegments({{from, to}}, toolPen(), RasterMode::Copy);
    const PathState& path = ctx.path();
    if (!path.hasStartPoint() || path.startPoint() == from) ctx.drawVertexMarker(from, 2, false);
    ctx.drawVertexMarker(to, 2, false);

    const ViewMapping map = ctx.mapping();
    const Point modelFrom = map.toModel(x0, y0);
    const Point modelTo = map.toModel(x1, y1);
    if (ctx.document().empty()) ctx.path().setStartPoint(from);

    const ColourSettings& palette = colours();
    PatternElement element;
    if (kind == ElementKind::Step || kind == ElementKind::CStep) {
        element = PatternElement::step(kind, modelFrom, modelTo, palette.Crstep, tools.drawPenWidth,
                                       static_cast<std::int32_t>(PenStyle::Dash));
    } else if (tools.fillKind != FillKind::None) {
        // A fill boundary: dashed, in the arc colour, until the fill replaces it.
        element = PatternElement::line(modelFrom, modelTo, palette.CrArc, tools.drawPenWidth,
                                       static_cast<std::int32_t>(PenStyle::Dash));
    } else {
        element =
            PatternElement::line(modelFrom, modelTo, palette.Crline, tools.drawPenWidth, tools.drawPenStyle);
    }
    insertCommitted(element);
}

void ToolsFeature::commitArc(const double x[3], const double y[3], Point end) {
    ctx.drawArcPreview(x, y, end, true);

    const ViewMapping map = ctx.mapping();
    const Point start = map.toModel(x[0], y[0]);
    const Point through = map.toModel(x[1], y[1]);
    const Point last = map.toModel(x[2], y[2]);
    if (ctx.document().empty()) ctx.path().setStartPoint({truncToInt(x[0]), truncToInt(y[0])});
    const PatternElement element =
        tools.fillKind != FillKind::None
            ? PatternElement::curve(ElementKind::Arc, start, through, last, colours().CrArc,
                                    tools.drawPenWidth, static_cast<std::int32_t>(PenStyle::Dash))
            : PatternElement::curve(ElementKind::Arc, start, through, last, tools.drawColour,
                                    tools.drawPenWidth, tools.drawPenStyle);
    insertCommitted(element);
}

std::int32_t ToolsFeature::insertCommitted(PatternElement element) {
    CMyDoc& doc = ctx.document();
    const bool discards = doc.undoPending();
    const std::optional<std::int32_t> before = rerouteBefore();
    const std::int32_t id =
        before ? doc.insertBefore(*before, std::move(element)) : doc.append(std::move(element));
    tools.hasElements = true;
    // Dropping the undone entries took whatever they showed off the window.
    if (discards) ctx.host().invalidate(true);
    return id;
}

void ToolsFeature::rescalePendingPoints(float oldZoomX, float oldZoomY) {
    if (!(oldZoomX > 0.0f) || !(oldZoomY > 0.0f)) return;
    const ViewMapping map = ctx.mapping();
    const double fx = static_cast<double>(map.zoomX) / static_cast<double>(oldZoomX);
    const double fy = static_cast<double>(map.zoomY) / static_cast<double>(oldZoomY);
    // Scaled exactly: a pending point then converts back to the model point it stood for.
    for (std::size_t i = 0; i < tools.clickX.size(); ++i) {
        tools.clickX[i] *= fx;
        tools.clickY[i] *= fy;
    }
    const auto scaled = [&](Point p) {
        return Point{roundHalfAwayFromZero(p.x * fx), roundHalfAwayFromZero(p.y * fy)};
    };
    tools.clickPoint = scaled(tools.clickPoint);
    tools.mousePoint = scaled(tools.mousePoint);
    // The Arch tool keeps its fixed end in bandPoint; the others' band ends at the mouse.
    if (tools.toolMode == ToolMode::Arch && tools.clickCount == 3)
        tools.bandPoint = {roundHalfAwayFromZero(tools.clickX[2]), roundHalfAwayFromZero(tools.clickY[2])};
    else
        tools.bandPoint = scaled(tools.bandPoint);

    // The ends of the path as the next paint will map them from the elements.
    PathState& path = ctx.path();
    const ElementList& elements = ctx.document().elements();
    const PatternElement* first = elements.empty() ? nullptr : liveDrawable(elements.front());
    if (first != nullptr)
        path.setStartPoint(map.toView(first->start()));
    else if (path.hasStartPoint())
        path.setStartPoint(scaled(path.startPoint()));
    const PatternElement* last = nullptr;
    for (auto entry = elements.rbegin(); entry != elements.rend() && last == nullptr; ++entry)
        last = liveDrawable(*entry);
    if (last != nullptr)
        path.setCurrentPoint(map.toView(last->end()));
    else if (path.currentPointSet())
        path.setCurrentPoint(scaled(path.currentPoint()));
}

} // namespace korva
