#include "model/ElementList.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {
// What std::fmin and std::fmax give (a NaN gives way to a number), without a call into the
// maths library for every element: the extents of a pattern of a million stitches are taken
// more than once when it is opened and saved.
double smaller(double a, double b) { return b < a || std::isnan(a) ? b : a; }
double larger(double a, double b) { return b > a || std::isnan(a) ? b : a; }
} // namespace

Box elementBounds(const PatternElement& element) {
    if (isCurve(element.kind)) return arcBounds(element);
    const Point a = element.points[0];
    const Point b = element.points[1];
    return {double(std::min(a.x, b.x)), double(std::min(a.y, b.y)), double(std::max(a.x, b.x)),
            double(std::max(a.y, b.y))};
}

void computeExtents(const ElementList& list, double& minX, double& maxX, double& minY, double& maxY) {
    if (list.empty()) {
        minX = maxX = minY = maxY = 0.0;
        return;
    }
    for (const Entry& entry : list) {
        const PatternElement* element = liveDrawable(entry);
        if (!element) continue;
        const Box box = elementBounds(*element);
        minX = smaller(minX, box.minX);
        maxX = larger(maxX, box.maxX);
        minY = smaller(minY, box.minY);
        maxY = larger(maxY, box.maxY);
    }
}

Extents patternExtents(const ElementList& list) {
    Extents extents;
    computeExtents(list, extents.minX, extents.maxX, extents.minY, extents.maxY);
    return extents;
}

void moveElements(ElementList& list, ElementList::iterator position, std::int32_t dx, std::int32_t dy,
                  std::optional<Point>* firstStart) {
    for (auto it = position; it != list.end(); ++it) {
        PatternElement* element = liveDrawable(*it);
        if (!element) continue;
        for (int i = 0; i < element->pointTotal(); ++i) {
            element->points[i].x = saturatingAdd(element->points[i].x, dx);
            element->points[i].y = saturatingAdd(element->points[i].y, dy);
        }
        if (firstStart && !firstStart->has_value()) *firstStart = element->start();
    }
}

ShiftResult shiftFollowing(ElementList& list, ElementList::iterator position, const double X[3],
                           const double Y[3]) {
    ShiftResult result;
    result.dx = truncToInt(X[2] - X[1]);
    result.dy = truncToInt(Y[2] - Y[1]);
    if (position == list.end()) return result;
    result.applied = true;
    moveElements(list, position, result.dx, result.dy, &result.firstStart);
    return result;
}

bool hasDrawableEntries(const ElementList& list) {
    for (const Entry& entry : list) {
        const PatternElement* element = asElement(entry);
        if (element && isDrawable(element->kind)) return true;
    }
    return false;
}

void purgeEntries(ElementList& list) { list.clear(); }

} // namespace korva
