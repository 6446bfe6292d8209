#pragma once
// The coordinate setting of one view (machine type and grid system) and the output settings
// that travel with it, with the scroll sizes that follow from them. The publish bar mirrors
// the setting of the active view; each view keeps its own.

#include "model/MachineSettings.h"
#include "platform/ViewHost.h"

#include <cstdint>

namespace korva {

// Which machines the program serves: 0 single-head only, 1 multi-needle only, 2 all three,
// 3 rotating-head only. This build serves all three.
namespace MachineFamily {
inline constexpr int SingleHeadOnly = 0;
inline constexpr int MultiNeedleOnly = 1;
inline constexpr int All = 2;
inline constexpr int RotatingHeadOnly = 3;
} // namespace MachineFamily

// The machine type a new view of the family starts with.
int initialMachineType(int machineFamily);
// True when the family's bar offers the multi-needle machine (and so the grid precision).
inline bool familyOffersMultiNeedle(int machineFamily) {
    return machineFamily == MachineFamily::MultiNeedleOnly || machineFamily == MachineFamily::All;
}

struct CoordinateSetting {
    std::int32_t machineType = MachineType::MultiNeedle;
    bool gridEnglish = true;
    bool gridMetric = false; // at most one of the two flags is set
    std::int32_t mainGridStep = 64;
    // The publish bar is applied at the first paint.
    bool settingsPending = true;
    // The setting, needle rows and precision came from a file read into this view: the first
    // paint then keeps them and shows them on the bar instead of taking the bar's.
    bool settingsFromFile = false;

    GridSystem gridSystem() const { return gridMetric ? GridSystem::Metric : GridSystem::English; }
    void setGridSystem(GridSystem grid) {
        gridEnglish = gridMetric = false;
        (grid == GridSystem::Metric ? gridMetric : gridEnglish) = true;
    }
};

struct OutputSettings {
    std::int32_t outputFormat = 0;                    // 0: the pattern file, the only format
    std::uint8_t PrecisionSetting = Precision::Fine;  // 2: 0.04 mm, 0: 0.1 mm
    std::int32_t DataWidth = korva::DataWidth::Small; // bytes per coordinate in pattern files
};

// The work area plus the margin a machine or grid change leaves around it: 2 units for the
// multi-needle machine, 10 for the single-needle ones.
Size settingScrollSize(int machineType, GridSystem grid);
// The initial update leaves a wider margin for the multi-needle machine: 32 units.
Size initialScrollSize(int machineType, GridSystem grid);

} // namespace korva
