#pragma once
// The drawing-tool state of one pattern window: the mode, the chain of clicks so far, the
// pen of the current tool, the armed fill and the size of the arches of the wave and arch
// runs. The tools feature owns it; everyone else reads it through the feature.

#include "context/ClickChain.h"
#include "context/ViewCodes.h"
#include "model/ElementList.h"

#include <array>
#include <cstdint>

namespace korva {

struct ToolState : ClickChain {
    // The code of the tool mode in force (derived from the window's active tool mode).
    ToolMode toolMode = ToolMode::Select;
    // The pen of the current tool. The paint builds the grid pens through these too and
    // leaves a dotted zero-width pen behind, which is why elements drawn with the mouse carry
    // pen width 0.
    Colour drawColour = 0;
    std::int32_t drawPenStyle = 2;
    std::int32_t drawPenWidth = 0;
    FillKind fillKind = FillKind::None; // the armed fill
    std::int32_t fillStage = 0;         // 0 idle, 1 armed, 2 second boundary next
    // The ids of the boundaries named since the fill was armed, the older first.
    std::array<std::int32_t, 2> fillBoundaryIds{};
    std::int32_t fillBoundaryNotes = 0;
    bool hasElements = false;

    // The size of the arches of the wave and arch tools, in model units. The working pair is
    // what a run uses; the dialog pair is what the curve dialog last set, which the tools copy
    // back into the working pair after every run.
    double chordLength = 20.0;
    // Signed: positive puts the first arch on the left of the direction of travel on the
    // screen, negative on the right. Zero gives straight chords along the guide.
    double archHeight = 10.0;
    double dialogChordLength = 20.0;
    double dialogArchHeight = 10.0;
};

} // namespace korva
