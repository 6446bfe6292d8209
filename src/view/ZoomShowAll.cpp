#include "view/CMyView.h"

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

} // namespace

void CMyView::toggleShowAll() {
    if (!fitAll) {
        const Size client = host.clientSize();
        const Extents before = patternExtents(doc.elementList);
        // Nothing to fit, or nowhere to fit it.
        if (!hasLiveExtents(before) || client.width <= 0 || client.height <= 0) return;
        fitAll = true;
        showGrid = false;
        const double fit = std::min(axisFit(client.width, std::fabs(before.maxX - before.minX)),
                                    axisFit(client.height, std::fabs(before.maxY - before.minY)));
        // A single point or a tiny window must not give a factor no zoom command could.
        const double factor = std::clamp(std::isnan(fit) ? 1.0 : fit, ZoomLimit::freeZoomMinimum,
                                         ZoomLimit::freeZoomMaximum);
        setZoom(static_cast<float>(factor), static_cast<float>(factor));
        const Extents extents = patternExtents(doc.elementList);
        extentMinX = extents.minX;
        extentMinY = extents.minY;
        extentMaxX = extents.maxX;
        extentMaxY = extents.maxY;
        // The extents are pattern units; the move takes view points at the new factor.
        const Point scroll = host.scrollPosition();
        movePatternForShowAll(modelCornerToView(extents.minX, extents.minY, mapping()),
                              {saturatingAdd(scroll.x, ZoomLimit::showAllMargin),
                               saturatingAdd(scroll.y, ZoomLimit::showAllMargin)});
    } else {
        fitAll = false;
        setZoom(1.0f, 1.0f);
        showGrid = true;
        const Extents extents = patternExtents(doc.elementList);
        extentMinX = extents.minX;
        extentMinY = extents.minY;
        extentMaxX = extents.maxX;
        extentMaxY = extents.maxY;
        if (hasLiveExtents(extents)) {
            // Back to where the machine starts: the near corner for the multi-needle machine,
            // the far corner of the work area for the single-needle ones.
            if (isMultiNeedle(machineType)) {
                movePatternForShowAll(modelCornerToView(extents.minX, extents.minY, mapping()), {0, 0});
            } else {
                const WorkAreaSize area = currentWorkArea();
                movePatternForShowAll(modelCornerToView(extents.maxX, extents.maxY, mapping()),
                                      {area.width, area.height});
            }
        }
    }
    toolMode = ToolMode::Select;
    // The scroll sizes stay, but the rulers must show the new factor.
    const Point scroll = host.scrollPosition();
    notifyRulers(RulerKind::Setting, scroll.x, scroll.y);
    host.invalidate(true);
}

void CMyView::movePatternForShowAll(Point from, Point to) {
    const ViewMapping map = mapping();
    const std::int32_t dx =
        roundHalfAwayFromZero((static_cast<double>(to.x) - from.x) / static_cast<double>(map.zoomX));
    const std::int32_t dy =
        roundHalfAwayFromZero((static_cast<double>(to.y) - from.y) / static_cast<double>(map.zoomY));
    HistoryRecord record;
    record.kind = ElementKind::HistoryMove;
    for (Entry& entry : doc.elementList) {
        PatternElement* element = liveDrawable(entry);
        if (!element) continue;
        for (int i = 0; i < element->pointTotal(); ++i) {
            element->points[static_cast<std::size_t>(i)].x = saturatingAdd(element->points[static_cast<std::size_t>(i)].x, dx);
            element->points[static_cast<std::size_t>(i)].y = saturatingAdd(element->points[static_cast<std::size_t>(i)].y, dy);
        }
        element->state = 5; // moved by a recorded Move
        record.ids.push_back(element->id);
    }
    if (record.ids.empty()) return;
    record.values = {dx, dy, 0, 0};
    doc.elementList.emplace_back(std::move(record));
    doc.SetModifiedFlag();
}

} // namespace korva
