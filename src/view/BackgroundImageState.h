#pragma once
// Where the background tracing image sits. The image itself (bitmap or picture) comes with
// the background-image code; a machine change only needs to send it back to its start.

#include "model/PatternElement.h"

namespace korva {

struct BackgroundImageState {
    // View position of the image's top-left corner: 10 pixels into the client area at start.
    Point imageOffset{10, 10};
    // The scroll position when the image was last sent back to its start.
    Point imageScrollPosition{};
};

} // namespace korva
