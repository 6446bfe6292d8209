#pragma once
// The pattern the window benchmarks share: a chain of short lines zigzagging over a window of
// the given size, ids 1 to count, each line's state chosen by the caller (Normal, Selected,
// Undone ...), so that the cases differ only in what they mark.

#include "model/ElementList.h"

#include <cstdint>

namespace korva::bench {

template <class StateOf>
ElementList zigzagLines(std::int32_t count, int width, int height, StateOf stateOf) {
    ElementList list;
    Point from{10, 10};
    for (std::int32_t i = 0; i < count; ++i) {
        const Point to{10 + (i * 7) % (width - 20), 10 + (i * 13) % (height - 20)};
        PatternElement line = PatternElement::line(from, to, 0);
        line.id = i + 1;
        line.state = stateOf(i);
        list.emplace_back(line);
        from = to;
    }
    return list;
}

inline ElementList zigzagLines(std::int32_t count, int width, int height) {
    return zigzagLines(count, width, height, [](std::int32_t) { return ElementState::Normal; });
}

} // namespace korva::bench
