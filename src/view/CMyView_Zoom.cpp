#include "view/CMyView.h"

#include "resources/DialogIds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace korva {

namespace {

// The scrollable size follows the factor by this step, written as the decimal it stands for
// (the float factor itself is a hair above 1.2, which would cost whole pixels on long sides).
constexpr double scrollStep = 1.2;

bool freeZoomAccepts(double factor) {
    return std::isfinite(factor) && factor >= ZoomLimit::freeZoomMinimum && factor <= ZoomLimit::freeZoomMaximum;
}

std::int32_t cappedLength(std::int32_t length, std::int32_t cap) { return std::clamp(length, 0, cap); }

} // namespace

bool CMyView::onZoomCommand(int id) {
    switch (id) {
    case ZoomCommand::ZoomIn: zoomIn(); return true;
    case ZoomCommand::ZoomOut: zoomOut(); return true;
    case ZoomCommand::FreeZoom: freeZoom(); return true;
    case ZoomCommand::OriginalSize: originalSize(); return true;
    case ZoomCommand::RectangleZoom: viewDragMode = ViewDragMode::RectangleZoom; return true;
    case ZoomCommand::ViewDrag:
        // Only a zoomed view has anywhere to be dragged to.
        if (isZoomed(zoomX) || isZoomed(zoomY)) viewDragMode = ViewDragMode::ViewDrag;
        return true;
    case ZoomCommand::ShowAll: toggleShowAll(); return true;
    default: return false;
    }
}

std::optional<ViewCommandState> CMyView::zoomCommandState(int id) const {
    switch (id) {
    case ZoomCommand::ZoomIn: {
        const float limit = zoomInLimit(machineType, gridSystem());
        const Size total = totalScrollSize();
        const bool atLimit = zoomX >= limit && zoomY >= limit;
        const bool scrollFull =
            total.width == ZoomLimit::zoomInScrollCap || total.height == ZoomLimit::zoomInScrollCap;
        return ViewCommandState{!atLimit && !scrollFull, false};
    }
    case ZoomCommand::ZoomOut:
        return ViewCommandState{static_cast<double>(zoomX) > ZoomLimit::zoomOutFloor, false};
    case ZoomCommand::FreeZoom:
    case ZoomCommand::OriginalSize: return ViewCommandState{};
    case ZoomCommand::ViewDrag:
        return ViewCommandState{isZoomed(zoomX) || isZoomed(zoomY), viewDragMode == ViewDragMode::ViewDrag};
    case ZoomCommand::RectangleZoom: return ViewCommandState{true, viewDragMode == ViewDragMode::RectangleZoom};
    case ZoomCommand::ShowAll: return ViewCommandState{true, fitAll};
    default: return std::nullopt;
    }
}

void CMyView::zoomIn() {
    const float limit = zoomInLimit(machineType, gridSystem());
    if (zoomX >= limit && zoomY >= limit) return;
    const Size total = totalScrollSize();
    const Size next{scaledScrollLength(total.width, scrollStep, ZoomLimit::zoomInScrollCap),
                    scaledScrollLength(total.height, scrollStep, ZoomLimit::zoomInScrollCap)};
    // Both axes take the new horizontal factor.
    const float factor = zoomX * zoomStep;
    setZoom(factor, factor);
    installZoomScrollSize(next);
    refreshScrollSizes();
}

void CMyView::zoomOut() {
    if (!(static_cast<double>(zoomX) > ZoomLimit::zoomOutFloor)) return;
    const Size total = totalScrollSize();
    const Size next{static_cast<std::int32_t>(std::trunc(total.width / scrollStep)),
                    static_cast<std::int32_t>(std::trunc(total.height / scrollStep))};
    const float factor = zoomX / zoomStep;
    setZoom(factor, factor);
    installZoomScrollSize(next);
    refreshScrollSizes();
}

void CMyView::freeZoom() {
    FreeZoomData data{static_cast<double>(zoomX), static_cast<double>(zoomY)};
    const std::vector<DialogRange> ranges{
        {dlg::FreeZoomX, ZoomLimit::freeZoomMinimum, ZoomLimit::freeZoomMaximum, false},
        {dlg::FreeZoomY, ZoomLimit::freeZoomMinimum, ZoomLimit::freeZoomMaximum, false}};
    if (!host.runFreeZoom(data, ranges)) return;
    // The dialog has checked the ranges; a factor outside them must still never take effect.
    if (!freeZoomAccepts(data.x) || !freeZoomAccepts(data.y)) return;
    setZoom(static_cast<float>(data.x), static_cast<float>(data.y));
    // The work area at the new factors is what there is to scroll over, whatever the window.
    const WorkAreaSize area = currentWorkArea();
    installZoomScrollSize({scaledScrollLength(area.width, static_cast<double>(zoomX), ZoomLimit::freeZoomScrollCap),
                           scaledScrollLength(area.height, static_cast<double>(zoomY), ZoomLimit::freeZoomScrollCap)});
    refreshScrollSizes();
}

void CMyView::originalSize() {
    if (zoomX == 1.0f || zoomY == 1.0f) return;
    setZoom(1.0f, 1.0f);
    const Size client = host.clientSize();
    installZoomScrollSize({cappedLength(client.width, ZoomLimit::freeZoomScrollCap),
                           cappedLength(client.height, ZoomLimit::freeZoomScrollCap)});
    // At zoom 1 this puts the work-area size in place of the window's.
    refreshScrollSizes();
}

void CMyView::refreshScrollSizes() {
    if (isZoomed(zoomX) || isZoomed(zoomY)) {
        const Size total = totalScrollSize();
        host.setScrollSizes(total.width, total.height);
    } else {
        installZoomScrollSize(initialScrollSize(machineType, gridSystem()));
    }
    const Point scroll = host.scrollPosition();
    notifyRulers(RulerKind::Setting, scroll.x, scroll.y);
    host.invalidate(true);
}

Size CMyView::totalScrollSize() const {
    if (zoomScrollSizeSet && zoomScrollMachine == machineType && zoomScrollGrid == gridSystem())
        return zoomScrollSize;
    // A machine or grid change has put the setting's own size in place since.
    return settingScrollSize(machineType, gridSystem());
}

void CMyView::installZoomScrollSize(Size size) {
    zoomScrollSize = size;
    zoomScrollSizeSet = true;
    zoomScrollMachine = machineType;
    zoomScrollGrid = gridSystem();
    host.setScrollSizes(size.width, size.height);
}

void CMyView::setZoom(float newZoomX, float newZoomY) {
    const float oldZoomX = zoomX;
    const float oldZoomY = zoomY;
    zoomX = newZoomX;
    zoomY = newZoomY;
    // A tool waiting for its next click keeps its points on the same pattern positions.
    rescalePendingPoints(oldZoomX, oldZoomY);
}

} // namespace korva
