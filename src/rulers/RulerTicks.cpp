#include "rulers/RulerTicks.h"

#include "model/Geometry.h"

#include <algorithm>
#include <cmath>

namespace korva {

std::optional<RulerScale> rulerScale(int machineType, bool gridEnglish) {
    // Labelled ticks cross the whole ruler; medium ones start 10 pixels in, short ones 12.
    auto scale = [](std::int32_t labelled, std::int32_t medium, std::int32_t shortTicks, std::int32_t divisor,
                    std::int32_t factor) {
        RulerScale s;
        s.passes = {TickPass{labelled, 0, true}, TickPass{medium, 10, false}, TickPass{shortTicks, 12, false}};
        s.labelDivisor = divisor;
        s.labelFactor = factor;
        return s;
    };
    if (machineType == 1) {
        // 1/64 inch: an inch, a quarter, an eighth. 1/4 mm: 25 mm, 2.5 mm, 1.25 mm.
        return gridEnglish ? scale(64, 16, 8, 64, 1) : scale(100, 10, 5, 100, 25);
    }
    if (machineType == 2 || machineType == 4) {
        // 1/32 inch: an inch, a quarter, an eighth. 1 mm: 50 mm, 10 mm, 5 mm.
        return gridEnglish ? scale(32, 8, 4, 32, 1) : scale(50, 10, 5, 50, 1);
    }
    return std::nullopt;
}

std::vector<RulerTick> rulerTicks(const RulerAxis& axis, std::int32_t from, std::int32_t to) {
    std::vector<RulerTick> ticks;
    const std::optional<RulerScale> scale = rulerScale(axis.machineType, axis.gridEnglish);
    if (!scale || from >= to) return ticks;
    for (const TickPass& pass : scale->passes) {
        const std::int32_t count = axis.workLength / pass.spacing;
        if (count < 1) continue;
        const float pitch = static_cast<float>(pass.spacing) * axis.zoom;
        if (!std::isfinite(pitch) || !(pitch > 0.0f)) continue;
        // The indexes whose ticks can land in the range, one pixel and one tick wider on
        // each side than exact arithmetic would need, as the pixel is truncated from a float.
        const double scroll = static_cast<double>(axis.scroll);
        const double first = std::floor((static_cast<double>(from) - 1.0 + scroll) / pitch) - 1.0;
        const double last = std::ceil((static_cast<double>(to) + 1.0 + scroll) / pitch) + 1.0;
        if (last < 1.0 || first > static_cast<double>(count)) continue;
        const auto firstIndex = static_cast<std::int32_t>(std::max(first, 1.0));
        const auto lastIndex = static_cast<std::int32_t>(std::min(last, static_cast<double>(count)));
        for (std::int32_t i = firstIndex; i <= lastIndex; ++i) {
            const float at = static_cast<float>(i) * pitch - static_cast<float>(axis.scroll);
            const std::int32_t pixel = truncToInt(static_cast<double>(at));
            if (pixel < from || pixel >= to) continue;
            RulerTick tick;
            tick.pixel = pixel;
            tick.inset = pass.inset;
            if (pass.labelled) {
                const std::int64_t position = static_cast<std::int64_t>(i) * pass.spacing;
                tick.label = static_cast<std::int32_t>(position / scale->labelDivisor * scale->labelFactor);
            }
            ticks.push_back(tick);
        }
    }
    return ticks;
}

bool markerFollows(std::int32_t workLength, float zoom, std::int32_t mouse) {
    return !(static_cast<float>(workLength) * zoom < static_cast<float>(mouse));
}

RulerRedraw rulerRedraw(RulerKind kind, bool horizontal) {
    if (kind == RulerKind::MouseMove) return RulerRedraw::MoveMarker;
    if (kind == RulerKind::Setting || (kind == RulerKind::HorizontalScroll && horizontal) ||
        (kind == RulerKind::VerticalScroll && !horizontal))
        return RulerRedraw::DrawNow;
    return RulerRedraw::Invalidate;
}

} // namespace korva
