#pragma once
// The size of the arches of the wave and arch tools, in model units. The working pair is what
// a run uses; the dialog pair is what the curve dialog last set, which the tools copy back
// into the working pair after every run. New views start with a chord of 20 and a height of 10.

namespace korva {

struct CurveState {
    double chordLength = 20.0;
    // Signed: positive puts the first arch on the left of the direction of travel on the
    // screen, negative on the right. Zero gives straight chords along the guide.
    double archHeight = 10.0;
    double dialogChordLength = 20.0;
    double dialogArchHeight = 10.0;
};

} // namespace korva
