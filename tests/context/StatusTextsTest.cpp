/*
 * Pins the status-bar texts: the coordinate readout for each machine type, grid and zoom, the
 * direction angle and its two formats, and which prompt string id each tool and click count picks.
 */
#include "context/StatusTexts.h"
#include "context/ViewCodes.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

using namespace korva;

TEST(StatusTexts, CoordinateTextPerSetting) {
    const struct {
        const char* name;
        int machineType;
        GridSystem grid;
        float zoom;
        Point view;
        const char* text;
    } cases[] = {
        {"multi-needle origin", 1, GridSystem::English, 1.0f, {0, 0}, "(0-0/64),(0-0/64)"},
        {"inches and 64ths", 1, GridSystem::English, 1.0f, {100, 200}, "(1-36/64),(3-8/64)"},
        {"zoom 2", 1, GridSystem::English, 2.0f, {128, 64}, "(1-0/64),(0-32/64)"},
        {"zoom 1.2 truncates the unit before its remainder",
         1,
         GridSystem::English,
         1.2f,
         {77, 0},
         "(1-0/64),(0-0/64)"},
        {"multi-needle millimetres", 1, GridSystem::Metric, 1.0f, {10, 3}, "(2.500,0.750)"},
        {"millimetres at zoom 2", 1, GridSystem::Metric, 2.0f, {10, 3}, "(1.250,0.375)"},
        {"single-head millimetres from the far corner",
         2,
         GridSystem::Metric,
         1.0f,
         {0, 0},
         "(3810.000,3810.000)"},
        {"far corner itself", 2, GridSystem::Metric, 1.0f, {10, 3810}, "(3800.000,0.000)"},
        {"single-head origin", 2, GridSystem::English, 1.0f, {0, 0}, "(150-0/32),(150-0/32)"},
        {"one unit right", 2, GridSystem::English, 1.0f, {1, 0}, "(149-31/32),(150-0/32)"},
        {"whole inch and a 32nd", 2, GridSystem::English, 1.0f, {32, 33}, "(149-0/32),(148-31/32)"},
        {"single-head zoom 2", 2, GridSystem::English, 2.0f, {2, 0}, "(149-31/32),(150-0/32)"},
        {"rotating-head reads like single-head",
         4,
         GridSystem::English,
         1.0f,
         {1, 0},
         "(149-31/32),(150-0/32)"},
        {"rotating-head millimetres", 4, GridSystem::Metric, 1.0f, {810, 3809}, "(3000.000,1.000)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same zoom goes in for x and y; the extreme test below gives them apart.
        EXPECT_EQ(coordinateText(c.machineType, c.grid, c.view, c.zoom, c.zoom), c.text);
    }
}

// Far outside the int range of whole inches the readout stays a number, not a trap.
TEST(StatusTexts, CoordinateTextOfExtremePositions) {
    // At zoom 0.3, 2147483647 is about 7.16e9 units, about 1.118e8 inches of 64ths; the pattern
    // leaves the last digits free.
    const std::string multi =
        coordinateText(1, GridSystem::English, {2147483647, -2147483647 - 1}, 0.3f, 0.3f);
    EXPECT_TRUE(std::regex_match(multi, std::regex(R"(\(1118481\d\d-63/64\),\(-1118481\d\d-0/64\))")))
        << multi;
    // Single-head with x zoom 0.3: 150 inches less about 2.24e8 in 32nds, so a large negative inch
    // count.
    const std::string single = coordinateText(2, GridSystem::English, {2147483647, 0}, 0.3f, 1.0f);
    EXPECT_TRUE(std::regex_match(single, std::regex(R"(\(-22369\d\d\d\d-1/32\),\(150-0/32\))"))) << single;
}

// The mathematical direction with y up on the screen, for every sign combination.
TEST(StatusTexts, DirectionAngleCases) {
    const struct {
        double dx, dy;
        const char* raw;
        const char* snapped;
    } cases[] = {
        {1, 1, "315.00\xC2\xB0", "315.0\xC2\xB0"},   // below right
        {-1, 1, "225.00\xC2\xB0", "225.0\xC2\xB0"},  // below left
        {0, 1, "270.00\xC2\xB0", "270.0\xC2\xB0"},   // straight below
        {1, -1, "45.00\xC2\xB0", "45.0\xC2\xB0"},    // above right
        {-1, -1, "135.00\xC2\xB0", "135.0\xC2\xB0"}, // above left
        {0, -1, "90.00\xC2\xB0", "90.0\xC2\xB0"},    // straight above
        {1, 0, "0.00\xC2\xB0", "0.0\xC2\xB0"},
        {0, 0, "0.00\xC2\xB0", "0.0\xC2\xB0"}, // on the first point
        {-1, 0, "180.00\xC2\xB0", "180.0\xC2\xB0"},
        {2, -1, "26.57\xC2\xB0", "26.6\xC2\xB0"},
        {-2, 1, "206.57\xC2\xB0", "206.6\xC2\xB0"},
        {1, 1000000, "270.00\xC2\xB0", "270.0\xC2\xB0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // Every angle must fall in [0, 360), so 360 itself never appears.
        const double angle = directionAngle(c.dx, c.dy);
        EXPECT_GE(angle, 0.0);
        EXPECT_LT(angle, 360.0);
        // Unsnapped text has two decimals and snapped text one, both ending in the UTF-8 degree
        // sign.
        EXPECT_EQ(angleText(angle, false), c.raw);
        EXPECT_EQ(angleText(angle, true), c.snapped);
    }
}

TEST(StatusTexts, PromptByToolAndClick) {
    // Every drawing tool shares one prompt sequence over the clicks.
    for (const ToolMode tool : {ToolMode::Line, ToolMode::Arc, ToolMode::Arch, ToolMode::Step, ToolMode::CStep,
                                ToolMode::WLine, ToolMode::SCurve, ToolMode::WCurve, ToolMode::SLine}) {
        SCOPED_TRACE(static_cast<int>(tool));
        EXPECT_EQ(promptStringId(tool, 0), 2011);
        EXPECT_EQ(promptStringId(tool, 1), 2012);
        EXPECT_EQ(promptStringId(tool, 2), 0); // the pane keeps its text
        EXPECT_EQ(promptStringId(tool, 3), 2013);
    }
    for (const int clicks : {0, 1, 3}) {
        // Move has one prompt whatever the click count, and the other modes tried, including 0,
        // fall to a single default.
        EXPECT_EQ(promptStringId(ToolMode::Move, clicks), 2014);
        for (const int other : {25, 26, 31, 6, 0})
            EXPECT_EQ(promptStringId(static_cast<ToolMode>(other), clicks), 2002) << other;
    }
}
