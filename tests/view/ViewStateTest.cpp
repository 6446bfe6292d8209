#include "ViewFixture.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

// The machine a family starts with decides the grid step before the bar is ever read.
TEST(ViewState, StartingSettingPerFamily) {
    const struct {
        int family;
        int machineType;
        std::int32_t mainGridStep;
    } cases[] = {{0, 2, 32}, {1, 1, 64}, {2, 1, 64}, {3, 4, 32}, {9, 1, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        CMyDoc document;
        ScriptedHost host;
        const CMyView view(document, host, c.family);
        EXPECT_EQ(view.machineType, c.machineType);
        EXPECT_EQ(view.mainGridStep, c.mainGridStep);
        EXPECT_TRUE(view.gridEnglish);
        EXPECT_FALSE(view.gridMetric);
        EXPECT_TRUE(view.settingsPending);
        EXPECT_FALSE(view.settingsFromFile);
        EXPECT_EQ(view.machineFamily(), c.family == 9 ? 2 : c.family);
    }
}

TEST(ViewState, FreshViewState) {
    CMyDoc document;
    ScriptedHost host;
    const CMyView view(document, host, 2, 1);
    EXPECT_EQ(view.zoomX, 1.0f);
    EXPECT_EQ(view.zoomY, 1.0f);
    EXPECT_EQ(view.zoomStep, 1.2f);
    EXPECT_EQ(view.viewDragMode, 0);
    EXPECT_FALSE(view.fitAll);
    EXPECT_TRUE(view.showGrid);
    EXPECT_TRUE(view.snapToGrid);
    EXPECT_EQ(view.gridPrecision, 7);
    EXPECT_EQ(view.toolMode, ToolMode::Select);
    EXPECT_EQ(view.clickCount, 0);
    EXPECT_EQ(view.drawPenStyle, 2);
    EXPECT_EQ(view.drawPenWidth, 0);
    EXPECT_EQ(view.fillKind, 0);
    EXPECT_EQ(view.fillStage, 0);
    EXPECT_FALSE(view.hasElements);
    EXPECT_EQ(view.editTool, nullptr);
    EXPECT_EQ(view.elementCounter, 0);
    EXPECT_EQ(view.currentPoint, (Point{-1, -1}));
    EXPECT_EQ(view.startPoint, (Point{-1, -1}));
    EXPECT_EQ(view.extentMinX, 1000000.0);
    EXPECT_EQ(view.extentMaxY, -1000000.0);
    EXPECT_EQ(view.outputFormat, 0);
    EXPECT_EQ(view.PrecisionSetting, 2);
    EXPECT_EQ(view.DataWidth, 2);
    EXPECT_EQ(view.frontRow, "L0000000000000000000000000");
    EXPECT_TRUE(sameRowDistances(view, 3, 3, 1, 0.25));
    EXPECT_EQ(view.fillDensity, 4.0);
    EXPECT_EQ(view.hasFile, 0);
    EXPECT_TRUE(view.filePath.empty());
    EXPECT_EQ(view.languageCode, 1);
    EXPECT_EQ(view.languageChoice, 1);
}

// What a reader is given and what it hands back travel through one struct both ways.
TEST(ViewState, PatternSettingsGoBothWays) {
    ViewFixture f;
    PatternSettings settings = PatternSettings::newWindow(4, GridSystem::Metric);
    settings.precisionSetting = 0;
    settings.dataWidth = 4;
    settings.rows.middleRow = "x";
    settings.rows.frontMiddleDistance = 120;
    settings.fillDensity = 9.5;
    f.view->takePatternSettings(settings);
    EXPECT_EQ(f.view->machineType, 4);
    EXPECT_TRUE(f.view->gridMetric);
    EXPECT_FALSE(f.view->gridEnglish);
    const PatternSettings back = f.view->patternSettings();
    EXPECT_EQ(back.machineType, 4);
    EXPECT_EQ(back.grid, GridSystem::Metric);
    EXPECT_EQ(back.mainGridStep, 50);
    EXPECT_EQ(back.precisionSetting, 0);
    EXPECT_EQ(back.dataWidth, 4);
    EXPECT_EQ(back.rows.middleRow, "x");
    EXPECT_EQ(back.rows.frontMiddleDistance, 120);
    EXPECT_EQ(back.fillDensity, 9.5);
}
