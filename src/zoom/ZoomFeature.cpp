#include "zoom/ZoomFeature.h"

#include "context/ScrollSizes.h"
#include "model/Geometry.h"
#include "resources/DialogIds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korva {

namespace {

// The scrollable size follows the factor by this step, written as the decimal it stands for
// (the float factor itself is a hair above 1.2, which would cost whole pixels on long sides).
constexpr double scrollStep = 1.2;

bool freeZoomAccepts(double factor) {
    return std::isfinite(factor) && factor >= ZoomLimit::freeZoomMinimum &&
           factor <= ZoomLimit::freeZoomMaximum;
}

std::int32_t cappedLength(std::int32_t length, std::int32_t cap) { return std::clamp(length, 0, cap); }

} // namespace

bool ZoomFeature::onCommand(CommandId id) {
    switch (id) {
    case CommandId::ZoomIn: zoomIn(); return true;
    case CommandId::ZoomOut: zoomOut(); return true;
    case CommandId::FreeZoom: freeZoom(); return true;
    case CommandId::OriginalSize: originalSize(); return true;
    case CommandId::RectangleZoom:
        // The command again takes the armed rectangle back.
        if (zoom.viewDragMode == DragMode::RectangleZoom)
            disarm();
        else
            arm(DragMode::RectangleZoom);
        return true;
    case CommandId::ViewDrag:
        // Only a zoomed view has anywhere to be dragged to.
        if (isZoomed(zoom.zoomX) || isZoomed(zoom.zoomY)) arm(DragMode::ViewDrag);
        return true;
    case CommandId::ShowAll: toggleShowAll(); return true;
    default: return false;
    }
}

std::optional<ViewCommandState> ZoomFeature::commandState(CommandId id) const {
    switch (id) {
    case CommandId::ZoomIn: {
        const float limit = zoomInLimit(machineType(), gridSystem());
        const Size total = totalScrollSize();
        const bool atLimit = zoom.zoomX >= limit && zoom.zoomY >= limit;
        const bool scrollFull =
            total.width == ZoomLimit::zoomInScrollCap || total.height == ZoomLimit::zoomInScrollCap;
        return ViewCommandState{!atLimit && !scrollFull, false};
    }
    case CommandId::ZoomOut:
        return ViewCommandState{static_cast<double>(zoom.zoomX) > ZoomLimit::zoomOutFloor, false};
    case CommandId::FreeZoom:
    case CommandId::OriginalSize: return ViewCommandState{};
    case CommandId::ViewDrag:
        return ViewCommandState{isZoomed(zoom.zoomX) || isZoomed(zoom.zoomY),
                                zoom.viewDragMode == DragMode::ViewDrag};
    case CommandId::RectangleZoom:
        return ViewCommandState{true, zoom.viewDragMode == DragMode::RectangleZoom};
    case CommandId::ShowAll: return ViewCommandState{true, zoom.fitAll};
    default: return std::nullopt;
    }
}

void ZoomFeature::zoomIn() {
    const float limit = zoomInLimit(machineType(), gridSystem());
    if (zoom.zoomX >= limit && zoom.zoomY >= limit) return;
    const Size total = totalScrollSize();
    const Size next{scaledScrollLength(total.width, scrollStep, ZoomLimit::zoomInScrollCap),
                    scaledScrollLength(total.height, scrollStep, ZoomLimit::zoomInScrollCap)};
    // Both axes take the new horizontal factor.
    const float factor = zoom.zoomX * zoom.zoomStep;
    setZoom(factor, factor);
    installZoomScrollSize(next);
    refreshScrollSizes();
}

void ZoomFeature::zoomOut() {
    if (!(static_cast<double>(zoom.zoomX) > ZoomLimit::zoomOutFloor)) return;
    const Size total = totalScrollSize();
    const Size next{static_cast<std::int32_t>(std::trunc(total.width / scrollStep)),
                    static_cast<std::int32_t>(std::trunc(total.height / scrollStep))};
    const float factor = zoom.zoomX / zoom.zoomStep;
    setZoom(factor, factor);
    installZoomScrollSize(next);
    refreshScrollSizes();
}

void ZoomFeature::freeZoom() {
    FreeZoomData data{static_cast<double>(zoom.zoomX), static_cast<double>(zoom.zoomY)};
    const std::vector<DialogRange> ranges{
        {dlg::FreeZoomX, ZoomLimit::freeZoomMinimum, ZoomLimit::freeZoomMaximum, false},
        {dlg::FreeZoomY, ZoomLimit::freeZoomMinimum, ZoomLimit::freeZoomMaximum, false}};
    if (!ctx.host().runFreeZoom(data, ranges)) return;
    // The dialog has checked the ranges; a factor outside them must still never take effect.
    if (!freeZoomAccepts(data.x) || !freeZoomAccepts(data.y)) return;
    setZoom(static_cast<float>(data.x), static_cast<float>(data.y));
    // The work area at the new factors is what there is to scroll over, whatever the window.
    const WorkAreaSize area = workArea(machineType(), gridSystem());
    installZoomScrollSize(
        {scaledScrollLength(area.width, static_cast<double>(zoom.zoomX), ZoomLimit::freeZoomScrollCap),
         scaledScrollLength(area.height, static_cast<double>(zoom.zoomY), ZoomLimit::freeZoomScrollCap)});
    refreshScrollSizes();
}

void ZoomFeature::originalSize() {
    if (zoom.zoomX == 1.0f || zoom.zoomY == 1.0f) return;
    setZoom(1.0f, 1.0f);
    const Size client = ctx.host().clientSize();
    installZoomScrollSize({cappedLength(client.width, ZoomLimit::freeZoomScrollCap),
                           cappedLength(client.height, ZoomLimit::freeZoomScrollCap)});
    // At zoom 1 this puts the work-area size in place of the window's.
    refreshScrollSizes();
}

void ZoomFeature::startNewPattern() {
    disarm();
    zoom.zoomX = 1.0f;
    zoom.zoomY = 1.0f;
    zoom.zoomScrollSizeSet = false;
    if (zoom.fitAll) {
        zoom.fitAll = false;
        grid.showGrid(true);
    }
}

void ZoomFeature::refreshScrollSizes() {
    if (isZoomed(zoom.zoomX) || isZoomed(zoom.zoomY)) {
        const Size total = totalScrollSize();
        ctx.host().setScrollSizes(total.width, total.height);
    } else {
        installZoomScrollSize(initialScrollSize(machineType(), gridSystem()));
    }
    ctx.notifyRulers(RulerKind::Setting);
    ctx.host().invalidate(true);
}

Size ZoomFeature::totalScrollSize() const {
    if (zoom.zoomScrollSizeSet && zoom.zoomScrollMachine == machineType() &&
        zoom.zoomScrollGrid == gridSystem())
        return zoom.zoomScrollSize;
    // A machine or grid change has put the setting's own size in place since.
    return settingScrollSize(machineType(), gridSystem());
}

void ZoomFeature::installZoomScrollSize(Size size) {
    zoom.zoomScrollSize = size;
    zoom.zoomScrollSizeSet = true;
    zoom.zoomScrollMachine = machineType();
    zoom.zoomScrollGrid = gridSystem();
    ctx.host().setScrollSizes(size.width, size.height);
}

void ZoomFeature::setZoom(float newZoomX, float newZoomY) {
    const float oldZoomX = zoom.zoomX;
    const float oldZoomY = zoom.zoomY;
    zoom.zoomX = newZoomX;
    zoom.zoomY = newZoomY;
    // A tool waiting for its next click keeps its points on the same pattern positions.
    ctx.announce({ViewEvent::Kind::ZoomChanged, oldZoomX, oldZoomY});
}

} // namespace korva
