// The window's side of painting: what a paint reads from the window's state goes to the
// painter (render/), and what the paint must update comes back and is applied here: the
// path's ends, the extents, the grid pens, the tool pen and the paint count. The drawing
// helpers the tools call between paints take a window device context and draw through the
// same painter functions.
#include "model/Geometry.h"
#include "render/ArcDrawing.h"
#include "render/Clipping.h"
#include "render/CreditScreen.h"
#include "render/GridPainter.h"
#include "render/PaintSupport.h"
#include "render/ViewPainter.h"
#include "settings/ColourSettings.h"
#include "view/CMyView.h"
#include "view/PointBuffers.h"

#include <cmath>

namespace korva {

namespace {

// The client area of the last paint at its scroll position, grown by 4 pixels on every side.
ClipWindow clipWindowOf(const RenderState& state) {
    return ViewTransform{1.0f, 1.0f, state.scrollPosition}.clipWindow(
        {state.clientRect.width(), state.clientRect.height()});
}

bool threePointFamily(ElementKind kind) { return layoutOf(kind) == ElementLayout::CurveElement; }
bool straightFamily(ElementKind kind) {
    return layoutOf(kind) == ElementLayout::LineElement || layoutOf(kind) == ElementLayout::StepElement;
}

// Markers are drawn in not-xor while a rubber band or a drag may pass over them again, so
// that the second drawing takes them away; otherwise in copy mode.
RasterMode markerRasterMode(const CMyView& view, bool undoAware) {
    // The Modify mode, once it exists, belongs with these cases too.
    const bool rubberBandOver = view.clickCount == 3 || view.toolMode == ToolMode::Move ||
                                view.toolMode == ToolMode::Rotate || view.toolMode == ToolMode::PointDrag;
    const bool undoing = undoAware && view.toolMode == ToolMode::UndoInProgress;
    return rubberBandOver || undoing ? RasterMode::NotXor : RasterMode::Copy;
}

// The markers of a paint go to a window device context of their own, as between paints,
// opened at the first marker; a window that has none shows no markers.
class MarkerDevice {
  public:
    explicit MarkerDevice(ViewHost& host) : host_(host) {}
    std::function<DeviceContext*()> source() {
        return [this]() -> DeviceContext* {
            if (!asked_) {
                asked_ = true;
                dc_ = host_.windowDC();
            }
            return dc_.get();
        };
    }

  private:
    ViewHost& host_;
    bool asked_ = false;
    std::unique_ptr<DeviceContext> dc_;
};

// What a paint of the pattern updates in the window: the path's ends.
bool applyPathEnds(CMyView& view, const PathEnds& ends) {
    // The start marker of this paint went by the start point known before.
    if (ends.start && !view.previewMode) view.startPoint = *ends.start;
    if (!ends.end) return false;
    view.currentPoint = *ends.end;
    view.currentPointSet = true;
    view.clickX[0] = view.currentPoint.x;
    view.clickY[0] = view.currentPoint.y;
    return true;
}

} // namespace

void CMyView::OnDraw(DeviceContext& dc) {
    ++paintCounter;

    // A page being printed is drawn by the print layout and does not apply the bar.
    if (!printingFlag) {
        if (settingsPending) applyBarSettings();
        const Size client = host.clientSize();
        clientRect = {0, 0, client.width, client.height};
        scrollPosition = host.scrollPosition();
    }

    MarkerDevice markerDevice(host);
    ViewScene scene;
    scene.elements = &doc.elementList;
    scene.transform = {zoomX, zoomY, scrollPosition};
    scene.client = {clientRect.width(), clientRect.height()};
    scene.palette = colours();
    if (showGrid) scene.grid = gridRowFor(machineType, gridSystem(), gridPrecision, mainGridStep);
    scene.startPoint = startPoint;
    scene.undoAwareMarkerMode = markerRasterMode(*this, true);
    scene.markerMode = markerRasterMode(*this, false);
    scene.markerDevice = markerDevice.source();
    scene.creditScreen = doc.typedCode == creditAccessCode;
    scene.printing = printingFlag;
    scene.previewMode = previewMode;
    const ViewPaintResult painted = paintView(dc, scene);

    extentMinX = painted.extents.minX;
    extentMaxX = painted.extents.maxX;
    extentMinY = painted.extents.minY;
    extentMaxY = painted.extents.maxY;
    const GridPens pens = gridPensFor(scene.palette);
    gridPenSub = pens.sub;
    gridPenMain = pens.main;
    gridPenDotted = pens.dotted;
    // The grid pens pass through the tool pen, which they leave dotted and zero wide: what
    // the tools draw next carries that width.
    drawColour = pens.dotted.colour;
    drawPenStyle = static_cast<std::int32_t>(pens.dotted.style);
    drawPenWidth = pens.dotted.width;
    devicePixelsPer001mm = painted.devicePixelsPer001mm;
    if (scene.creditScreen) doc.typedCode.clear();
    applyPathEnds(*this, painted.path);
}

bool CMyView::drawPattern(DeviceContext& dc) {
    MarkerDevice markerDevice(host);
    PatternScene scene;
    scene.elements = &doc.elementList;
    scene.transform = {zoomX, zoomY, scrollPosition};
    scene.clip = clipWindowOf(*this);
    scene.palette = colours();
    scene.startPoint = startPoint;
    scene.undoAwareMarkerMode = markerRasterMode(*this, true);
    scene.markerMode = markerRasterMode(*this, false);
    scene.markerDevice = markerDevice.source();
    return applyPathEnds(*this, paintPattern(dc, scene));
}

void CMyView::drawGrid(DeviceContext& dc) {
    GridScene scene;
    if (showGrid) scene.row = gridRowFor(machineType, gridSystem(), gridPrecision, mainGridStep);
    scene.transform = {zoomX, zoomY, scrollPosition};
    scene.client = {clientRect.width(), clientRect.height()};
    scene.pens = {gridPenSub, gridPenMain, gridPenDotted};
    scene.printing = printingFlag;
    paintGrid(dc, scene);
}

void CMyView::drawClippedSegment(DeviceContext& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                 std::int32_t y2) {
    korva::drawClippedSegment(dc, clipWindowOf(*this), x1, y1, x2, y2);
}

bool CMyView::drawThreePointArc(DeviceContext& dc, const double x[3], const double y[3], Point end) {
    return drawArcPolyline(dc, clipWindowOf(*this), x, y, end.x, end.y);
}

void CMyView::drawVertexMarker(std::int32_t x, std::int32_t y, int radius, bool undoAware) {
    const std::unique_ptr<DeviceContext> dc = host.windowDC();
    if (!dc) return;
    korva::drawVertexMarker(*dc, x, y, radius, markerRasterMode(*this, undoAware));
}

void CMyView::drawArcPreview(const double x[3], const double y[3], std::int32_t endX, std::int32_t endY,
                             bool withMarkers) {
    bool curved = false;
    {
        const std::unique_ptr<DeviceContext> dc = host.windowDC();
        if (!dc) return;
        dc->selectPen(penFromRecord(drawPenStyle, drawPenWidth, drawColour));
        if (clickCount == 0)
            dc->setRasterMode(RasterMode::Copy);
        else if (clickCount == 1 || clickCount == 3)
            dc->setRasterMode(RasterMode::NotXor);
        curved = drawArcPolyline(*dc, clipWindowOf(*this), x, y, endX, endY);
    }
    // The arc's device context is gone before the markers take their own.
    if (!withMarkers || !curved) return;
    const bool noStartYet = startPoint == Point{-1, -1};
    if (noStartYet || (std::fabs(startPoint.x - x[0]) < 0.000001 && std::fabs(startPoint.y - y[0]) < 0.000001))
        drawVertexMarker(truncToInt(x[0]), truncToInt(y[0]), 2, false);
    drawVertexMarker(truncToInt(x[1]), truncToInt(y[1]), 2, false);
    drawVertexMarker(endX, endY, 2, false);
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
        const bool arc = threePointFamily(element->kind);
        const int state = element->state;
        const bool grabbed = state == GrabState::Start || state == GrabState::End ||
                             (state == GrabState::Through && arc);
        if (!(arc || straightFamily(element->kind)) || !grabbed) continue;
        const Pen pen = penFromRecord(element->penStyle, element->penWidth, element->colour);

        if (arc) {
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
            drawArc();
            const std::size_t role = state == GrabState::Start ? ArcStart : state == GrabState::End ? ArcEnd : ArcThrough;
            pointBuffers[role][n] = moved;
            drawArc();
            continue;
        }

        const bool line = layoutOf(element->kind) == ElementLayout::LineElement;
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
        pointBuffers[state == GrabState::Start ? startRole : endRole][n] = moved;
        drawStraight();
    }
}

} // namespace korva
