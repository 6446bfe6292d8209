#pragma once
// Ordering of imported drawing elements into one stitch path.

#include "formats/FileFormat.h"

#include <cstdint>
#include <vector>

namespace korva {

// What one chaining did, counted in units that do not depend on the machine: the places
// filled by a search, the candidates the rule acted on, the searches beyond the first
// candidates, the tree nodes they looked at and the candidate ends they measured.
struct ChainingWork {
    std::uint64_t places = 0;
    std::uint64_t actedOn = 0;
    std::uint64_t searches = 0;
    std::uint64_t nodes = 0;
    std::uint64_t measured = 0;
};

// Orders the elements into one stitch path. The first element stays first and keeps its
// direction; each following place goes to the Line or Arc whose nearer end lies nearest to
// the end of the path so far (a later candidate wins a tie), reversed when that nearer end
// is its end point, and a Step (next id from `elementCounter`) bridges any remaining gap.
// Steps already present are neither current elements nor candidates; they drift behind.
// A candidate whose end was at least as near as the best so far is reversed when it is
// measured and stays reversed even when a later candidate wins. Only ends within
// 1,000,000 units count; when none is that near, the first candidate left follows through
// a step, so the path never breaks apart. A drawing whose pieces mostly join up chains in
// about n log n. Pieces with both ends at one point look the same either way round and are
// never turned, so any number of them on one spot costs little; copies of a piece with two
// distinct ends are each turned wherever the rule turns them, so n copies met at every
// place still cost n^2 turns.
void chainElements(std::vector<PatternElement>& elements, std::int32_t& elementCounter,
                   const ElementColours& colours, ChainingWork* work = nullptr);

} // namespace korva
