/*
 * Derives a window's scrollable size from a machine and grid by adding a margin to the work area,
 * and picks the machine type a new window of a family starts with.
 */
#include "context/ScrollSizes.h"

namespace korva {

// Any family other than the two single-type ones starts with the multi-needle machine.
int initialMachineType(MachineFamily family) {
    if (family == MachineFamily::SingleHeadOnly) return MachineType::SingleHead;
    if (family == MachineFamily::RotatingHeadOnly) return MachineType::RotatingHead;
    return MachineType::MultiNeedle;
}

namespace {

Size workAreaPlus(int machineType, GridSystem grid, std::int32_t margin) {
    const WorkAreaSize area = workArea(machineType, grid);
    return {area.width + margin, area.height + margin};
}

} // namespace

Size settingScrollSize(int machineType, GridSystem grid) {
    return workAreaPlus(machineType, grid, isMultiNeedle(machineType) ? 2 : 10);
}

Size initialScrollSize(int machineType, GridSystem grid) {
    return workAreaPlus(machineType, grid, isMultiNeedle(machineType) ? 32 : 10);
}

} // namespace korva
