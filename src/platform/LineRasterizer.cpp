#include "platform/LineRasterizer.h"

#include "model/Geometry.h"

#include <algorithm>
#include <cmath>

namespace korva {

namespace {

constexpr std::int64_t CoordinateLimit = std::int64_t{1} << 50;
// Ends farther than this outside the buffer are first moved onto a box this much larger than
// the buffer, so that the exact clipping below works on small numbers. The moved end is off
// the buffer, so rounding it changes no pixel that lands on the buffer by more than the
// line's own rounding.
constexpr std::int64_t FarMargin = 256;

std::int64_t clampCoordinate(std::int64_t v) { return std::clamp(v, -CoordinateLimit, CoordinateLimit); }

std::int64_t absolute(std::int64_t v) { return v < 0 ? -v : v; }

// Ceiling of a / b for a >= 0 and b > 0.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// The cosmetic dash patterns of a screen device, in pixels along the line's longer axis:
// bit i of the mask is set when position i of the pattern paints.
struct Pattern {
    std::uint32_t mask;
    std::int32_t length;
};

constexpr std::uint32_t bits(int from, int count) { return ((std::uint32_t{1} << count) - 1) << from; }

Pattern patternOf(PenStyle style) {
    switch (style) {
    case PenStyle::Solid: return {1, 1};
    case PenStyle::Dash: return {bits(0, 18), 24};
    case PenStyle::Dot: return {bits(0, 3), 6};
    case PenStyle::DashDot: return {bits(0, 9) | bits(15, 3), 24};
    case PenStyle::DashDotDot: return {bits(0, 9) | bits(12, 3) | bits(18, 3), 24};
    case PenStyle::Null: return {0, 1};
    }
    return {1, 1};
}

} // namespace

struct LineRasterizer::Span {
    std::ptrdiff_t offset;     // index of the first pixel to paint
    std::int64_t count;        // pixels to paint
    std::ptrdiff_t majorStep;  // index change per step along the longer axis
    std::ptrdiff_t minorStep;  // index change when the shorter axis advances
    std::int64_t error;        // Bresenham numerator at the first pixel, in [0, twiceMajor)
    std::int64_t twiceMinor;
    std::int64_t twiceMajor;
    std::int32_t phase;        // pattern position of the first pixel
};

std::int32_t LineRasterizer::advance(std::int32_t phase, std::int64_t steps) const {
    if (patternLength_ == 1) return 0;
    // Short segments are the rule: spare them the division.
    if (steps < patternLength_) {
        const std::int32_t next = phase + static_cast<std::int32_t>(steps);
        return next >= patternLength_ ? next - patternLength_ : next;
    }
    return static_cast<std::int32_t>((phase + steps % patternLength_) % patternLength_);
}

void LineRasterizer::setPen(PenStyle style, std::uint32_t rgb, RasterMode mode) {
    style_ = style;
    mode_ = mode;
    copyValue_ = 0xFF000000u | (rgb & 0x00FFFFFFu);
    // NOT(dst XOR pen) on the colour bits is dst XOR (NOT pen); the alpha byte stays opaque.
    xorValue_ = ~rgb & 0x00FFFFFFu;
    const Pattern pattern = patternOf(style);
    patternMask_ = pattern.mask;
    patternLength_ = pattern.length;
    patternPosition_ = 0;
}

namespace {

template <bool NotXor> void plot(std::uint32_t* pixels, std::ptrdiff_t offset, std::uint32_t value) {
    if (NotXor)
        pixels[offset] ^= value;
    else
        pixels[offset] = value;
}

// Bresenham over `count` pixels from `offset`; gives the dash phase after the last one.
template <bool NotXor, bool Dashed>
std::int32_t paintSpan(std::uint32_t* pixels, std::ptrdiff_t offset, std::int64_t count, std::ptrdiff_t majorStep,
                       std::ptrdiff_t minorStep, std::int64_t error, std::int64_t twiceMinor, std::int64_t twiceMajor,
                       std::uint32_t value, std::uint32_t mask, std::int32_t length, std::int32_t phase) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (!Dashed || ((mask >> phase) & 1u) != 0) plot<NotXor>(pixels, offset, value);
        if (Dashed && ++phase == length) phase = 0;
        error += twiceMinor;
        if (error >= twiceMajor) {
            error -= twiceMajor;
            offset += minorStep;
        }
        offset += majorStep;
    }
    return phase;
}

// Bresenham along every segment of a polyline that lies wholly on the buffer, with the
// same start error and dash phase as a Span of each segment would have.
template <bool NotXor, bool Dashed>
std::int32_t paintPolyline(std::uint32_t* pixels, std::ptrdiff_t stride, std::span<const std::int64_t> xy,
                           std::uint32_t value, std::uint32_t mask, std::int32_t length, std::int32_t phase) {
    const std::size_t points = xy.size() / 2;
    for (std::size_t p = 1; p < points; ++p) {
        const std::int64_t x0 = xy[2 * p - 2], y0 = xy[2 * p - 1];
        const std::int64_t dx = xy[2 * p] - x0, dy = xy[2 * p + 1] - y0;
        const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
        const bool xMajor = adx >= ady;
        const std::int64_t steps = xMajor ? adx : ady;
        if (steps == 0) continue;
        std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(y0) * stride + static_cast<std::ptrdiff_t>(x0);
        const std::ptrdiff_t xStep = dx < 0 ? -1 : 1;
        const std::ptrdiff_t yStep = dy < 0 ? -stride : stride;
        if (!Dashed && steps <= 2) {
            // The short pieces of a tessellated curve: the first pixel, and for two steps
            // the one after it, which moves on the shorter axis as soon as that moves at all.
            plot<NotXor>(pixels, offset, value);
            if (steps == 2)
                plot<NotXor>(pixels,
                             offset + (xMajor ? xStep + (ady != 0 ? yStep : 0) : yStep + (adx != 0 ? xStep : 0)),
                             value);
            continue;
        }
        const std::ptrdiff_t majorStep = xMajor ? xStep : yStep;
        const std::ptrdiff_t minorStep = xMajor ? yStep : xStep;
        const std::int64_t twiceMinor = 2 * (xMajor ? ady : adx);
        const std::int64_t twiceMajor = 2 * steps;
        phase = paintSpan<NotXor, Dashed>(pixels, offset, steps, majorStep, minorStep, steps, twiceMinor, twiceMajor,
                                          value, mask, length, phase);
    }
    return phase;
}

} // namespace

void LineRasterizer::drawPolyline(std::span<const std::int64_t> xy) {
    const std::size_t points = xy.size() / 2;
    if (points < 2) return;
    bool onBuffer = patternMask_ != 0 && surface_.pixels != nullptr;
    for (std::size_t p = 0; onBuffer && p < points; ++p) {
        const std::int64_t x = xy[2 * p], y = xy[2 * p + 1];
        onBuffer = x >= 0 && y >= 0 && x < surface_.width && y < surface_.height;
    }
    if (!onBuffer) {
        for (std::size_t p = 1; p < points; ++p) drawSegment(xy[2 * p - 2], xy[2 * p - 1], xy[2 * p], xy[2 * p + 1]);
        return;
    }
    const bool dashed = patternLength_ > 1;
    const bool notXor = mode_ == RasterMode::NotXor;
    const std::uint32_t value = notXor ? xorValue_ : copyValue_;
    const std::span<const std::int64_t> even = xy.first(2 * points);
    auto run = [&](auto fn) {
        return fn(surface_.pixels, surface_.stride, even, value, patternMask_, patternLength_, patternPosition_);
    };
    std::int32_t phase = 0;
    if (notXor)
        phase = dashed ? run(paintPolyline<true, true>) : run(paintPolyline<true, false>);
    else
        phase = dashed ? run(paintPolyline<false, true>) : run(paintPolyline<false, false>);
    if (dashed) patternPosition_ = phase;
}

void LineRasterizer::paint(const Span& s) {
    const bool dashed = patternLength_ > 1;
    const bool notXor = mode_ == RasterMode::NotXor;
    const std::uint32_t value = notXor ? xorValue_ : copyValue_;
    auto run = [&](auto fn) {
        fn(surface_.pixels, s.offset, s.count, s.majorStep, s.minorStep, s.error, s.twiceMinor, s.twiceMajor, value,
           patternMask_, patternLength_, s.phase);
    };
    if (notXor) {
        if (dashed)
            run(paintSpan<true, true>);
        else
            run(paintSpan<true, false>);
    } else {
        if (dashed)
            run(paintSpan<false, true>);
        else
            run(paintSpan<false, false>);
    }
}

void LineRasterizer::drawSegment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    x0 = clampCoordinate(x0);
    y0 = clampCoordinate(y0);
    x1 = clampCoordinate(x1);
    y1 = clampCoordinate(y1);
    const std::int64_t fullDx = x1 - x0;
    const std::int64_t fullDy = y1 - y0;
    const bool fullXMajor = absolute(fullDx) >= absolute(fullDy);
    const std::int64_t fullSteps = fullXMajor ? absolute(fullDx) : absolute(fullDy);
    if (fullSteps == 0) return;

    // The pattern moves on by the whole segment whether or not any of it is visible, so the
    // dashes of a polyline do not jump where it leaves the buffer and comes back.
    const std::int32_t startPhase = patternPosition_;
    if (patternLength_ > 1) patternPosition_ = advance(startPhase, fullSteps);
    if (patternMask_ == 0 || surface_.pixels == nullptr || surface_.width <= 0 || surface_.height <= 0) return;

    if (x0 >= 0 && y0 >= 0 && x0 < surface_.width && y0 < surface_.height && x1 >= 0 && y1 >= 0 &&
        x1 < surface_.width && y1 < surface_.height) {
        // Both ends on the buffer, so is everything between them: no clipping to do.
        const std::ptrdiff_t stride = surface_.stride;
        const std::int64_t minorSteps = fullXMajor ? absolute(fullDy) : absolute(fullDx);
        const std::ptrdiff_t xStep = fullDx < 0 ? -1 : 1;
        const std::ptrdiff_t yStep = fullDy < 0 ? -stride : stride;
        Span span{};
        span.offset = static_cast<std::ptrdiff_t>(y0) * stride + static_cast<std::ptrdiff_t>(x0);
        span.count = fullSteps;
        span.majorStep = fullXMajor ? xStep : yStep;
        span.minorStep = fullXMajor ? yStep : xStep;
        span.error = fullSteps;
        span.twiceMinor = 2 * minorSteps;
        span.twiceMajor = 2 * fullSteps;
        span.phase = startPhase;
        paint(span);
        return;
    }

    const std::int64_t width = surface_.width;
    const std::int64_t height = surface_.height;
    std::int64_t ax = x0, ay = y0, bx = x1, by = y1;
    auto farOff = [&](std::int64_t x, std::int64_t y) {
        return x < -FarMargin || x > width - 1 + FarMargin || y < -FarMargin || y > height - 1 + FarMargin;
    };
    if (farOff(ax, ay) || farOff(bx, by)) {
        // Liang-Barsky against the enlarged box, in double: only the moved ends are rounded.
        const double px = static_cast<double>(x0), py = static_cast<double>(y0);
        const double ddx = static_cast<double>(fullDx), ddy = static_cast<double>(fullDy);
        const double lo = static_cast<double>(-FarMargin);
        const Box box{lo, lo, static_cast<double>(width - 1 + FarMargin), static_cast<double>(height - 1 + FarMargin)};
        double t0 = 0.0, t1 = 1.0;
        if (!clipSegmentToBox(px, py, ddx, ddy, box, t0, t1)) return;
        if (t0 > 0.0) {
            ax = static_cast<std::int64_t>(std::floor(px + t0 * ddx + 0.5));
            ay = static_cast<std::int64_t>(std::floor(py + t0 * ddy + 0.5));
        }
        if (t1 < 1.0) {
            bx = static_cast<std::int64_t>(std::floor(px + t1 * ddx + 0.5));
            by = static_cast<std::int64_t>(std::floor(py + t1 * ddy + 0.5));
        }
    }
    const std::int64_t skipped = fullXMajor ? absolute(ax - x0) : absolute(ay - y0);
    const std::int32_t phaseAtA = advance(startPhase, skipped);

    const std::int64_t dx = bx - ax;
    const std::int64_t dy = by - ay;
    const bool xMajor = absolute(dx) >= absolute(dy);
    const std::int64_t steps = xMajor ? absolute(dx) : absolute(dy);
    const std::int64_t minorSteps = xMajor ? absolute(dy) : absolute(dx);
    if (steps == 0) return;
    const std::int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t majorStart = xMajor ? ax : ay;
    const std::int64_t minorStart = xMajor ? ay : ax;
    const std::int64_t majorSize = xMajor ? width : height;
    const std::int64_t minorSize = xMajor ? height : width;

    // Pixel i (0 <= i < steps) sits at major = majorStart + majorSign * i and
    // minor = minorStart + minorSign * q(i), q(i) = floor((2 i minorSteps + steps) / (2 steps)).
    // Find the run of i whose pixels fall on the buffer.
    std::int64_t first = 0;
    std::int64_t last = steps - 1;
    if (majorSign > 0) {
        first = std::max(first, -majorStart);
        last = std::min(last, majorSize - 1 - majorStart);
    } else {
        first = std::max(first, majorStart - (majorSize - 1));
        last = std::min(last, majorStart);
    }
    if (first > last) return;
    const std::int64_t qLow = minorSign > 0 ? -minorStart : minorStart - (minorSize - 1);
    const std::int64_t qHigh = minorSign > 0 ? minorSize - 1 - minorStart : minorStart;
    if (qHigh < 0) return; // q never goes below 0
    if (minorSteps == 0) {
        if (qLow > 0) return;
    } else {
        // q(i) >= k  <=>  i >= (2k - 1) steps / (2 minorSteps)
        if (qLow > 0) first = std::max(first, ceilDiv((2 * qLow - 1) * steps, 2 * minorSteps));
        // q(i) <= k  <=>  i < (2k + 1) steps / (2 minorSteps)
        last = std::min(last, ceilDiv((2 * qHigh + 1) * steps, 2 * minorSteps) - 1);
    }
    if (first > last) return;

    const std::int64_t numerator = 2 * first * minorSteps + steps;
    const std::int64_t q = numerator / (2 * steps);
    const std::int64_t major = majorStart + majorSign * first;
    const std::int64_t minor = minorStart + minorSign * q;
    const std::int64_t x = xMajor ? major : minor;
    const std::int64_t y = xMajor ? minor : major;
    const std::ptrdiff_t stride = surface_.stride;
    Span span{};
    span.offset = static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x);
    span.count = last - first + 1;
    span.majorStep = static_cast<std::ptrdiff_t>(majorSign) * (xMajor ? 1 : stride);
    span.minorStep = static_cast<std::ptrdiff_t>(minorSign) * (xMajor ? stride : 1);
    span.error = numerator % (2 * steps);
    span.twiceMinor = 2 * minorSteps;
    span.twiceMajor = 2 * steps;
    span.phase = advance(phaseAtA, first);
    paint(span);
}

} // namespace korva
