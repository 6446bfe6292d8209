/*
 * Checks what the machine-settings functions give for each pairing of machine type and grid
 * system: work-area size, main grid step, model units per mm, and the needle-row distances that
 * installDefaults and newWindow fill in. One table of six settings drives three of the tests, so a
 * value changed for a setting is changed in a single row. The fourth test pins the starting values
 * of a default PatternSettings and ElementColours.
 */
#include "model/MachineSettings.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// The expected values for one machine type and grid pairing.
struct SettingCase {
    const char* name;
    int machineType;
    GridSystem grid;
    std::int32_t width, height;
    std::int32_t mainGridStep;
    double unitsPerMm;
    std::int16_t frontMiddle, middleBack;
    std::int32_t spacing;
    double leftRight;
};

// English rows give units per mm as the main grid step over 25.4. Single-head and rotating-head
// rows expect the same values as each other, with every needle-row distance zero.
const SettingCase settingCases[] = {
    {"multi-needle English", MachineType::MultiNeedle, GridSystem::English, 2560, 10240, 64, 64 / 25.4, 3, 3, 1, 0.25},
    {"multi-needle Metric", MachineType::MultiNeedle, GridSystem::Metric, 4100, 16400, 100, 4.0, 50, 50, 25, 0.25},
    {"single-head English", MachineType::SingleHead, GridSystem::English, 4800, 4800, 32, 32 / 25.4, 0, 0, 0, 0.0},
    {"single-head Metric", MachineType::SingleHead, GridSystem::Metric, 3810, 3810, 50, 1.0, 0, 0, 0, 0.0},
    {"rotating-head English", MachineType::RotatingHead, GridSystem::English, 4800, 4800, 32, 32 / 25.4, 0, 0, 0, 0.0},
    {"rotating-head Metric", MachineType::RotatingHead, GridSystem::Metric, 3810, 3810, 50, 1.0, 0, 0, 0, 0.0},
};

} // namespace

TEST(MachineSettings, UnitsGridAndWorkAreaPerSetting) {
    for (const SettingCase& c : settingCases) {
        SCOPED_TRACE(c.name);
        const WorkAreaSize area = workArea(c.machineType, c.grid);
        EXPECT_EQ(area.width, c.width);
        EXPECT_EQ(area.height, c.height);
        EXPECT_EQ(mainGridStepFor(c.machineType, c.grid), c.mainGridStep);
        EXPECT_DOUBLE_EQ(modelUnitsPerMm(c.machineType, c.grid), c.unitsPerMm);
        // The two conversion factors must be reciprocal to within 1e-15, so converting to model
        // units and back loses nothing measurable.
        EXPECT_NEAR(modelUnitsPerMm(c.machineType, c.grid) * mmPerModelUnit(c.machineType, c.grid), 1.0, 1e-15);
    }
}

// A machine or grid change installs the distances of the new setting from whatever was there
// before, and never touches the row texts.
TEST(MachineSettings, NeedleRowDefaultsPerSetting) {
    for (const SettingCase& c : settingCases) {
        SCOPED_TRACE(c.name);
        // Every distance is seeded with a value no row expects (7, 9, 11, 0.5), so any distance
        // installDefaults leaves alone fails the test.
        NeedleRows rows;
        rows.frontRow = "xl0";
        rows.middleRow = "r";
        rows.backRow = "";
        rows.frontMiddleDistance = 7;
        rows.middleBackDistance = 9;
        rows.needleSpacing = 11;
        rows.leftRightDistance = 0.5;
        rows.installDefaults(c.machineType, c.grid);
        EXPECT_EQ(rows.frontMiddleDistance, c.frontMiddle);
        EXPECT_EQ(rows.middleBackDistance, c.middleBack);
        EXPECT_EQ(rows.needleSpacing, c.spacing);
        EXPECT_DOUBLE_EQ(rows.leftRightDistance, c.leftRight);
        // The row texts, including an empty back row, come through the install unchanged.
        EXPECT_EQ(rows.frontRow, "xl0");
        EXPECT_EQ(rows.middleRow, "r");
        EXPECT_EQ(rows.backRow, "");
    }
}

// A default PatternSettings expects the multi-needle English row's grid step and distances: 64, 3,
// 3, 1 and 0.25.
TEST(MachineSettings, StartingValues) {
    const PatternSettings s;
    EXPECT_EQ(s.machineType, MachineType::MultiNeedle);
    EXPECT_EQ(s.grid, GridSystem::English);
    EXPECT_EQ(s.mainGridStep, 64);
    EXPECT_EQ(s.precisionSetting, 2);
    // The front row is L followed by 25 zeros, 26 characters like the all-zero middle and back
    // rows.
    EXPECT_EQ(s.rows.frontRow, "L0000000000000000000000000");
    EXPECT_EQ(s.rows.frontRow.size(), 26u);
    EXPECT_EQ(s.rows.middleRow, std::string(26, '0'));
    EXPECT_EQ(s.rows.backRow, std::string(26, '0'));
    EXPECT_EQ(s.rows.frontMiddleDistance, 3);
    EXPECT_EQ(s.rows.middleBackDistance, 3);
    EXPECT_EQ(s.rows.needleSpacing, 1);
    EXPECT_DOUBLE_EQ(s.rows.leftRightDistance, 0.25);

    const ElementColours colours;
    EXPECT_EQ(colours.line, 0x00BE00u);
    EXPECT_EQ(colours.arc, 0x8000FFu);
    EXPECT_EQ(colours.step, 0xFF0000u);
}

// A new window of a setting carries that setting's grid step and needle-row distances. Its
// precision is the constructor's 0.04 whatever the machine: the publish bar switches a
// single-needle window to 0.1 only when it applies its settings at the first paint.
TEST(MachineSettings, NewWindowTakesTheSetting) {
    for (const SettingCase& c : settingCases) {
        SCOPED_TRACE(c.name);
        // newWindow must agree with the table row for every field the table holds, as
        // installDefaults does.
        const PatternSettings s = PatternSettings::newWindow(c.machineType, c.grid);
        EXPECT_EQ(s.machineType, c.machineType);
        EXPECT_EQ(s.grid, c.grid);
        EXPECT_EQ(s.mainGridStep, c.mainGridStep);
        EXPECT_EQ(s.rows.frontMiddleDistance, c.frontMiddle);
        EXPECT_EQ(s.rows.middleBackDistance, c.middleBack);
        EXPECT_EQ(s.rows.needleSpacing, c.spacing);
        EXPECT_DOUBLE_EQ(s.rows.leftRightDistance, c.leftRight);
        EXPECT_EQ(s.rows.frontRow, "L0000000000000000000000000");
        EXPECT_EQ(int{s.precisionSetting}, int{Precision::Fine});
    }
}
