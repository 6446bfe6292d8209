#pragma once
// The publish bar as the view sees it: which entry of each combo stands for which setting in
// each machine family. The bar's items differ by family (the single-machine families list one
// machine and one precision), so every index goes through here.

#include "context/ViewCodes.h"

#include <cstdint>
#include <optional>

namespace korva {

// What the shared bar shows for one view; -1 for a combo the family's bar does not have.
struct PublishBarState {
    int machine = -1;
    int grid = -1;
    int precision = -1;
    int gridPrecision = -1;
    friend bool operator==(const PublishBarState&, const PublishBarState&) = default;
};

inline constexpr int GridPrecisionEntries = 16; // "1/1" ... "1/16"

// The machine type a machine-combo selection stands for. The single-machine families have one
// machine whatever the combo says; in the all-machines family an index outside 0..2 (or -1,
// no selection) stands for nothing.
std::optional<int> machineTypeForSelection(MachineFamily machineFamily, int index);
// The machine-combo entry that shows a machine type (the single item in the other families).
int machineIndexFor(MachineFamily machineFamily, int machineType);

// The PrecisionSetting a precision-combo entry stands for: "0.04" is 2, "0.1" is 0. The
// all-machines bar lists both; the multi-needle bar only "0.04"; the single-needle bars only
// "0.1".
std::optional<std::uint8_t> precisionForSelection(MachineFamily machineFamily, int index);
int precisionIndexFor(MachineFamily machineFamily, std::uint8_t precisionSetting);

// Grid-system entries: 0 English, 1 Metric.
inline bool validGridIndex(int index) { return index == 0 || index == 1; }
inline bool validGridPrecision(int index) { return index >= 0 && index < GridPrecisionEntries; }

} // namespace korva
