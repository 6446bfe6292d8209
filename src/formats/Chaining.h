#pragma once
// Ordering of imported drawing elements into one stitch path.

#include "formats/FileFormat.h"

#include <cstdint>
#include <vector>

namespace korva {

// Orders the elements into one stitch path. The first element stays first and keeps its
// direction; each following place goes to the Line or Arc whose nearer end lies nearest to
// the end of the path so far (a later candidate wins a tie), reversed when that nearer end
// is its end point, and a Step (next id from `elementCounter`) bridges any remaining gap.
// Steps already present are neither current elements nor candidates; they drift behind.
// A candidate whose end was at least as near as the best so far is reversed when it is
// measured and stays reversed even when a later candidate wins. Only ends within
// 1,000,000 units count; when none is that near, the first candidate left follows through
// a step, so the path never breaks apart. A drawing whose pieces mostly join up chains in
// about n log n; one where nearly every candidate is nearer than all listed before it still
// takes time growing with the square of the count, as that many reversals are due.
void chainElements(std::vector<PatternElement>& elements, std::int32_t& elementCounter,
                   const ElementColours& colours);

} // namespace korva
