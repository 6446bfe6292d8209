// Show all: the whole pattern fitted into the window (and moved there, as a recorded Move),
// and back to zoom 1 with the pattern at the corner the machine starts from.

#include "zoom/ZoomFeature.h"

#include "context/ScrollSizes.h"
#include "model/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korva {

namespace {

bool hasLiveExtents(const Extents& extents) {
    return extents.maxX >= extents.minX && extents.maxY >= extents.minY;
}

// The factor that fits one axis of the pattern into the window with the margin on both sides;
// a pattern without extent along the axis leaves it free.
double axisFit(std::int32_t clientLength, double span) {
    if (!(span > 0.0)) return std::numeric_limits<double>::infinity();
    return (static_cast<double>(clientLength) - 2.0 * ZoomLimit::showAllMargin) / span;
}

Point modelCornerToView(double x, double y, ViewMapping map) {
    return {roundHalfAwayFromZero(x * static_cast<double>(map.zoomX)),
            roundHalfAwayFromZero(y * static_cast<double>(map.zoomY))};
}

std::int32_t farScroll(std::int32_t total, std::int32_t client) { return std::max(0, total - client); }

} // namespace

void ZoomFeature::toggleShowAll() {
    const ElementList& elements = ctx.document().elements();
    ViewHost& host = ctx.host();
    if (!zoom.fitAll) {
        const Size client = host.clientSize();
        // An empty list has extents 0, 0, 0, 0, which are no pattern to fit.
        const Extents before = patternExtents(elements);
        if (elements.empty() || !hasLiveExtents(before) || client.width <= 0 || client.height <= 0) return;
        zoom.fitAll = true;
        grid.showGrid(false);
        const double fit = std::min(axisFit(client.width, std::fabs(before.maxX - before.minX)),
                                    axisFit(client.height, std::fabs(before.maxY - before.minY)));
        // A single point or a tiny window must not give a factor no zoom command could.
        const double factor =
            std::clamp(std::isnan(fit) ? 1.0 : fit, ZoomLimit::freeZoomMinimum, ZoomLimit::freeZoomMaximum);
        setZoom(static_cast<float>(factor), static_cast<float>(factor));
        // The extents are pattern units; the move takes view points at the new factor.
        const Point scroll = host.scrollPosition();
        movePatternForShowAll(modelCornerToView(before.minX, before.minY, mapping()),
                              {saturatingAdd(scroll.x, ZoomLimit::showAllMargin),
                               saturatingAdd(scroll.y, ZoomLimit::showAllMargin)});
    } else {
        zoom.fitAll = false;
        setZoom(1.0f, 1.0f);
        grid.showGrid(true);
        const Extents extents = patternExtents(elements);
        const bool multiNeedle = isMultiNeedle(machineType());
        const WorkAreaSize area = workArea(machineType(), gridSystem());
        if (!elements.empty() && hasLiveExtents(extents)) {
            // Back to where the machine starts: the near corner for the multi-needle machine,
            // the far corner of the work area for the single-needle ones.
            if (multiNeedle)
                movePatternForShowAll(modelCornerToView(extents.minX, extents.minY, mapping()), {0, 0});
            else
                movePatternForShowAll(modelCornerToView(extents.maxX, extents.maxY, mapping()),
                                      {area.width, area.height});
        }
        // A zoom before Show all left its scrollable size and position behind: at zoom 1 the
        // window scrolls over the work area again, and shows the corner the pattern went to.
        zoom.zoomScrollSizeSet = false;
        const Size total = initialScrollSize(machineType(), gridSystem());
        installZoomScrollSize(total);
        const Size client = host.clientSize();
        if (multiNeedle)
            host.scrollTo(0, 0);
        else
            host.scrollTo(farScroll(total.width, client.width), farScroll(total.height, client.height));
    }
    modes.selectTool();
    // The rulers must show the new factor.
    ctx.notifyRulers(RulerKind::Setting);
    host.invalidate(true);
}

void ZoomFeature::movePatternForShowAll(Point from, Point to) {
    const ViewMapping map = mapping();
    const std::int32_t dx =
        roundHalfAwayFromZero((static_cast<double>(to.x) - from.x) / static_cast<double>(map.zoomX));
    const std::int32_t dy =
        roundHalfAwayFromZero((static_cast<double>(to.y) - from.y) / static_cast<double>(map.zoomY));
    ctx.document().moveAll(dx, dy, true);
}

} // namespace korva
