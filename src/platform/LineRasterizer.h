#pragma once
// One-pixel lines drawn straight into a 32-bit pixel buffer the way a screen device draws
// them: Bresenham steps along the longer axis, the end pixel left out, a dash pattern that
// runs on from one segment to the next, copy or not-xor pixels. Lines are clipped to the
// buffer exactly, in integer arithmetic that cannot overflow whatever the coordinates.
// It knows nothing of map modes, wide pens or anti-aliasing: the caller maps coordinates
// to device pixels and sends everything else elsewhere.

#include "platform/DeviceContext.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace korva {

// A pixel buffer owned by someone else: 0xAARRGGBB pixels, `stride` pixels per row.
struct PixelSurface {
    std::uint32_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::ptrdiff_t stride = 0;
};

class LineRasterizer {
public:
    LineRasterizer() = default;
    explicit LineRasterizer(const PixelSurface& surface) : surface_(surface) {}

    void setSurface(const PixelSurface& surface) { surface_ = surface; }
    // `rgb` is 0x??RRGGBB. Selecting a pen starts its dash pattern afresh.
    void setPen(PenStyle style, std::uint32_t rgb, RasterMode mode);
    // The next segment starts at the beginning of the dash pattern.
    void restartPattern() { patternPosition_ = 0; }
    std::int32_t patternPosition() const { return patternPosition_; }
    // Puts the pattern back where patternPosition() found it, so a figure drawn in between
    // does not disturb a polyline's dashes.
    void setPatternPosition(std::int32_t position) {
        patternPosition_ = position >= 0 && position < patternLength_ ? position : 0;
    }

    // Paints the pixels from (x0, y0) up to, but not including, (x1, y1), in device pixels.
    // Any int64 coordinates are accepted; those beyond +-2^50 are limited to it first.
    void drawSegment(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
    // Paints the segments from each point to the next, the same pixels and dashes as
    // drawSegment called for each in turn: every end pixel is left out, so where two
    // segments meet the pixel is painted once, also in not-xor. A polyline wholly on the
    // buffer is walked in one pass with no clipping; `xy` holds x0, y0, x1, y1, ...
    void drawPolyline(std::span<const std::int64_t> xy);

private:
    struct Span; // one run of pixels to paint, already clipped
    void paint(const Span& span);
    // The pattern position `steps` pixels after `phase`.
    std::int32_t advance(std::int32_t phase, std::int64_t steps) const;

    PixelSurface surface_;
    PenStyle style_ = PenStyle::Solid;
    RasterMode mode_ = RasterMode::Copy;
    std::uint32_t copyValue_ = 0xFF000000u; // the pixel written in copy mode
    std::uint32_t xorValue_ = 0x00FFFFFFu;  // what not-xor flips: NOT pen, alpha kept
    std::uint32_t patternMask_ = 0;         // bit i set: pattern position i paints
    std::int32_t patternLength_ = 1;
    std::int32_t patternPosition_ = 0;
};

} // namespace korva
