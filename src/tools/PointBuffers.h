#pragma once
// Which of the view's nine `pointBuffers` holds which vertices while grabbed vertices are
// dragged. Whoever fills them before a drag numbers the grabbed elements of each family
// (lines, three-point arcs, steps) from 0 in list order, counting only elements whose state
// marks a grabbed vertex; the n-th such element of a family keeps its points at index n of
// its family's buffers, whichever of its points was grabbed.

#include "model/PatternElement.h"

#include <cstddef>

namespace korva::PointBuffer {

inline constexpr std::size_t LineStart = 0;
inline constexpr std::size_t LineEnd = 1;
inline constexpr std::size_t ArcStart = 2;
inline constexpr std::size_t ArcThrough = 3;
inline constexpr std::size_t ArcEnd = 4;
inline constexpr std::size_t StepStart = 5;
inline constexpr std::size_t StepEnd = 6;

} // namespace korva::PointBuffer

namespace korva::GrabState {

inline constexpr int Start = ElementState::GrabbedStart;
inline constexpr int End = ElementState::GrabbedEnd;
inline constexpr int Through = ElementState::GrabbedThrough; // three-point elements only

} // namespace korva::GrabState
