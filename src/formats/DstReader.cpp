#include "formats/DstReader.h"

namespace korva {

namespace dst {

Point decode(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    auto bit = [](std::uint8_t byte, int n) { return ((byte >> n) & 1) != 0; };
    struct Weight {
        const std::uint8_t* byte;
        int bit;
        std::int32_t value;
    };
    const Weight xWeights[] = {{&b1, 0, 1},  {&b1, 1, -1},  {&b1, 2, 9},  {&b1, 3, -9},  {&b2, 0, 3},
                               {&b2, 1, -3}, {&b2, 2, 27},  {&b2, 3, -27}, {&b3, 2, 81}, {&b3, 3, -81}};
    const Weight yWeights[] = {{&b1, 7, 1},  {&b1, 6, -1},  {&b1, 5, 9},  {&b1, 4, -9},  {&b2, 7, 3},
                               {&b2, 6, -3}, {&b2, 5, 27},  {&b2, 4, -27}, {&b3, 5, 81}, {&b3, 4, -81}};
    Point move;
    for (const Weight& w : xWeights) move.x += bit(*w.byte, w.bit) ? w.value : 0;
    for (const Weight& w : yWeights) move.y += bit(*w.byte, w.bit) ? w.value : 0;
    return move;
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
    if (bytes.size() <= dst::HeaderSize) return result; // nothing but (part of) a header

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
        PatternElement element =
            kind == dst::RecordClass::Jump
                ? PatternElement::step(ElementKind::Step, position, to, request.colours.step)
                : PatternElement::line(position, to, request.colours.arc);
        element.state = ElementState::Normal;
        element.id = ++result.elementCounter;
        if (!result.startPoint) result.startPoint = position;
        result.elements.emplace_back(std::move(element));
        position = to;
        result.currentPoint = to;
    }
    return result;
}

} // namespace korva
