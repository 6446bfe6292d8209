/*
 * Handles rectangle zoom and view drag with the mouse. Button down captures the mouse and sets the
 * cursor. During a rectangle zoom, each move redraws a focus-rectangle frame. Button up either
 * zooms so the dragged rectangle fills the window or scrolls the view against the drag. The frame
 * is drawn as a toggle, and zoomFramePaintCount equal to paintCounter means it is still on screen.
 * Both finishing paths reset viewDragMode to None and end with refreshScrollSizes.
 */
#include "view/CMyView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace korva {

namespace {

// Truncates, then keeps the position within 0 to total minus client; with total 1000, client 800
// and wanted 350.7 the result is 200, and a window larger than the total gives 0.
std::int32_t clampedScroll(double wanted, std::int32_t total, std::int32_t client) {
    const double highest = std::max(0.0, static_cast<double>(total) - static_cast<double>(client));
    return static_cast<std::int32_t>(std::clamp(std::trunc(wanted), 0.0, highest));
}

bool acceptedRatio(double ratio) {
    return ratio >= ZoomLimit::rectangleRatioMinimum && ratio <= ZoomLimit::rectangleRatioMaximum;
}

} // namespace

void CMyView::zoomDragButtonDown(Point view) {
    if (viewDragMode == ViewDragMode::RectangleZoom) {
        zoomRect = {view, view};
        viewDragHeld = true;
        host.setCapture(true);
        host.setCursor(CursorShape::Cross);
        drawZoomFrame();
    } else if (viewDragMode == ViewDragMode::ViewDrag) {
        dragStart = view;
        viewDragHeld = true;
        host.setCapture(true);
        host.setCursor(CursorShape::SizeAll);
    }
}

void CMyView::zoomDragMouseMove(Point view) {
    // A view drag scrolls only once, on release, so moves matter only to the rectangle.
    if (!viewDragHeld || viewDragMode != ViewDragMode::RectangleZoom) return;
    // Not-xor: the frame drawn again where it was goes away.
    if (zoomFramePaintCount == paintCounter) drawZoomFrame();
    zoomRect.moving = view;
    drawZoomFrame();
}

void CMyView::zoomDragButtonUp(Point view) {
    // A release with no matching press in either mode does nothing.
    if (!viewDragHeld) return;
    viewDragHeld = false;
    host.setCapture(false);
    host.setCursor(CursorShape::Arrow);
    if (viewDragMode == ViewDragMode::RectangleZoom) {
        // Erased before zooming, and only if no paint has wiped it already.
        if (zoomFramePaintCount == paintCounter) drawZoomFrame();
        finishRectangleZoom(view);
    } else if (viewDragMode == ViewDragMode::ViewDrag) {
        // The content follows the mouse: the view moves against the drag.
        const Point scroll = host.scrollPosition();
        const Size total = totalScrollSize();
        const Size client = host.clientSize();
        // Dragging from x 300 to 250 at scroll 100 asks for 150, so the content follows the mouse
        // left.
        const double wantedX = static_cast<double>(scroll.x) + dragStart.x - view.x;
        const double wantedY = static_cast<double>(scroll.y) + dragStart.y - view.y;
        host.scrollTo(clampedScroll(wantedX, total.width, client.width),
                      clampedScroll(wantedY, total.height, client.height));
        viewDragMode = ViewDragMode::None;
        refreshScrollSizes();
    }
}

void CMyView::finishRectangleZoom(Point end) {
    const Point start = zoomRect.start;
    // A rectangle without width or height stays armed for another try.
    if (end.x == start.x || end.y == start.y) return;
    const Size window = host.clientSize();
    // Whole multiples only: a window 800 wide over a 190-wide rectangle gives 4.21, truncated to
    // 4.
    const double ratioX =
        std::trunc(static_cast<double>(window.width) / std::fabs(static_cast<double>(end.x) - start.x));
    const double ratioY =
        std::trunc(static_cast<double>(window.height) / std::fabs(static_cast<double>(end.y) - start.y));
    if (!acceptedRatio(ratioX) || !acceptedRatio(ratioY)) return;

    // The vertical ratio serves both axes, so the rectangle's height fills the window.
    const float oldZoomX = zoomX;
    const float oldZoomY = zoomY;
    const Size total = totalScrollSize();
    const auto scaled = [ratioY](float zoom) {
        // The cap can stop a factor short of the ratio, which is why growth is measured afresh
        // below.
        return std::min(static_cast<float>(static_cast<double>(zoom) * ratioY), ZoomLimit::rectangleZoomCap);
    };
    setZoom(scaled(oldZoomX), scaled(oldZoomY));
    // Sizes and positions so far are at the old factors: each axis grows by what its factor grew.
    const double growX = static_cast<double>(zoomX) / static_cast<double>(oldZoomX);
    const double growY = static_cast<double>(zoomY) / static_cast<double>(oldZoomY);
    const Size next{scaledScrollLength(total.width, growX, ZoomLimit::rectangleScrollCap),
                    scaledScrollLength(total.height, growY, ZoomLimit::rectangleScrollCap)};
    installZoomScrollSize(next);
    const ZoomRectangle frameCorners{start, end};
    const Rect frame = frameCorners.frame();
    // The frame's top-left corner, scaled to the new size, becomes the scroll origin.
    host.scrollTo(clampedScroll(frame.left * growX, next.width, window.width),
                  clampedScroll(frame.top * growY, next.height, window.height));
    viewDragMode = ViewDragMode::None;
    refreshScrollSizes();
}

void CMyView::drawZoomFrame() {
    // Records which paint the frame belongs to, so a later paint marks it as already gone.
    zoomFramePaintCount = paintCounter;
    const std::unique_ptr<DeviceContext> dc = host.windowDC();
    if (dc) dc->focusRect(zoomRect.frame());
}

// The tool state machine hands an armed rectangle zoom or view drag the whole mouse.
void CMyView::onViewDragButtonDown(Point view) { zoomDragButtonDown(view); }
void CMyView::onViewDragMouseMove(Point view) { zoomDragMouseMove(view); }
void CMyView::onViewDragButtonUp(Point view) { zoomDragButtonUp(view); }

} // namespace korva
