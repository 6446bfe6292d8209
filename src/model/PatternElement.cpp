/*
 * Builds the pattern elements of each layout and answers for their shared lookups. Every drawing
 * factory sets kind, colour, pen and points, passing the pen through the clamping helpers so
 * out-of-range values stick at the packed field's bound. The fill factory writes through the
 * writable fill(), which creates the element's out-of-line fill data. The const fill() hands back
 * a shared all-zero record when an element has no fill data, so readers never allocate.
 */
#include "model/PatternElement.h"

#include <algorithm>
#include <limits>

namespace korva {

namespace {

// The shared all-zero record that const fill() returns for elements without fill data; nothing
// writes to it.
const FillData noFill{};

} // namespace

// Clamps rather than wraps: 40000 becomes 32767 and -40000 becomes -32768.
std::int16_t PatternElement::packedPenWidth(std::int32_t width) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(width, std::numeric_limits<std::int16_t>::min(),
                                                               std::numeric_limits<std::int16_t>::max()));
}
// Negative styles become 0 and anything above 255 becomes 255, e.g. 300 gives 255.
std::uint8_t PatternElement::packedPenStyle(std::int32_t style) {
    return static_cast<std::uint8_t>(std::clamp<std::int32_t>(style, 0, std::numeric_limits<std::uint8_t>::max()));
}

const FillData& PatternElement::fill() const {
    const FillData* data = extra_.fill();
    return data ? *data : noFill;
}

std::string_view kindName(ElementKind kind) {
    switch (kind) {
    case ElementKind::Line: return "Line";
    case ElementKind::Arc: return "Arc";
    case ElementKind::Arch: return "Arch";
    case ElementKind::Step: return "Step";
    case ElementKind::CStep: return "CStep";
    case ElementKind::CloseStitch: return "CloseStitch";
    case ElementKind::Tatami: return "Tatami";
    case ElementKind::CloseTatami: return "CloseTatami";
    case ElementKind::WLine: return "WLine";
    case ElementKind::SCurve: return "SCurve";
    case ElementKind::WCurve: return "WCurve";
    case ElementKind::SLine: return "SLine";
    case ElementKind::HistoryCut: return "HistoryCut";
    case ElementKind::HistoryPaste: return "HistoryPaste";
    case ElementKind::HistoryRotate: return "HistoryRotate";
    case ElementKind::HistoryMirrorV: return "HistoryMirrorV";
    case ElementKind::HistoryMirrorH: return "HistoryMirrorH";
    case ElementKind::HistoryMirrorC: return "HistoryMirrorC";
    case ElementKind::HistoryPointDrag: return "HistoryPointDrag";
    case ElementKind::HistoryMove: return "HistoryMove";
    case ElementKind::HistoryReroute: return "HistoryReroute";
    }
    // Reached only for a code with no enumerator, such as 9, cast into ElementKind.
    return "Unknown";
}

PatternElement PatternElement::line(Point from, Point to, Colour colour, std::int32_t penWidth,
                                    std::int32_t penStyle) {
    PatternElement element;
    element.kind = ElementKind::Line;
    element.colour = colour;
    element.penWidth = packedPenWidth(penWidth);
    element.penStyle = packedPenStyle(penStyle);
    // Lines use only two points; the third is zeroed so copies and comparisons see no leftover
    // value.
    element.points = {from, to, Point{}};
    return element;
}

PatternElement PatternElement::step(ElementKind kind, Point from, Point to, Colour colour, std::int32_t penWidth,
                                    std::int32_t penStyle) {
    // Reuses the line factory and then changes only the kind; the caller supplies a step kind, and
    // the header's default pen style is dashed.
    PatternElement element = line(from, to, colour, penWidth, penStyle);
    element.kind = kind;
    return element;
}

PatternElement PatternElement::curve(ElementKind kind, Point start, Point through, Point end, Colour colour,
                                     std::int32_t penWidth, std::int32_t penStyle) {
    PatternElement element;
    element.kind = kind;
    element.colour = colour;
    element.penWidth = packedPenWidth(penWidth);
    element.penStyle = packedPenStyle(penStyle);
    element.points = {start, through, end};
    return element;
}

PatternElement PatternElement::fill(ElementKind kind, double density, double stitchStep, std::int32_t pointCount,
                                    const std::array<std::int32_t, 6>& boundaryA,
                                    const std::array<std::int32_t, 6>& boundaryB) {
    PatternElement element;
    element.kind = kind;
    element.penStyle = 0;
    // The writable fill() allocates the fill data here; colour and points keep their defaults.
    FillData& data = element.fill();
    data.density = density;
    data.stitchStep = stitchStep;
    data.pointCount = pointCount;
    data.boundaryA = boundaryA;
    data.boundaryB = boundaryB;
    return element;
}

} // namespace korva
