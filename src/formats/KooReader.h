#pragma once
// Import of koo point lists: groups of two or three coded points become Line and Arc
// elements, each starting where the previous group ended, from (0, 0). No reordering and
// no steps.

#include "formats/FileFormat.h"

#include <string_view>

namespace korva {

// Refuses with KooOpenFailed when the second line lacks its '0' marks; otherwise loads what
// the groups describe (an empty pattern when there are none).
LoadResult readKoo(std::string_view bytes, const ReadRequest& request);

} // namespace korva
