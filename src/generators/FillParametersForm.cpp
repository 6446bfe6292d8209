/*
 * Converts the view's fill parameters into dialog data and checks the dialog's answer against the
 * inclusive range constants of the header.
 */
#include "generators/FillParametersForm.h"

#include "model/Geometry.h"
#include "resources/DialogIds.h"

#include <cmath>

namespace korva {

FillParametersData fillDialogData(const FillParameters& parameters) {
    return {truncToInt(parameters.fillDensity), parameters.fillStitchStep};
}

std::vector<DialogRange> fillDialogRanges() {
    return {{dlg::FillDensity, MinimumFillDensity, MaximumFillDensity, true},
            {dlg::FillStitchStep, MinimumFillStitchStep, MaximumFillStitchStep, false}};
}

bool fillDialogDataAcceptable(const FillParametersData& data) {
    // Both ends are inclusive: a density of 1 or 64 and a step of 2.0 or 6.0 pass, while a density
    // of 0 or 65 fails.
    return data.density >= MinimumFillDensity && data.density <= MaximumFillDensity &&
           data.stitchStep >= MinimumFillStitchStep && data.stitchStep <= MaximumFillStitchStep;
}

} // namespace korva
