#pragma once
// The scrollable sizes that follow from a machine and grid setting, and the machine a new
// window of a family starts with.

#include "basics/Basics.h"
#include "context/ViewCodes.h"
#include "model/MachineSettings.h"

namespace korva {

// The machine type a new window of the family starts with.
int initialMachineType(MachineFamily family);

// The work area plus the margin a machine or grid change leaves around it: 2 units for the
// multi-needle machine, 10 for the single-needle ones.
Size settingScrollSize(int machineType, GridSystem grid);
// The initial update leaves a wider margin for the multi-needle machine: 32 units.
Size initialScrollSize(int machineType, GridSystem grid);

} // namespace korva
