// The window's side of painting: what a paint reads from the window goes to the painter
// (render/), and what the paint must update comes back and is applied here: the path's
// ends, the extents, the grid pens, the tool pen and the paint count. The drawing the
// features do between paints goes through the same painter functions on a window device
// context of its own.

#include "model/Geometry.h"
#include "render/ArcDrawing.h"
#include "render/GridPainter.h"
#include "render/PaintSupport.h"
#include "render/PatternPainter.h"
#include "render/ViewPainter.h"
#include "settings/ColourSettings.h"
#include "view/CMyView.h"

#include <cmath>

namespace korva {

namespace {

// The client area of the last paint at its scroll position, grown by 4 pixels on every side.
ClipWindow clipWindowOf(const PaintState& state) {
    return ViewTransform{1.0f, 1.0f, state.scrollPosition}.clipWindow(
        {state.clientRect.width(), state.clientRect.height()});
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

} // namespace

RasterMode CMyView::markerRasterMode(bool undoAware) const {
    // A third point pending stretches its band over them too, whatever the mode.
    // A vertex drag's preview passes over them while the drag runs.
    const bool rubberBandOver = toolsFeature.state().clickCount == 3 || active->overlayOverMarkers() ||
                                tool->overlayOverMarkers() || toolMode() == ToolMode::PointDrag;
    const bool undoing = undoAware && toolMode() == ToolMode::UndoInProgress;
    return rubberBandOver || undoing ? RasterMode::NotXor : RasterMode::Copy;
}

void CMyView::OnDraw(DeviceContext& dc) {
    ++paint.paintCounter;

    // A page being printed is drawn by the print layout and does not apply the bar.
    if (!paint.printingFlag) {
        machineFeature.applyPendingSettings();
        const Size client = viewHost.clientSize();
        paint.clientRect = {0, 0, client.width, client.height};
        paint.scrollPosition = viewHost.scrollPosition();
    }

    const PatternSettings& settings = doc.settings();
    const MachineState& machine = machineFeature.state();
    const ViewMapping map = mapping();
    MarkerDevice markerDevice(viewHost);
    ViewScene scene;
    scene.elements = &doc.elements();
    scene.transform = {map.zoomX, map.zoomY, paint.scrollPosition};
    scene.client = {paint.clientRect.width(), paint.clientRect.height()};
    scene.palette = colours();
    if (machine.showGrid)
        scene.grid =
            gridRowFor(settings.machineType, settings.grid, machine.gridPrecision, settings.mainGridStep);
    scene.startPoint = pathState.startPoint();
    scene.undoAwareMarkerMode = markerRasterMode(true);
    scene.markerMode = markerRasterMode(false);
    scene.markerDevice = markerDevice.source();
    scene.creditScreen = keyboardFeature.creditRequested();
    scene.printing = paint.printingFlag;
    scene.previewMode = paint.previewMode;
    const ViewPaintResult painted = paintView(dc, scene);

    paint.extents = painted.extents;
    const GridPens pens = gridPensFor(scene.palette);
    paint.gridPenSub = pens.sub;
    paint.gridPenMain = pens.main;
    paint.gridPenDotted = pens.dotted;
    paint.devicePixelsPer001mm = painted.devicePixelsPer001mm;
    if (scene.creditScreen) keyboardFeature.creditShown();
    // The start marker of this paint went by the start point known before.
    if (painted.path.start && !paint.previewMode) pathState.setStartPoint(*painted.path.start);
    if (painted.path.end) pathState.setCurrentPoint(*painted.path.end);
    // The grid pens pass through the tool pen, which they leave dotted and zero wide: what
    // the tools draw next carries that width.
    toolsFeature.paintLeft(pens.dotted, painted.path.end);
}

void CMyView::drawSegments(const std::vector<Segment>& segments, const Pen& pen, RasterMode mode) {
    const std::unique_ptr<DeviceContext> dc = viewHost.windowDC();
    if (!dc) return;
    dc->setRasterMode(mode);
    dc->selectPen(pen);
    const ClipWindow window = clipWindowOf(paint);
    for (const Segment& segment : segments)
        drawClippedSegment(*dc, window, segment.from.x, segment.from.y, segment.to.x, segment.to.y);
}

void CMyView::drawVertexMarker(Point at, int radius, bool undoAware) {
    const std::unique_ptr<DeviceContext> dc = viewHost.windowDC();
    if (!dc) return;
    korva::drawVertexMarker(*dc, at.x, at.y, radius, markerRasterMode(undoAware));
}

void CMyView::drawElement(const PatternElement& element, RasterMode mode) {
    const std::unique_ptr<DeviceContext> dc = viewHost.windowDC();
    if (!dc) return;
    dc->setRasterMode(mode);
    // The painter draws live elements only; the one given is drawn as it shows when live.
    ElementList one{Entry(element)};
    if (PatternElement* shown = asElement(one.front()); !shown->isLive()) shown->state = ElementState::Normal;
    const ViewMapping map = mapping();
    PatternScene scene;
    scene.elements = &one;
    scene.transform = {map.zoomX, map.zoomY, paint.scrollPosition};
    scene.clip = clipWindowOf(paint);
    scene.palette = colours();
    scene.startPoint = pathState.startPoint();
    scene.undoAwareMarkerMode = markerRasterMode(true);
    scene.markerMode = markerRasterMode(false);
    paintPattern(*dc, scene);
}

void CMyView::drawArcPreview(const double x[3], const double y[3], Point end, bool withMarkers) {
    const ToolState& state = toolsFeature.state();
    bool curved = false;
    {
        const std::unique_ptr<DeviceContext> dc = viewHost.windowDC();
        if (!dc) return;
        dc->selectPen(penFromRecord(state.drawPenStyle, state.drawPenWidth, state.drawColour));
        if (state.clickCount == 0)
            dc->setRasterMode(RasterMode::Copy);
        else if (state.clickCount == 1 || state.clickCount == 3)
            dc->setRasterMode(RasterMode::NotXor);
        curved = drawArcPolyline(*dc, clipWindowOf(paint), x, y, end.x, end.y);
    }
    // The arc's device context is gone before the markers take their own.
    if (!withMarkers || !curved) return;
    const Point start = pathState.startPoint();
    if (!pathState.hasStartPoint() ||
        (std::fabs(start.x - x[0]) < 0.000001 && std::fabs(start.y - y[0]) < 0.000001))
        drawVertexMarker({truncToInt(x[0]), truncToInt(y[0])}, 2, false);
    drawVertexMarker({truncToInt(x[1]), truncToInt(y[1])}, 2, false);
    drawVertexMarker(end, 2, false);
}

} // namespace korva
