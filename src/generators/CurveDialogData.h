#pragma once
// The data side of the curve-parameters dialog: the working chord and height (model units)
// shown in the unit of the machine and grid system, the ranges the dialog checks, and the
// values it hands back turned into working values again. The Qt dialog only shows and edits
// a CurveParameters; everything it means is decided here.

#include "model/MachineSettings.h"
#include "platform/ViewHost.h"

#include <vector>

namespace korva {

inline constexpr int CurveParametersCommand = 32892;

// Model units per dialog unit (64 per inch or 4 per mm on the multi-needle machine, 32 per
// inch or 1 per mm on the others) and the display factor c = 1000 / that, with which values
// are shown to three decimals.
struct CurveDialogUnits {
    double modelPerDialogUnit = 64.0;
    double displayFactor = 15.625;
};
CurveDialogUnits curveDialogUnits(int machineType, GridSystem grid);

// The shortest chord the dialog accepts: one model unit, rounded up to the three decimals the
// dialog shows, so that a chord shown again is accepted again.
double minimumDialogChord(const CurveDialogUnits& units);

// The working values as the dialog opens on them: direction 1 for a negative height, chord and
// |height| truncated to three decimals of the dialog unit.
CurveParameters curveDialogData(double chordLength, double archHeight, const CurveDialogUnits& units);

// Range checks of the chord (one model unit to 500) and the height (0 to 250) edit boxes.
std::vector<DialogRange> curveDialogRanges(const CurveDialogUnits& units);

struct CurveSize {
    double chordLength = 20.0;
    double archHeight = 10.0;
};
// The working values from what the dialog accepted: back to model units, the height limited to
// half the chord (a semicircle is the tallest arch), a practically zero height made zero
// (straight chords along the guide), and the height negative for the second direction.
CurveSize curveSizeFromDialog(const CurveParameters& data, const CurveDialogUnits& units);

} // namespace korva
