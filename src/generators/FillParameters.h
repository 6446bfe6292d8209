#pragma once
// Parameters of the close-stitch and tatami fills, changed only by their dialog and by loading
// a file. The armed fill itself (fillKind, fillStage) is tool state.

namespace korva {

struct FillParameters {
    double fillDensity = 4.0;    // rung spacing in model units
    double fillStitchStep = 4.0; // stored into each new fill record
};

} // namespace korva
