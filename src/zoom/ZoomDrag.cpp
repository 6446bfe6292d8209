// The rectangle zoom and the view drag: armed by their commands, they take the mouse until
// the button comes up again (or until they are taken back).

#include "zoom/ZoomFeature.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

std::int32_t clampedScroll(double wanted, std::int32_t total, std::int32_t client) {
    const double highest = std::max(0.0, static_cast<double>(total) - static_cast<double>(client));
    return static_cast<std::int32_t>(std::clamp(std::trunc(wanted), 0.0, highest));
}

bool acceptedRatio(double ratio) {
    return ratio >= ZoomLimit::rectangleRatioMinimum && ratio <= ZoomLimit::rectangleRatioMaximum;
}

} // namespace

void ZoomFeature::buttonDown(Point view) {
    ViewHost& host = ctx.host();
    if (zoom.viewDragMode == DragMode::RectangleZoom) {
        zoom.zoomRect = {view, view};
        zoom.viewDragHeld = true;
        host.setCapture(true);
        host.setCursor(CursorShape::Cross);
        drawZoomFrame();
    } else if (zoom.viewDragMode == DragMode::ViewDrag) {
        zoom.dragStart = view;
        zoom.viewDragHeld = true;
        host.setCapture(true);
        host.setCursor(CursorShape::SizeAll);
    }
}

void ZoomFeature::mouseMove(Point view) {
    if (!zoom.viewDragHeld || zoom.viewDragMode != DragMode::RectangleZoom) return;
    // Not-xor: the frame drawn again where it was goes away.
    if (zoom.zoomFramePaintCount == ctx.paintCount()) drawZoomFrame();
    zoom.zoomRect.moving = view;
    drawZoomFrame();
}

void ZoomFeature::buttonUp(Point view) {
    if (!zoom.viewDragHeld) return;
    ViewHost& host = ctx.host();
    zoom.viewDragHeld = false;
    host.setCapture(false);
    host.setCursor(CursorShape::Arrow);
    if (zoom.viewDragMode == DragMode::RectangleZoom) {
        if (zoom.zoomFramePaintCount == ctx.paintCount()) drawZoomFrame();
        finishRectangleZoom(view);
    } else if (zoom.viewDragMode == DragMode::ViewDrag) {
        // The content follows the mouse: the view moves against the drag.
        const Point scroll = host.scrollPosition();
        const Size total = totalScrollSize();
        const Size client = host.clientSize();
        const double wantedX = static_cast<double>(scroll.x) + zoom.dragStart.x - view.x;
        const double wantedY = static_cast<double>(scroll.y) + zoom.dragStart.y - view.y;
        host.scrollTo(clampedScroll(wantedX, total.width, client.width),
                      clampedScroll(wantedY, total.height, client.height));
        zoom.viewDragMode = DragMode::None;
        refreshScrollSizes();
    }
    if (zoom.viewDragMode == DragMode::None) modes.returnToTool();
}

void ZoomFeature::arm(DragMode mode) {
    // Whatever had the pointer is left first, an armed drag of the other kind included.
    modes.switchTo(drag);
    zoom.viewDragMode = mode;
}

void ZoomFeature::disarm() {
    modes.returnToTool();
    takeBack();
}

void ZoomFeature::takeBack() {
    if (zoom.viewDragMode == DragMode::None) return;
    if (zoom.viewDragHeld) {
        zoom.viewDragHeld = false;
        if (zoom.viewDragMode == DragMode::RectangleZoom && zoom.zoomFramePaintCount == ctx.paintCount())
            drawZoomFrame();
        ctx.host().setCapture(false);
        ctx.host().setCursor(CursorShape::Arrow);
    }
    zoom.viewDragMode = DragMode::None;
}

void ZoomFeature::finishRectangleZoom(Point end) {
    const Point start = zoom.zoomRect.start;
    // A rectangle without width or height stays armed for another try.
    if (end.x == start.x || end.y == start.y) return;
    const Size window = ctx.host().clientSize();
    const double ratioX =
        std::trunc(static_cast<double>(window.width) / std::fabs(static_cast<double>(end.x) - start.x));
    const double ratioY =
        std::trunc(static_cast<double>(window.height) / std::fabs(static_cast<double>(end.y) - start.y));
    if (!acceptedRatio(ratioX) || !acceptedRatio(ratioY)) return;

    // The vertical ratio serves both axes, so the rectangle's height fills the window.
    const float oldZoomX = zoom.zoomX;
    const float oldZoomY = zoom.zoomY;
    const Size total = totalScrollSize();
    const auto scaled = [ratioY](float factor) {
        return std::min(static_cast<float>(static_cast<double>(factor) * ratioY),
                        ZoomLimit::rectangleZoomCap);
    };
    setZoom(scaled(oldZoomX), scaled(oldZoomY));
    // Sizes and positions so far are at the old factors: each axis grows by what its factor grew.
    const double growX = static_cast<double>(zoom.zoomX) / static_cast<double>(oldZoomX);
    const double growY = static_cast<double>(zoom.zoomY) / static_cast<double>(oldZoomY);
    const Size next{scaledScrollLength(total.width, growX, ZoomLimit::rectangleScrollCap),
                    scaledScrollLength(total.height, growY, ZoomLimit::rectangleScrollCap)};
    installZoomScrollSize(next);
    const ZoomRectangle frameCorners{start, end};
    const Rect frame = frameCorners.frame();
    ctx.host().scrollTo(clampedScroll(frame.left * growX, next.width, window.width),
                        clampedScroll(frame.top * growY, next.height, window.height));
    zoom.viewDragMode = DragMode::None;
    refreshScrollSizes();
}

void ZoomFeature::drawZoomFrame() {
    zoom.zoomFramePaintCount = ctx.paintCount();
    const std::unique_ptr<DeviceContext> dc = ctx.host().windowDC();
    if (dc) dc->focusRect(zoom.zoomRect.frame());
}

} // namespace korva
