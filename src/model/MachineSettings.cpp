/*
 * Maps a machine type and grid system to the pattern's work area, main grid step, unit
 * conversions, needle-row defaults, new-window settings and opening scroll corner. Multi-needle
 * machines (by isMultiNeedle) and the English grid each pick their own constants. newWindow
 * gathers the step and the row defaults for one pair.
 */
#include "model/MachineSettings.h"

namespace korva {

WorkAreaSize workArea(int machineType, GridSystem grid) {
    // Sizes are in model units: the English multi-needle area of 2560 x 10240, at 64 units per
    // inch, is 40 x 160 inches.
    if (isMultiNeedle(machineType)) return grid == GridSystem::English ? WorkAreaSize{2560, 10240} : WorkAreaSize{4100, 16400};
    return grid == GridSystem::English ? WorkAreaSize{4800, 4800} : WorkAreaSize{3810, 3810};
}

std::int32_t mainGridStepFor(int machineType, GridSystem grid) {
    // On the English grid the step is one inch in model units, 64 or 32.
    if (isMultiNeedle(machineType)) return grid == GridSystem::English ? 64 : 100;
    return grid == GridSystem::English ? 32 : 50;
}

double modelUnitsPerMm(int machineType, GridSystem grid) {
    // Each value here is the reciprocal of its mmPerModelUnit counterpart, for example 64 / 25.4
    // against 0.396875.
    if (isMultiNeedle(machineType)) return grid == GridSystem::English ? 64.0 / 25.4 : 4.0;
    return grid == GridSystem::English ? 32.0 / 25.4 : 1.0;
}

double mmPerModelUnit(int machineType, GridSystem grid) {
    if (isMultiNeedle(machineType)) return grid == GridSystem::English ? 0.396875 : 0.25;
    return grid == GridSystem::English ? 0.79375 : 1.0;
}

void NeedleRows::installDefaults(int machineType, GridSystem grid) {
    if (!isMultiNeedle(machineType)) {
        frontMiddleDistance = middleBackDistance = 0;
        needleSpacing = 0;
        leftRightDistance = 0.0;
    } else if (grid == GridSystem::English) {
        frontMiddleDistance = middleBackDistance = 3;
        needleSpacing = 1;
        leftRightDistance = 0.25;
    } else {
        frontMiddleDistance = middleBackDistance = 50;
        needleSpacing = 25;
        leftRightDistance = 0.25;
    }
}

PatternSettings PatternSettings::newWindow(int machineType, GridSystem grid) {
    PatternSettings settings;
    settings.machineType = machineType;
    settings.grid = grid;
    settings.mainGridStep = mainGridStepFor(machineType, grid);
    settings.rows.installDefaults(machineType, grid);
    return settings;
}

Point openScrollCorner(int machineType, GridSystem grid) {
    if (machineType == MachineType::MultiNeedle) return {0, 0};
    const WorkAreaSize area = workArea(machineType, grid);
    // SingleHead on the English grid gives (4810, 4810); any other type except MultiNeedle keeps x
    // at 0.
    return {machineType == MachineType::SingleHead ? area.width + 10 : 0, area.height + 10};
}

} // namespace korva
