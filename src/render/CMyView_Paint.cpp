/*
 * Paints the pattern window: OnDraw resets the pattern extents, builds the grid pens, may show the
 * credit screen, then draws the grid and either the preview or the pattern. drawPattern strokes
 * each live line, arc or step element clipped to the window, marks its vertices, and records the
 * start point and the end of the last live element. dragGrabbedPoints redraws grabbed elements
 * from the shared point buffers while a point is dragged, erasing the old shape by drawing it a
 * second time. Vertex markers each open their own window device context, and markerRasterMode
 * picks how they combine with what is already drawn.
 */
#include "model/Geometry.h"
#include "render/ArcDrawing.h"
#include "render/Clipping.h"
#include "render/CreditScreen.h"
#include "render/PaintSupport.h"
#include "render/PointBuffers.h"
#include "settings/ColourSettings.h"
#include "view/CMyView.h"

#include <cmath>

namespace korva {

namespace {

enum class Family { Line, Arc, Step, None };

// Element kinds whose layout is none of the three are Family::None, which both drawing loops skip.
Family familyOf(ElementKind kind) {
    switch (layoutOf(kind)) {
    case ElementLayout::LineElement: return Family::Line;
    case ElementLayout::CurveElement: return Family::Arc;
    case ElementLayout::StepElement: return Family::Step;
    default: return Family::None;
    }
}

// Family::None falls to the line colour, though the loops never ask for it.
Colour familyColour(Family family, const ColourSettings& palette) {
    switch (family) {
    case Family::Arc: return palette.CrArc;
    case Family::Step: return palette.Crstep;
    default: return palette.Crline;
    }
}

// Saturating keeps a view point far off screen from wrapping when stored as 32-bit integers.
Point savedPoint(const ViewPoint& point) { return {saturateToInt32(point.x), saturateToInt32(point.y)}; }

// An exact comparison of the double coordinates with the stored integers, so only points that map
// to whole pixels can match.
bool samePoint(const ViewPoint& point, Point other) { return point.x == other.x && point.y == other.y; }

} // namespace

RasterMode markerRasterMode(const CMyView& view, bool undoAware) {
    // The Modify mode, once it exists, belongs with these cases too.
    const bool rubberBandOver = view.clickCount == 3 || view.toolMode == ToolMode::Move ||
                                view.toolMode == ToolMode::Rotate || view.toolMode == ToolMode::PointDrag;
    const bool undoing = undoAware && view.toolMode == ToolMode::UndoInProgress;
    // NotXor lets a marker drawn twice over the same spot erase itself, which rubber-band and undo
    // redraws rely on; otherwise markers are copied on.
    return rubberBandOver || undoing ? RasterMode::NotXor : RasterMode::Copy;
}

void CMyView::OnDraw(DeviceContext& dc) {
    ++paintCounter;

    // The sentinels start inverted, minimum above maximum, before computeExtents widens them.
    extentMinX = extentMinY = 1000000.0;
    extentMaxX = extentMaxY = -1000000.0;
    computeExtents(doc.elementList, extentMinX, extentMaxX, extentMinY, extentMaxY);

    // The grid pens pass through the tool pen, which they leave dotted and zero wide: what
    // the tools draw next carries that width.
    const ColourSettings& palette = colours();
    drawColour = palette.GridSub;
    drawPenStyle = static_cast<std::int32_t>(PenStyle::Solid);
    drawPenWidth = 1;
    gridPenSub = penFromRecord(drawPenStyle, drawPenWidth, drawColour);
    drawColour = palette.GridMain;
    gridPenMain = penFromRecord(drawPenStyle, drawPenWidth, drawColour);
    drawPenStyle = static_cast<std::int32_t>(PenStyle::Dot);
    drawPenWidth = 0;
    gridPenDotted = penFromRecord(drawPenStyle, drawPenWidth, drawColour);

    // A device that reports no physical size is taken as a 96-dpi screen.
    const int dotsPerInch = dc.dpiX() > 0 ? dc.dpiX() : 96;
    // Hundredths of a millimetre per inch is 2540, so at 96 dpi this is 96 / 2540, about 0.0378
    // device pixels per 0.01 mm.
    devicePixelsPer001mm = dotsPerInch / 2540.0;

    if (doc.typedCode == creditAccessCode) {
        drawCreditScreen(dc);
        // Clearing the typed code shows the credit screen on this paint only; the code must be
        // typed again to see it once more.
        doc.typedCode.clear();
    }

    // A page being printed is drawn by the print layout.
    if (printingFlag) return;
    if (settingsPending) applyBarSettings();
    const Size client = host.clientSize();
    clientRect = {0, 0, client.width, client.height};
    scrollPosition = host.scrollPosition();
    drawGrid(dc);
    if (previewMode)
        drawQuiltingPreview(dc);
    else
        drawPattern(dc);
}

void CMyView::drawQuiltingPreview(DeviceContext&) {
    // The copies of a multi-needle machine are not drawn yet: the preview shows the grid only.
}

bool CMyView::drawPattern(DeviceContext& dc) {
    const ColourSettings& palette = colours();
    const ViewMapping map = mapping();
    const ClipWindow window = clipWindowOf(*this);
    // Markers of points outside the window would only cost a device context each.
    auto marker = [&](const ViewPoint& at, bool undoAware) {
        // The 2-pixel margin matches the marker radius: with window.left at 0, a point at -1.5
        // still shows part of its circle and is drawn, one at -2.5 is skipped.
        if (at.x < window.left - 2.0 || at.x > window.right + 2.0 || at.y < window.top - 2.0 ||
            at.y > window.bottom + 2.0)
            return;
        drawVertexMarker(truncToInt(at.x), truncToInt(at.y), 2, undoAware);
    };

    bool firstEntry = true;
    for (const Entry& entry : doc.elementList) {
        // first is true only for the list's first entry, taken before the element checks, so when
        // that entry is not a live drawable element startPoint keeps its old value.
        const bool first = firstEntry;
        firstEntry = false;
        const PatternElement* element = asElement(entry);
        if (element == nullptr) continue;
        const Family kindFamily = familyOf(element->kind);
        if (kindFamily == Family::None || !element->isLive()) continue;

        // A selected element is drawn one pixel wide in the marker red, dashed for steps and solid
        // for lines and arcs, instead of its own pen.
        if (element->state == ElementState::Selected)
            dc.selectPen({kindFamily == Family::Step ? PenStyle::Dash : PenStyle::Solid, 1, MarkerRed});
        else
            dc.selectPen(penFromRecord(element->penStyle, element->penWidth, familyColour(kindFamily, palette)));

        const ViewPoint start = viewPointOf(element->points[0], map);
        if (kindFamily == Family::Arc) {
            const ViewPoint through = viewPointOf(element->points[1], map);
            const ViewPoint end = viewPointOf(element->points[2], map);
            const double xs[3] = {start.x, through.x, end.x};
            const double ys[3] = {start.y, through.y, end.y};
            // Arc markers are drawn only when drawArcPolyline reports true; line and step markers
            // are always offered to the marker lambda.
            if (drawArcPolyline(dc, window, xs, ys, end.x, end.y)) {
                if (samePoint(start, startPoint)) marker(start, false);
                marker(through, false);
                marker(end, false);
            }
        } else {
            const ViewPoint end = viewPointOf(element->points[1], map);
            korva::drawClippedSegment(dc, window, start.x, start.y, end.x, end.y);
            if (samePoint(start, startPoint)) marker(start, true);
            marker(end, true);
        }
        // After the drawing: this pass's start marker went by the start point known before.
        if (first && !previewMode) startPoint = savedPoint(start);
    }

    // Walking the list backwards finds the last live drawable element; its end becomes the current
    // point and the first click, so the next tool action continues from it.
    for (auto entry = doc.elementList.rbegin(); entry != doc.elementList.rend(); ++entry) {
        const PatternElement* element = liveDrawable(*entry);
        if (element == nullptr) continue;
        currentPoint = savedPoint(viewPointOf(element->end(), map));
        currentPointSet = true;
        clickX[0] = currentPoint.x;
        clickY[0] = currentPoint.y;
        return true;
    }
    // No live drawable element: currentPoint and the click arrays stay as they were.
    return false;
}

void CMyView::drawVertexMarker(std::int32_t x, std::int32_t y, int radius, bool undoAware) {
    // Each marker gets and releases its own window device context; without one the marker is not
    // drawn.
    const std::unique_ptr<DeviceContext> dc = host.windowDC();
    if (!dc) return;
    dc->setRasterMode(markerRasterMode(*this, undoAware));
    dc->selectPen(Pen{});
    dc->selectBrush({false, MarkerRed});
    // Saturating adds keep the bounding box from wrapping for centres near the 32-bit limits.
    dc->ellipse({saturatingAdd(x, -radius), saturatingAdd(y, -radius), saturatingAdd(x, radius),
                 saturatingAdd(y, radius)});
}

void CMyView::dragGrabbedPoints(std::int32_t x, std::int32_t y) {
    using namespace PointBuffer;
    const ClipWindow window = clipWindowOf(*this);
    const Point moved{x, y};
    // The n-th grabbed element of each family reads index n of its family's buffers.
    std::size_t lines = 0;
    std::size_t arcs = 0;
    std::size_t steps = 0;
    for (const Entry& entry : doc.elementList) {
        const PatternElement* element = asElement(entry);
        if (element == nullptr) continue;
        const Family kindFamily = familyOf(element->kind);
        const int state = element->state;
        // A through point is grabbed only on an arc; a line or step in that state is not redrawn.
        const bool grabbed = state == GrabState::Start || state == GrabState::End ||
                             (state == GrabState::Through && kindFamily == Family::Arc);
        if (kindFamily == Family::None || !grabbed) continue;
        const Pen pen = penFromRecord(element->penStyle, element->penWidth, element->colour);

        if (kindFamily == Family::Arc) {
            const std::size_t n = arcs++;
            if (n >= pointBuffers[ArcStart].size() || n >= pointBuffers[ArcThrough].size() ||
                n >= pointBuffers[ArcEnd].size())
                continue;
            auto drawArc = [&] {
                const Point a = pointBuffers[ArcStart][n];
                const Point b = pointBuffers[ArcThrough][n];
                const Point c = pointBuffers[ArcEnd][n];
                const double xs[3] = {double(a.x), double(b.x), double(c.x)};
                const double ys[3] = {double(a.y), double(b.y), double(c.y)};
                drawArcPreview(xs, ys, c.x, c.y, true);
                drawVertexMarker(a.x, a.y, 2, false);
                drawVertexMarker(b.x, b.y, 2, false);
                drawVertexMarker(c.x, c.y, 2, false);
            };
            // Drawing the old arc again erases it, the buffer takes the moved point, and the third
            // draw shows the new arc.
            drawArc();
            // Start maps to the arc's start buffer, End to its end buffer, and the through state
            // to the through buffer.
            const std::size_t role = state == GrabState::Start ? ArcStart : state == GrabState::End ? ArcEnd : ArcThrough;
            pointBuffers[role][n] = moved;
            drawArc();
            continue;
        }

        const bool line = kindFamily == Family::Line;
        const std::size_t n = line ? lines++ : steps++;
        const std::size_t startRole = line ? LineStart : StepStart;
        const std::size_t endRole = line ? LineEnd : StepEnd;
        if (n >= pointBuffers[startRole].size() || n >= pointBuffers[endRole].size()) continue;
        auto drawStraight = [&] {
            const Point a = pointBuffers[startRole][n];
            const Point b = pointBuffers[endRole][n];
            {
                const std::unique_ptr<DeviceContext> dc = host.windowDC();
                if (!dc) return;
                dc->setRasterMode(RasterMode::NotXor);
                dc->selectPen(pen);
                korva::drawClippedSegment(*dc, window, a.x, a.y, b.x, b.y);
            }
            drawVertexMarker(a.x, a.y, 2, false);
            drawVertexMarker(b.x, b.y, 2, false);
        };
        drawStraight();
        // Only the start or the end buffer moves: a grabbed end point of a line or step takes the
        // moved position, the other end stays.
        pointBuffers[state == GrabState::Start ? startRole : endRole][n] = moved;
        drawStraight();
    }
}

} // namespace korva
