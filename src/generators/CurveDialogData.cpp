#include "generators/CurveDialogData.h"

#include "generators/CurveGeometry.h"
#include "resources/DialogIds.h"

#include <cmath>

namespace korva {

namespace {

constexpr double MaximumChord = 500.0;
constexpr double MaximumHeight = 250.0;

// trunc(value x c) x 0.001. The product of a value that came from the dialog may land a hair
// below the whole number it stands for (0.3 mm is 1.2 units, 1.2 x 250 = 299.99...); such a
// value is shown as it was typed.
double shown(double value, double displayFactor) { return std::trunc(value * displayFactor + 1e-6) * 0.001; }

} // namespace

CurveDialogUnits curveDialogUnits(int machineType, GridSystem grid) {
    const bool metric = grid == GridSystem::Metric;
    double perUnit = 1.0;
    if (isMultiNeedle(machineType))
        perUnit = metric ? 4.0 : 64.0;
    else
        perUnit = metric ? 1.0 : 32.0;
    return {perUnit, 1000.0 / perUnit};
}

double minimumDialogChord(const CurveDialogUnits& units) { return std::ceil(units.displayFactor) / 1000.0; }

CurveParameters curveDialogData(double chordLength, double archHeight, const CurveDialogUnits& units) {
    CurveParameters data;
    data.direction = archHeight < 0.0 ? 1 : 0;
    data.chord = shown(chordLength, units.displayFactor);
    data.height = shown(std::fabs(archHeight), units.displayFactor);
    return data;
}

std::vector<DialogRange> curveDialogRanges(const CurveDialogUnits& units) {
    return {{dlg::CurveChord, minimumDialogChord(units), MaximumChord, false},
            {dlg::CurveHeight, 0.0, MaximumHeight, false}};
}

CurveSize curveSizeFromDialog(const CurveParameters& data, const CurveDialogUnits& units) {
    const double chord = data.chord * units.modelPerDialogUnit;
    double height = data.height * units.modelPerDialogUnit;
    if (height >= chord * 0.5) height = chord * 0.5;
    // Instead of the over-tall arches a tiny height used to turn into.
    if (practicallyZeroHeight(chord, height)) height = 0.0;
    if (data.direction == 1 && height != 0.0) height = -height;
    return {chord, height};
}

} // namespace korva
