#include "render/ArcDrawing.h"

#include "model/Geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korva {

namespace {

constexpr double PixelsPerSegment = 1.6;

// Slack around the circle for truncated vertices and an end point a fraction off the circle.
constexpr double CircleSlack = 2.0;

// An arc wholly inside the window is a few thousand segments at most (the window is a
// screen's size); past this it takes the tested path, which never holds more than a run.
constexpr std::int64_t FastPathSegments = std::int64_t{1} << 20;

// True when no segment of the arc can reach the window: the circle's box misses it, or the
// window lies wholly inside the circle, clear of the chords that cut inside it.
bool arcHiddenFrom(const ClipWindow& window, const ArcPlan& plan, double stepAngle) {
    const double reach = plan.r + CircleSlack;
    if (plan.cx + reach < window.left || plan.cx - reach > window.right || plan.cy + reach < window.top ||
        plan.cy - reach > window.bottom)
        return true;
    const double halfSine = std::sin(std::fabs(stepAngle) / 4.0);
    const double sagitta = 2.0 * plan.r * halfSine * halfSine;
    const double farX = std::max(std::fabs(window.left - plan.cx), std::fabs(window.right - plan.cx));
    const double farY = std::max(std::fabs(window.top - plan.cy), std::fabs(window.bottom - plan.cy));
    return std::hypot(farX, farY) < plan.r - sagitta - CircleSlack;
}

} // namespace

ArcPlan planArc(const double x[3], const double y[3]) {
    ArcPlan plan;
    const bool firstIsThrough = x[0] == x[1] && y[0] == y[1];
    const bool firstIsEnd = x[0] == x[2] && y[0] == y[2];
    const bool throughIsEnd = x[1] == x[2] && y[1] == y[2];
    if (firstIsThrough || firstIsEnd || throughIsEnd) return plan;
    if ((y[2] - y[1]) * (x[1] - x[0]) == (x[2] - x[1]) * (y[1] - y[0])) return plan;
    const Circle circle = circleThrough3(x, y);
    // Points that are nearly collinear, or so far out that their squares overflow, leave no
    // usable circle; they are drawn straight like collinear ones.
    if (!std::isfinite(circle.cx) || !std::isfinite(circle.cy) || !std::isfinite(circle.r) || !(circle.r > 0.0))
        return plan;
    orientationSign(x, y, plan.direction);
    // The turn from P1 to P3 in the direction that passes P2. Taken from the same direction
    // the rotation uses, so the rotated point always arrives at P3, never at its mirror
    // image on the other side of the chord.
    const double startAngle = std::atan2(y[0] - circle.cy, x[0] - circle.cx);
    const double endAngle = std::atan2(y[2] - circle.cy, x[2] - circle.cx);
    double sweep = std::fmod(plan.direction * (endAngle - startAngle), 2.0 * Pi);
    if (sweep <= 0.0) sweep += 2.0 * Pi;
    const double segments = std::ceil(sweep * circle.r / PixelsPerSegment);
    plan.segments = segments >= static_cast<double>(MaxArcSegments) ? MaxArcSegments
                    : segments >= 1.0                                ? static_cast<std::int64_t>(segments)
                                                                     : 1;
    plan.curved = true;
    plan.cx = circle.cx;
    plan.cy = circle.cy;
    plan.r = circle.r;
    plan.sweep = sweep;
    return plan;
}

bool drawArcPolyline(DeviceContext& dc, const ClipWindow& window, const double x[3], const double y[3], double endX,
                     double endY) {
    const ArcPlan plan = planArc(x, y);
    if (!plan.curved) {
        drawClippedSegment(dc, window, x[0], y[0], x[1], y[1]);
        drawClippedSegment(dc, window, x[1], y[1], x[2], y[2]);
        return false;
    }
    const double stepAngle = plan.direction * plan.sweep / static_cast<double>(plan.segments);
    if (arcHiddenFrom(window, plan, stepAngle)) {
        dc.moveTo(truncToInt(endX), truncToInt(endY));
        return true;
    }
    // The k-th vertex is P1 + (R^k - I)(P1 - C), R the rotation by the step angle, carried
    // as the offset from P1: far from the origin the offsets stay small and exact where
    // P1 + R^k (P1 - C) would lose the low digits to the size of C.
    const double cosine = std::cos(stepAngle);
    const double sine = std::sin(stepAngle);
    const double halfSine = std::sin(stepAngle / 2.0);
    const double cosineLessOne = -2.0 * halfSine * halfSine;
    const double radialX = x[0] - plan.cx;
    const double radialY = y[0] - plan.cy;
    const double firstX = radialX * cosineLessOne - radialY * sine;
    const double firstY = radialX * sine + radialY * cosineLessOne;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double fromX = x[0];
    double fromY = y[0];
    // Segments with both ends in the window are drawn unchanged and gathered into runs that
    // go to the device as one polyline each; a segment that leaves the window is cut on its
    // own and ends the run.
    std::vector<Point> run;
    auto flush = [&] {
        if (run.size() > 1) dc.polyline(run);
        run.clear();
    };
    // The window by value: the loop writes through the run's storage, which the compiler
    // cannot tell apart from a window behind a reference, and would read it again per point.
    const ClipWindow clip = window;
    // Inside a window that lies within the int range a plain conversion truncates as
    // truncToInt does, without its saturation.
    const bool windowFitsInt = clip.left > -2147483648.0 && clip.right < 2147483647.0 &&
                               clip.top > -2147483648.0 && clip.bottom < 2147483647.0;
    run.reserve(static_cast<std::size_t>(std::min<std::int64_t>(plan.segments, 4096)) + 1);
    auto next = [&](std::int64_t k, double& toX, double& toY) {
        toX = endX;
        toY = endY;
        if (k < plan.segments) {
            const double nextX = cosine * offsetX - sine * offsetY + firstX;
            const double nextY = sine * offsetX + cosine * offsetY + firstY;
            offsetX = nextX;
            offsetY = nextY;
            toX = x[0] + offsetX;
            toY = y[0] + offsetY;
        }
    };
    const double reach = plan.r + CircleSlack;
    if (windowFitsInt && plan.segments < FastPathSegments && clip.contains(plan.cx - reach, plan.cy - reach) &&
        clip.contains(plan.cx + reach, plan.cy + reach) && clip.contains(fromX, fromY) && clip.contains(endX, endY)) {
        // The whole circle lies inside the window, so every vertex does: one polyline, no
        // tests, written in place.
        run.resize(static_cast<std::size_t>(plan.segments) + 1);
        Point* vertex = run.data();
        *vertex++ = {static_cast<std::int32_t>(fromX), static_cast<std::int32_t>(fromY)};
        for (std::int64_t k = 1; k <= plan.segments; ++k) {
            double toX = 0.0;
            double toY = 0.0;
            next(k, toX, toY);
            *vertex++ = {static_cast<std::int32_t>(toX), static_cast<std::int32_t>(toY)};
        }
        flush();
        return true;
    }
    auto toInt = [windowFitsInt](double v) { return windowFitsInt ? static_cast<std::int32_t>(v) : truncToInt(v); };
    bool fromInside = clip.contains(fromX, fromY);
    for (std::int64_t k = 1; k <= plan.segments; ++k) {
        double toX = 0.0;
        double toY = 0.0;
        next(k, toX, toY);
        const bool toInside = clip.contains(toX, toY);
        if (fromInside && toInside) {
            if (run.empty()) run.push_back({toInt(fromX), toInt(fromY)});
            run.push_back({toInt(toX), toInt(toY)});
        } else {
            flush();
            drawClippedSegment(dc, clip, fromX, fromY, toX, toY);
        }
        fromInside = toInside;
        fromX = toX;
        fromY = toY;
    }
    flush();
    return true;
}

} // namespace korva
