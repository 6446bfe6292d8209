#pragma once
// The coordinate setting of a pattern (machine type and grid system) and the facts that
// follow from it: the model unit, the main grid step, the work area and the needle-row
// defaults. The view holds the live values; readers and writers take and return them.

#include "model/PatternElement.h"

#include <cstdint>
#include <string>

namespace korva {

// 1 multi-needle, 2 single-head, 4 rotating-head single-needle.
namespace MachineType {
inline constexpr int MultiNeedle = 1;
inline constexpr int SingleHead = 2;
inline constexpr int RotatingHead = 4;
} // namespace MachineType

enum class GridSystem { English, Metric };

// PrecisionSetting codes: the file unit of pattern files.
namespace Precision {
inline constexpr std::uint8_t Fine = 2;   // 0.04 mm
inline constexpr std::uint8_t Coarse = 0; // 0.1 mm
} // namespace Precision

// DataWidth: bytes per coordinate in pattern files.
namespace DataWidth {
inline constexpr int Small = 2;
inline constexpr int Big = 4;
} // namespace DataWidth

struct WorkAreaSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

inline bool isMultiNeedle(int machineType) { return machineType == MachineType::MultiNeedle; }

// Work area in model units of the setting.
WorkAreaSize workArea(int machineType, GridSystem grid);
// The model point an opened pattern's window scrolls to: the corner the machine starts from,
// 10 units past the work area (the origin for the multi-needle machine).
Point openScrollCorner(int machineType, GridSystem grid);
// Main grid spacing in model units: 64 / 100 multi-needle, 32 / 50 otherwise.
std::int32_t mainGridStepFor(int machineType, GridSystem grid);
// Model units per millimetre.
double modelUnitsPerMm(int machineType, GridSystem grid);
// Millimetres per model unit (the inverse, with the exact decimal constants the formats use).
double mmPerModelUnit(int machineType, GridSystem grid);

struct NeedleRows {
    std::string frontRow = "L0000000000000000000000000";
    std::string middleRow = "00000000000000000000000000";
    std::string backRow = "00000000000000000000000000";
    std::int16_t frontMiddleDistance = 3;
    std::int16_t middleBackDistance = 3;
    std::int32_t needleSpacing = 1;
    double leftRightDistance = 0.25;

    // The row distances, spacing and left-right distance a machine or grid change installs.
    void installDefaults(int machineType, GridSystem grid);
};

// Colours given to elements that readers and generators create (from the colour settings).
struct ElementColours {
    Colour line = 0x00BE00;
    Colour arc = 0x8000FF;
    Colour step = 0xFF0000;
};

// Everything a reader may read or set besides the elements.
struct PatternSettings {
    int machineType = MachineType::MultiNeedle;
    GridSystem grid = GridSystem::English;
    std::int32_t mainGridStep = 64;
    std::uint8_t precisionSetting = Precision::Fine;
    int dataWidth = DataWidth::Small;
    NeedleRows rows;
    double fillDensity = 4.0;
    double fillStitchStep = 4.0;

    // The settings of a new pattern window of this machine type and grid system.
    static PatternSettings newWindow(int machineType, GridSystem grid);
};

} // namespace korva
