/*
 * Checks a view's starting state: the settings each machine family starts with, the defaults of a
 * view no one has touched, and pattern settings carried from the document through a load and the
 * first paint. The first two tests build the view directly and skip the initial update, so the
 * settings stay pending. The third uses ViewFixture and calls takeFileSettings, then
 * applyPendingSettings, then publishBarState, in that order, as a load would.
 */
#include "ViewFixture.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

// The machine a family starts with decides the grid step before the bar is ever read.
TEST(ViewState, StartingSettingPerFamily) {
    // Each case gives the number passed to machineFamilyOf, the family the view then serves, and
    // the machine type and main grid step the document should start with; number 9 shows an
    // unknown family falling back to All.
    const struct {
        int family;
        MachineFamily served;
        int machineType;
        std::int32_t mainGridStep;
    } cases[] = {{0, MachineFamily::SingleHeadOnly, 2, 32},
                 {1, MachineFamily::MultiNeedleOnly, 1, 64},
                 {2, MachineFamily::All, 1, 64},
                 {3, MachineFamily::RotatingHeadOnly, 4, 32},
                 // An unknown family is served as all machines.
                 {9, MachineFamily::All, 1, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        CMyDoc document;
        ScriptedHost host;
        // No initial update is run, so settingsPending stays true, yet the document already holds
        // the family's machine type and grid step.
        const CMyView view(document, host, machineFamilyOf(c.family));
        EXPECT_EQ(view.GetDocument().settings().machineType, c.machineType);
        EXPECT_EQ(view.GetDocument().settings().mainGridStep, c.mainGridStep);
        EXPECT_TRUE((view.GetDocument().settings().grid == GridSystem::English));
        EXPECT_FALSE((view.GetDocument().settings().grid == GridSystem::Metric));
        EXPECT_TRUE(view.machine().state().settingsPending);
        EXPECT_FALSE(view.machine().state().settingsFromFile);
        EXPECT_EQ(view.machineFamily(), c.served);
    }
}

TEST(ViewState, FreshViewState) {
    CMyDoc document;
    ScriptedHost host;
    // No initial update here either, so every value below is what the constructor alone sets.
    const CMyView view(document, host, MachineFamily::All);
    EXPECT_EQ(view.zoom().state().zoomX, 1.0f);
    EXPECT_EQ(view.zoom().state().zoomY, 1.0f);
    EXPECT_EQ(view.zoom().state().zoomStep, 1.2f);
    EXPECT_EQ(view.zoom().state().viewDragMode, DragMode::None);
    EXPECT_FALSE(view.zoom().state().fitAll);
    EXPECT_TRUE(view.machine().state().showGrid);
    EXPECT_TRUE(view.machine().state().snapToGrid);
    EXPECT_EQ(view.machine().state().gridPrecision, 7);
    EXPECT_EQ(view.tools().state().toolMode, ToolMode::Select);
    EXPECT_EQ(view.tools().state().clickCount, 0);
    EXPECT_EQ(view.tools().state().drawPenStyle, 2);
    EXPECT_EQ(view.tools().state().drawPenWidth, 0);
    EXPECT_EQ(view.tools().state().fillKind, FillKind::None);
    EXPECT_EQ(view.tools().state().fillStage, 0);
    EXPECT_FALSE(view.tools().state().hasElements);
    EXPECT_EQ(view.tools().installedEditTool(), nullptr);
    EXPECT_EQ(view.GetDocument().elementCounter(), 0);
    // Both path ends read (-1, -1) until a first point is clicked.
    EXPECT_EQ(view.pathEnds().currentPoint(), (Point{-1, -1}));
    EXPECT_EQ(view.pathEnds().startPoint(), (Point{-1, -1}));
    // The extents start empty, with the minimum above the maximum.
    EXPECT_EQ(view.paintState().extents.minX, 1000000.0);
    EXPECT_EQ(view.paintState().extents.maxY, -1000000.0);
    EXPECT_EQ(view.machine().state().outputFormat, 0);
    EXPECT_EQ(view.GetDocument().settings().precisionSetting, 2);
    EXPECT_EQ(view.GetDocument().settings().dataWidth, 2);
    EXPECT_EQ(view.GetDocument().settings().rows.frontRow, "L0000000000000000000000000");
    // Front-to-middle 3, middle-to-back 3, needle spacing 1, left-right 0.25.
    EXPECT_TRUE(sameRowDistances(view.GetDocument().settings().rows, 3, 3, 1, 0.25));
    EXPECT_EQ(view.GetDocument().settings().fillDensity, 4.0);
    EXPECT_EQ(view.files().state().hasFile, 0);
    EXPECT_TRUE(view.files().state().filePath.empty());
}

// What a reader hands back is the document's setting, and the window keeps every part of it
// through the first paint that follows the load.
TEST(ViewState, PatternSettingsGoBothWays) {
    ViewFixture f;
    PatternSettings settings = PatternSettings::newWindow(4, GridSystem::Metric);
    settings.precisionSetting = 0;
    settings.dataWidth = 4;
    settings.rows.middleRow = "x";
    settings.rows.frontMiddleDistance = 120;
    settings.fillDensity = 9.5;
    f.document.setSettings(settings);
    // The settings are now taken as coming from a file, so the bar values below must not override
    // them.
    f.view->machine().takeFileSettings();
    // Another window left the shared bar on the multi-needle inch setting.
    f.host.bar[BarCombo::Machine] = 0;
    f.host.bar[BarCombo::GridSystem] = 0;
    f.view->machine().applyPendingSettings();
    // The bar is written back from the document: machine type 4 shows as bar entry 2 and Metric as
    // entry 1, replacing the 0 and 0 another window left there.
    EXPECT_EQ(f.view->machine().publishBarState(), (PublishBarState{2, 1, 1, 7}));
    EXPECT_EQ(f.host.bar[BarCombo::Machine], 2);
    EXPECT_EQ(f.host.bar[BarCombo::GridSystem], 1);
    EXPECT_EQ(f.view->GetDocument().settings().machineType, 4);
    EXPECT_TRUE((f.view->GetDocument().settings().grid == GridSystem::Metric));
    EXPECT_FALSE((f.view->GetDocument().settings().grid == GridSystem::English));
    const PatternSettings back = f.view->GetDocument().settings();
    EXPECT_EQ(back.machineType, 4);
    EXPECT_EQ(back.grid, GridSystem::Metric);
    // This value was never set by hand; it is the grid step newWindow(4, Metric) gives.
    EXPECT_EQ(back.mainGridStep, 50);
    EXPECT_EQ(back.precisionSetting, 0);
    EXPECT_EQ(back.dataWidth, 4);
    EXPECT_EQ(back.rows.middleRow, "x");
    EXPECT_EQ(back.rows.frontMiddleDistance, 120);
    EXPECT_EQ(back.fillDensity, 9.5);
}
