/*
 * Translates between entries of the publish bar's machine and precision combos and the settings
 * they stand for, in each machine family, in both directions. The selection functions turn a combo
 * index into a setting, or nothing for an entry the family's bar lacks; the index functions turn a
 * setting back into the entry that shows it.
 */
#include "machine/PublishBarState.h"

#include "model/MachineSettings.h"
#include "context/ViewCodes.h"

namespace korva {

// A single-machine family answers before the index is read, so any index, even -1, gives that
// family's machine.
std::optional<int> machineTypeForSelection(MachineFamily machineFamily, int index) {
    switch (machineFamily) {
    case MachineFamily::SingleHeadOnly: return MachineType::SingleHead;
    case MachineFamily::MultiNeedleOnly: return MachineType::MultiNeedle;
    case MachineFamily::RotatingHeadOnly: return MachineType::RotatingHead;
    default: break;
    }
    switch (index) {
    case 0: return MachineType::MultiNeedle;
    case 1: return MachineType::SingleHead;
    case 2: return MachineType::RotatingHead;
    default: return std::nullopt;
    }
}

int machineIndexFor(MachineFamily machineFamily, int machineType) {
    // Only the all-machines bar lists several machines; an unknown type shows there as entry 0,
    // the multi-needle machine.
    if (machineFamily != MachineFamily::All) return 0;
    if (machineType == MachineType::SingleHead) return 1;
    if (machineType == MachineType::RotatingHead) return 2;
    return 0;
}

std::optional<std::uint8_t> precisionForSelection(MachineFamily machineFamily, int index) {
    switch (machineFamily) {
    case MachineFamily::All:
        if (index == 0) return Precision::Fine;
        if (index == 1) return Precision::Coarse;
        return std::nullopt;
    case MachineFamily::MultiNeedleOnly:
        if (index == 0) return Precision::Fine;
        return std::nullopt;
    default:
        if (index == 0) return Precision::Coarse;
        return std::nullopt;
    }
}

int precisionIndexFor(MachineFamily machineFamily, std::uint8_t precisionSetting) {
    if (machineFamily != MachineFamily::All) return 0;
    // In the all-machines bar, any setting other than Fine shows as entry 1, "0.1".
    return precisionSetting == Precision::Fine ? 0 : 1;
}

} // namespace korva
