#include "formats/DstReader.h"

#include <array>
#include <initializer_list>

namespace korva {

namespace dst {

namespace {

// What one record byte adds to x and y: the standard weights, summed per byte value once at
// compile time, so decoding a record costs three table look-ups instead of twenty bit tests.
struct ByteMoves {
    std::array<std::int16_t, 256> x{};
    std::array<std::int16_t, 256> y{};
};

struct Weight {
    int bit;
    std::int16_t value;
};

constexpr ByteMoves movesOf(std::initializer_list<Weight> xWeights, std::initializer_list<Weight> yWeights) {
    ByteMoves moves;
    for (int byte = 0; byte < 256; ++byte) {
        for (const Weight& w : xWeights) moves.x[byte] = static_cast<std::int16_t>(moves.x[byte] + (((byte >> w.bit) & 1) ? w.value : 0));
        for (const Weight& w : yWeights) moves.y[byte] = static_cast<std::int16_t>(moves.y[byte] + (((byte >> w.bit) & 1) ? w.value : 0));
    }
    return moves;
}

constexpr ByteMoves byte1 = movesOf({{0, 1}, {1, -1}, {2, 9}, {3, -9}}, {{7, 1}, {6, -1}, {5, 9}, {4, -9}});
constexpr ByteMoves byte2 = movesOf({{0, 3}, {1, -3}, {2, 27}, {3, -27}}, {{7, 3}, {6, -3}, {5, 27}, {4, -27}});
constexpr ByteMoves byte3 = movesOf({{2, 81}, {3, -81}}, {{5, 81}, {4, -81}});

} // namespace

Point decode(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    return {byte1.x[b1] + byte2.x[b2] + byte3.x[b3], byte1.y[b1] + byte2.y[b2] + byte3.y[b3]};
}

RecordClass classify(std::uint8_t b3) {
    switch (b3 & 0xC3) {
    case 0x83: return RecordClass::Jump;
    case 0x43: // sequin and colour-change records: no element and no movement here
    case 0xC3: return RecordClass::Ignored;
    default: return RecordClass::Stitch;
    }
}

} // namespace dst

LoadResult readDst(std::string_view bytes, const ReadRequest& request) {
    LoadResult result;
    result.settings = request.settings;
    result.settings.precisionSetting = Precision::Coarse;
    result.settings.grid = GridSystem::Metric;
    result.settings.machineType = MachineType::SingleHead;
    result.settings.mainGridStep = 50;
    if (bytes.size() < dst::HeaderSize) {
        return LoadResult::refused(FormatErrorCode::Damaged,
                                   "the file ends at byte " + std::to_string(bytes.size()) + ", inside its " +
                                       std::to_string(dst::HeaderSize) + "-byte header",
                                   result.settings);
    }
    if (bytes.size() == dst::HeaderSize) return result; // a header and no stitches

    auto byteAt = [&](std::size_t index) { return static_cast<std::uint8_t>(bytes[index]); };
    const std::size_t end = bytes.size();
    std::size_t pos = dst::HeaderSize;
    auto cutShort = [&] { return end - pos < dst::RecordSize; };
    auto damaged = [&] {
        return LoadResult::refused(FormatErrorCode::Damaged, "the last DST stitch record is cut short",
                                   result.settings);
    };

    // The first record only gives the position the path starts from; it is never drawn.
    // An end mark or a colour change / sequin record there starts the path at (0, 0), and
    // reading goes on with the next record either way.
    if (cutShort()) return damaged();
    Point position{};
    const std::uint8_t firstB3 = byteAt(pos + 2);
    if (firstB3 != dst::EndMark && dst::classify(firstB3) != dst::RecordClass::Ignored) {
        position = dst::decode(byteAt(pos), byteAt(pos + 1), byteAt(pos + 2));
    }
    pos += dst::RecordSize;

    // Whatever follows an end mark is not read, so only a record cut short before it counts
    // as damage.
    while (pos < end) {
        if (cutShort()) return damaged();
        const std::uint8_t b1 = byteAt(pos), b2 = byteAt(pos + 1), b3 = byteAt(pos + 2);
        pos += dst::RecordSize;
        if (b3 == dst::EndMark) break;
        const dst::RecordClass kind = dst::classify(b3);
        if (kind == dst::RecordClass::Ignored) continue;

        const Point move = dst::decode(b1, b2, b3);
        const Point to{saturatingAdd(position.x, move.x), saturatingAdd(position.y, move.y)};
        // Built in its list node: a big file makes one node per record.
        PatternElement& element = *asElement(result.elements.emplace_back());
        const bool jump = kind == dst::RecordClass::Jump;
        element.kind = jump ? ElementKind::Step : ElementKind::Line;
        element.penStyle = jump ? 1 : 0; // steps dashed, stitches solid
        element.colour = jump ? request.colours.step : request.colours.arc;
        element.points[0] = position;
        element.points[1] = to;
        element.state = ElementState::Normal;
        element.id = ++result.elementCounter;
        if (!result.startPoint) result.startPoint = position;
        position = to;
        result.currentPoint = to;
    }
    return result;
}

} // namespace korva
