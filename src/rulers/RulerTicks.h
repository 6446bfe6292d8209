#pragma once
// Where the rulers of a pattern window put their ticks and what the labels read, for each
// coordinate setting, zoom and scroll position. Plain arithmetic: the ruler widgets only
// paint what this computes, so the scale can be checked without a window.
//
// Ticks follow the work area of the setting in model units: long labelled ticks at whole
// inches (or every 25 mm, 50 mm), medium and short ticks between them. A tick at model
// position p sits at pixel trunc(p x zoom - scroll) along the ruler, computed in single
// precision as the view's zoom is a float; there is no tick at position 0.

#include "platform/ViewHost.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace korva {

// One pass of ticks: every `spacing` model units, starting `inset` pixels into the ruler's
// thickness and running to its far edge.
struct TickPass {
    std::int32_t spacing = 0;
    std::int32_t inset = 0;
    bool labelled = false;
};

// The scale of one coordinate setting: labelled, medium and short passes, drawn in that
// order. A labelled tick at position p reads (p / labelDivisor) x labelFactor, in integers.
struct RulerScale {
    std::array<TickPass, 3> passes{};
    std::int32_t labelDivisor = 1;
    std::int32_t labelFactor = 1;
};

// Machine type 1 (multi-needle) or 2 and 4 (single-head, rotating-head), English or Metric
// grid; nothing for another machine type, whose rulers stay blank.
std::optional<RulerScale> rulerScale(int machineType, bool gridEnglish);

struct RulerTick {
    std::int32_t pixel = 0; // along the ruler, scroll subtracted
    std::int32_t inset = 0; // across the ruler, where the tick starts
    std::optional<std::int32_t> label;
};

// What a ruler needs to know about the view: the work-area length along the ruler's axis
// in model units, the zoom and the scroll position along the same axis.
struct RulerAxis {
    int machineType = 1;
    bool gridEnglish = true;
    std::int32_t workLength = 0;
    float zoom = 1.0f;
    std::int32_t scroll = 0;
};

// The ticks of all passes in drawing order whose pixel lies in [from, to); the caller
// widens the range past the ruler's end by the width of a label, as a label ends at its
// tick. Only the ticks in the range are visited, so a long ruler at a high zoom costs no
// more than the visible part.
std::vector<RulerTick> rulerTicks(const RulerAxis& axis, std::int32_t from, std::int32_t to);

// The mouse marker of a ruler follows the mouse only within the zoomed work area; the
// mouse is in client pixels of the view, compared without the scroll offset.
bool markerFollows(std::int32_t workLength, float zoom, std::int32_t mouse);

// What an update from the view does to one ruler.
enum class RulerRedraw {
    MoveMarker, // mouse move: only the inverted marker moves
    DrawNow,    // this ruler scrolled, or the zoom or setting changed
    Invalidate, // the other ruler scrolled: drawn at the next paint
};
// `kind` as the view passes it: 1 vertical scroll, 2 horizontal scroll, 3 mouse move or
// initial update, 4 zoom or setting change.
RulerRedraw rulerRedraw(RulerKind kind, bool horizontal);

} // namespace korva
