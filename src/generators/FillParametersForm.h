#pragma once
// The data of the fill-parameters dialog as the view opens it and takes it back: the density
// in whole units of 1/64 inch and the stitch step, each with the range the dialog accepts.

#include "platform/ViewHost.h"
#include "generators/FillParameters.h"

#include <vector>

namespace korva {

inline constexpr int MinimumFillDensity = 1;
inline constexpr int MaximumFillDensity = 64;
inline constexpr double MinimumFillStitchStep = 2.0;
inline constexpr double MaximumFillStitchStep = 6.0;

// What the dialog shows for the view's parameters: the density truncated to a whole number.
FillParametersData fillDialogData(const FillParameters& parameters);

// The checks the dialog runs on OK, by control.
std::vector<DialogRange> fillDialogRanges();

// True when the data lies in the ranges above: a window system that hands back anything
// else changes nothing.
bool fillDialogDataAcceptable(const FillParametersData& data);

} // namespace korva
