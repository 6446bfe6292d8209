// The publish bar and the view: the first paint, the handlers of a user change, what the bar
// shows for the active view, and the machine and grid questions of Open.
#include "DocumentEntries.h"
#include "ViewFixture.h"

#include "model/MachineSettings.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

struct SettingExpectation {
    int machineType;
    bool metric;
    Size scrollSize;
    std::int32_t mainGridStep;
    std::int16_t frontMiddle, middleBack;
    std::int32_t spacing;
    double leftRight;
};

void expectSetting(const ViewFixture& f, const SettingExpectation& e) {
    const CMyView& view = *f.view;
    EXPECT_EQ(view.GetDocument().settings().machineType, e.machineType);
    EXPECT_EQ((view.GetDocument().settings().grid == GridSystem::Metric), e.metric);
    EXPECT_EQ((view.GetDocument().settings().grid == GridSystem::English), !e.metric);
    EXPECT_EQ(f.host.lastScrollSize().width, e.scrollSize.width);
    EXPECT_EQ(f.host.lastScrollSize().height, e.scrollSize.height);
    EXPECT_EQ(view.GetDocument().settings().mainGridStep, e.mainGridStep);
    EXPECT_TRUE(sameRowDistances(view.GetDocument().settings().rows, e.frontMiddle, e.middleBack, e.spacing, e.leftRight));
}

// A setting change always ends at the origin with the rulers told about the new work area.
void expectBackAtOrigin(const ViewFixture& f) {
    ASSERT_FALSE(f.host.scrollCalls.empty());
    EXPECT_EQ(f.host.scrollCalls.back(), (Point{0, 0}));
    ASSERT_FALSE(f.host.rulerUpdates.empty());
    const RulerUpdate& update = f.host.rulerUpdates.back();
    EXPECT_EQ(update.kind, RulerKind::Setting);
    const PatternSettings& settings = f.view->GetDocument().settings();
    EXPECT_EQ(update.machineType, settings.machineType);
    EXPECT_EQ(update.workWidth, workArea(settings.machineType, settings.grid).width);
    EXPECT_EQ(update.gridEnglish, (f.view->GetDocument().settings().grid == GridSystem::English));
}

const SettingExpectation multiEnglish{1, false, {2562, 10242}, 64, 3, 3, 1, 0.25};
const SettingExpectation multiMetric{1, true, {4102, 16402}, 100, 50, 50, 25, 0.25};
const SettingExpectation singleEnglish{2, false, {4810, 4810}, 32, 0, 0, 0, 0.0};
const SettingExpectation singleMetric{2, true, {3820, 3820}, 50, 0, 0, 0, 0.0};
const SettingExpectation rotatingEnglish{4, false, {4810, 4810}, 32, 0, 0, 0, 0.0};
const SettingExpectation rotatingMetric{4, true, {3820, 3820}, 50, 0, 0, 0, 0.0};

void disturbRows(CMyView& view) {
    test::changeSettings(view.GetDocument(), [&](PatternSettings& s) { s.rows.frontMiddleDistance = 4; s.rows.middleBackDistance = 5; s.rows.needleSpacing = 30; s.rows.leftRightDistance = 0.5; });
}

bool rowsDisturbed(const CMyView& view) { return sameRowDistances(view.GetDocument().settings().rows, 4, 5, 30, 0.5); }

// The grid precision chosen on the bar, as the user would.
void chooseGridPrecision(CMyView& view, ScriptedHost& host, int entry) {
    host.bar[BarCombo::GridPrecision] = entry;
    view.machine().applyGridPrecision();
    host.clearRecords();
}

// The background image sent home while the window was scrolled elsewhere: it remembers that
// scroll position until it is sent home again.
void sendImageHomeAt(ViewFixture& f, Point scroll) {
    f.host.scroll = scroll;
    f.view->onCommand(CommandId::ImageHome);
    ASSERT_EQ(f.view->image().state().imageScrollPosition, scroll);
    f.host.clearRecords();
}

} // namespace

TEST(PublishBar, FirstPaintTakesTheBarsSetting) {
    const struct {
        const char* name;
        int machine, grid;
        SettingExpectation setting;
        std::uint8_t precision;
        int gridPrecision;
    } cases[] = {
        // Only the all-English multi-needle setting keeps the bar's grid precision (3 here).
        {"multi-needle English", 0, 0, multiEnglish, 2, 3},
        {"multi-needle Metric", 0, 1, multiMetric, 2, 7},
        {"single-head English", 1, 0, singleEnglish, 0, 7},
        {"single-head Metric", 1, 1, singleMetric, 0, 7},
        {"rotating-head English", 2, 0, rotatingEnglish, 0, 7},
        {"rotating-head Metric", 2, 1, rotatingMetric, 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture f;
        disturbRows(*f.view);
        f.host.bar = {{BarCombo::Machine, c.machine},
                      {BarCombo::GridSystem, c.grid},
                      {BarCombo::Precision, 0},
                      {BarCombo::GridPrecision, 3}};
        f.view->machine().applyPendingSettings();
        expectSetting(f, c.setting);
        expectBackAtOrigin(f);
        EXPECT_EQ(f.view->GetDocument().settings().precisionSetting, c.precision);
        EXPECT_EQ(f.host.bar[BarCombo::Precision], c.precision == 2 ? 0 : 1);
        EXPECT_EQ(f.view->machine().state().gridPrecision, c.gridPrecision);
        EXPECT_EQ(f.host.bar[BarCombo::GridPrecision], c.gridPrecision);
        EXPECT_EQ(f.host.focusCount, 1);
        EXPECT_FALSE(f.view->machine().state().settingsPending);

        // Only the first paint applies the bar.
        f.host.clearRecords();
        f.view->machine().applyPendingSettings();
        EXPECT_TRUE(f.host.scrollSizeCalls.empty());
        EXPECT_EQ(f.host.focusCount, 0);
    }
}

// The single-machine families have one machine whatever the combo says, and only the
// multi-needle bars carry a grid precision.
TEST(PublishBar, FirstPaintPerFamily) {
    const struct {
        int family;
        int grid;
        SettingExpectation setting;
        std::uint8_t precision;
        bool touchesGridPrecision;
    } cases[] = {
        {0, 0, singleEnglish, 0, false},
        {1, 1, multiMetric, 2, true},
        {3, 1, rotatingMetric, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        ViewFixture f(c.family);
        chooseGridPrecision(*f.view, f.host, 2);
        f.host.bar = {{BarCombo::Machine, 0}, {BarCombo::GridSystem, c.grid}, {BarCombo::Precision, 0}};
        f.view->machine().applyPendingSettings();
        expectSetting(f, c.setting);
        expectBackAtOrigin(f);
        EXPECT_EQ(f.view->GetDocument().settings().precisionSetting, c.precision);
        // The one-item precision combos keep their only item selected.
        EXPECT_EQ(f.host.bar[BarCombo::Precision], 0);
        EXPECT_EQ(f.view->machine().state().gridPrecision, c.touchesGridPrecision ? 7 : 2);
        EXPECT_EQ(f.host.bar.count(BarCombo::GridPrecision), c.touchesGridPrecision ? 1u : 0u);
    }
}

// A combo without a selection leaves its part of the setting as it is.
TEST(PublishBar, FirstPaintWithoutSelectionsKeepsTheViewsSetting) {
    ViewFixture f;
    test::changeSettings(f.view->GetDocument(), [&](PatternSettings& s) { s.machineType = 2; s.grid = GridSystem::Metric; });
    f.host.bar = {{BarCombo::Machine, -1}, {BarCombo::GridSystem, 7}};
    f.view->machine().applyPendingSettings();
    expectSetting(f, singleMetric);
    EXPECT_EQ(f.view->machine().state().gridPrecision, 7);
}

// A view that read a file keeps the file's row distances, setting and precision at its first
// paint, even when another window left the shared bar on something else, and the bar follows.
TEST(PublishBar, FirstPaintOfAViewLoadedFromAFileKeepsTheFilesSettings) {
    for (const bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "from a file" : "new window");
        ViewFixture f;
        test::changeSettings(f.view->GetDocument(), [&](PatternSettings& s) { s.machineType = 1; s.grid = GridSystem::Metric; s.precisionSetting = 0; });
        disturbRows(*f.view);
        // What a file read into the window leaves behind.
        if (fromFile) f.view->machine().takeFileSettings();
        f.host.bar = {{BarCombo::Machine, 1},
                      {BarCombo::GridSystem, 0},
                      {BarCombo::Precision, 0},
                      {BarCombo::GridPrecision, 3}};
        f.view->machine().applyPendingSettings();
        if (fromFile) {
            expectSetting(f, {1, true, {4102, 16402}, 100, 4, 5, 30, 0.5});
            EXPECT_EQ(f.view->GetDocument().settings().precisionSetting, 0);
            EXPECT_EQ(f.host.bar[BarCombo::Machine], 0);
            EXPECT_EQ(f.host.bar[BarCombo::GridSystem], 1);
            EXPECT_EQ(f.host.bar[BarCombo::Precision], 1);
        } else {
            expectSetting(f, singleEnglish);
            EXPECT_EQ(f.host.bar[BarCombo::Machine], 1);
        }
        expectBackAtOrigin(f);
    }
}

TEST(PublishBar, MachineChangeInstallsTheMachinesSetting) {
    const struct {
        const char* name;
        int fromMachine;
        int machine, grid;
        SettingExpectation setting;
        std::uint8_t precision;
        int precisionEntry;
    } cases[] = {
        {"multi-needle to single-head", 0, 1, 0, singleEnglish, 0, 1},
        {"multi-needle to rotating-head, Metric", 0, 2, 1, rotatingMetric, 0, 1},
        {"single-head to multi-needle", 1, 0, 0, multiEnglish, 2, 0},
        {"single-head to multi-needle, Metric", 1, 0, 1, multiMetric, 2, 0},
        {"rotating-head to single-head", 2, 1, 1, singleMetric, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture f;
        f.firstPaint(c.fromMachine, c.grid);
        sendImageHomeAt(f, {500, 900});
        f.host.bar[BarCombo::Machine] = c.machine;
        f.view->machine().applyMachineType();
        expectSetting(f, c.setting);
        expectBackAtOrigin(f);
        EXPECT_EQ(f.view->GetDocument().settings().precisionSetting, c.precision);
        EXPECT_EQ(f.host.bar[BarCombo::Precision], c.precisionEntry);
        EXPECT_FALSE(f.host.barEnabled[BarCombo::Precision]);
        EXPECT_FALSE(f.host.invalidations.empty());
        // The image went home again, at the origin the change scrolled to.
        EXPECT_EQ(f.view->image().state().imageOffset, (Point{10, 10}));
        EXPECT_EQ(f.view->image().state().imageScrollPosition, (Point{0, 0}));
        EXPECT_GE(f.host.focusCount, 1);
    }
}

// Picking the machine already in force only goes back to the origin and resets the image.
TEST(PublishBar, SameMachineOnlyReturnsToTheOrigin) {
    ViewFixture f;
    f.firstPaint(0, 0);
    disturbRows(*f.view);
    sendImageHomeAt(f, {500, 900});
    f.view->machine().applyMachineType();
    EXPECT_TRUE(f.host.scrollSizeCalls.empty());
    EXPECT_TRUE(rowsDisturbed(*f.view));
    EXPECT_TRUE(f.host.barWrites.empty());
    expectBackAtOrigin(f);
    EXPECT_EQ(f.view->image().state().imageOffset, (Point{10, 10}));
    EXPECT_EQ(f.view->image().state().imageScrollPosition, (Point{0, 0}));
}

// Selections that stand for nothing (none, or past the items) change nothing; the view only
// takes the focus back.
TEST(PublishBar, SelectionsOutsideTheItemsChangeNothing) {
    for (const int selection : {-1, 16}) {
        SCOPED_TRACE(selection);
        ViewFixture f;
        f.firstPaint(0, 0);
        disturbRows(*f.view);
        // The pattern file is the only output format (0): a selection that stands for
        // nothing must not put another number there.
        chooseGridPrecision(*f.view, f.host, 4);
        for (const BarCombo combo : {BarCombo::Machine, BarCombo::GridSystem, BarCombo::Format,
                                     BarCombo::Precision, BarCombo::GridPrecision})
            f.host.bar[combo] = selection;
        f.view->machine().applyMachineType();
        f.view->machine().applyGridSystem();
        f.view->machine().applyOutputFormat();
        f.view->machine().applyOutputPrecision();
        f.view->machine().applyGridPrecision();
        EXPECT_EQ(f.view->GetDocument().settings().machineType, 1);
        EXPECT_TRUE((f.view->GetDocument().settings().grid == GridSystem::English));
        EXPECT_TRUE(rowsDisturbed(*f.view));
        EXPECT_EQ(f.view->machine().state().outputFormat, 0);
        EXPECT_EQ(f.view->GetDocument().settings().precisionSetting, 2);
        EXPECT_EQ(f.view->machine().state().gridPrecision, 4);
        EXPECT_TRUE(f.host.scrollSizeCalls.empty());
        EXPECT_TRUE(f.host.scrollCalls.empty());
        EXPECT_EQ(f.host.focusCount, 5);
    }
}

// Switching the grid reads the same numbers in the other unit: the elements stay as they are.
TEST(PublishBar, GridSwitchOnMultiNeedleKeepsTheElements) {
    ViewFixture f;
    f.view->machine().applyPendingSettings();
    EXPECT_EQ(f.host.lastScrollSize().width, 2562);
    EXPECT_EQ(f.host.lastScrollSize().height, 10242);
    putEntry(f.document, PatternElement::line({10, 20}, {300, 400}, 0, 0, 0));
    f.host.clearRecords();
    f.host.bar[BarCombo::GridSystem] = 1;
    f.view->machine().applyGridSystem();
    expectSetting(f, multiMetric);
    expectBackAtOrigin(f);
    EXPECT_FALSE(f.host.invalidations.empty());
    const PatternElement* line = asElement(f.document.elements().front());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->points[0], (Point{10, 20}));
    EXPECT_EQ(line->points[1], (Point{300, 400}));
}

// The grid handler takes the machine from the machine combo in the all-machines family, from
// the family otherwise, and keeps the view's machine when the combo stands for nothing.
TEST(PublishBar, GridSwitchPerFamily) {
    const struct {
        int family;
        int machineSelection;
        SettingExpectation setting;
    } cases[] = {
        {2, 1, singleMetric}, {2, 2, rotatingMetric}, {2, -1, multiMetric},
        {0, 0, singleMetric}, {1, 0, multiMetric},    {3, 0, rotatingMetric},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << "/" << c.machineSelection);
        ViewFixture f(c.family);
        f.host.bar[BarCombo::Machine] = c.machineSelection;
        f.host.bar[BarCombo::GridSystem] = 1;
        f.view->machine().applyGridSystem();
        expectSetting(f, c.setting);
        expectBackAtOrigin(f);
    }
}

// Without a grid selection the machine change keeps the view's own grid system.
TEST(PublishBar, MachineChangeWithoutGridSelectionKeepsTheViewsGrid) {
    ViewFixture f;
    f.firstPaint(0, 1);
    f.host.bar[BarCombo::Machine] = 1;
    f.host.bar[BarCombo::GridSystem] = -1;
    f.view->machine().applyMachineType();
    expectSetting(f, singleMetric);
}

TEST(PublishBar, OutputPrecision) {
    const struct {
        const char* name;
        int family;
        int fromMachine; // bar entry at the first paint
        int selection;
        std::uint8_t precision;
        int machineType;
        bool settingInstalled;
    } cases[] = {
        {"0.1 on multi-needle", 2, 0, 1, 0, 1, false},
        {"0.04 on multi-needle", 2, 0, 0, 2, 1, false},
        {"0.04 on single-head turns it multi-needle", 2, 1, 0, 2, 1, true},
        {"0.04 on rotating-head turns it multi-needle", 2, 2, 0, 2, 1, true},
        {"single-head family's only entry is 0.1", 0, 0, 0, 0, 2, false},
        {"rotating-head family's only entry is 0.1", 3, 0, 0, 0, 4, false},
        {"multi-needle family reinstalls its defaults", 1, 0, 0, 2, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture f(c.family);
        f.firstPaint(c.fromMachine, 0);
        disturbRows(*f.view);
        test::changeSettings(f.view->GetDocument(), [&](PatternSettings& s) { s.precisionSetting = c.precision == 2 ? 0 : 2; });
        f.host.bar[BarCombo::Precision] = c.selection;
        f.view->machine().applyOutputPrecision();
        EXPECT_EQ(f.view->GetDocument().settings().precisionSetting, c.precision);
        EXPECT_EQ(f.view->GetDocument().settings().machineType, c.machineType);
        if (c.precision == 2) {
            EXPECT_EQ(f.host.bar[BarCombo::Machine], 0);
        }
        if (c.settingInstalled) {
            expectSetting(f, multiEnglish);
            expectBackAtOrigin(f);
        } else {
            EXPECT_TRUE(f.host.scrollSizeCalls.empty());
            EXPECT_TRUE(rowsDisturbed(*f.view));
        }
        EXPECT_EQ(f.host.focusCount, 1);
    }
}

TEST(PublishBar, FormatAndGridPrecision) {
    ViewFixture f;
    f.firstPaint(0, 0);
    // The pattern file (0) is the only format there is: choosing it keeps it and repaints
    // nothing.
    f.host.bar[BarCombo::Format] = 0;
    f.view->machine().applyOutputFormat();
    EXPECT_EQ(f.view->machine().state().outputFormat, 0);
    EXPECT_TRUE(f.host.invalidations.empty());

    for (const int entry : {0, 15, 2}) {
        f.host.bar[BarCombo::GridPrecision] = entry;
        f.view->machine().applyGridPrecision();
        EXPECT_EQ(f.view->machine().state().gridPrecision, entry);
    }
    EXPECT_EQ(f.host.invalidations.size(), 3u);
    EXPECT_EQ(f.host.focusCount, 4);
}

// Activating a window shows its own setting on the shared bar without running any handler.
TEST(PublishBar, EachViewShowsItsOwnSettingOnTheSharedBar) {
    CMyDoc firstDocument, secondDocument;
    ScriptedHost host; // one frame, one bar
    CMyView first(firstDocument, host);
    CMyView second(secondDocument, host);
    host.bar[BarCombo::GridPrecision] = 3;
    first.machine().applyGridPrecision();
    host.bar[BarCombo::GridPrecision] = 0;
    test::changeSettings(secondDocument, [&](PatternSettings& s) { s.machineType = 2; s.grid = GridSystem::Metric; s.precisionSetting = 0; });
    host.clearRecords();

    EXPECT_EQ(first.machine().publishBarState(), (PublishBarState{0, 0, 0, 3}));
    EXPECT_EQ(second.machine().publishBarState(), (PublishBarState{1, 1, 1, 7}));
    second.machine().showSettingsOnBar();
    EXPECT_EQ(host.bar[BarCombo::Machine], 1);
    EXPECT_EQ(host.bar[BarCombo::GridSystem], 1);
    EXPECT_EQ(host.bar[BarCombo::Precision], 1);
    EXPECT_EQ(host.bar[BarCombo::GridPrecision], 7);
    first.machine().showSettingsOnBar();
    EXPECT_EQ(host.bar[BarCombo::Machine], 0);
    EXPECT_EQ(host.bar[BarCombo::GridPrecision], 3);
    // Neither view changed: showing is not applying.
    EXPECT_EQ(secondDocument.settings().machineType, 2);
    EXPECT_EQ(secondDocument.settings().grid, GridSystem::Metric);
    EXPECT_TRUE(host.scrollSizeCalls.empty());
    EXPECT_EQ(host.focusCount, 0);

    // The single-machine bars have one machine and one precision, and no grid precision.
    CMyDoc thirdDocument;
    ScriptedHost singleHost;
    singleHost.bar.erase(BarCombo::GridPrecision);
    CMyView rotating(thirdDocument, singleHost, MachineFamily::RotatingHeadOnly);
    test::changeSettings(thirdDocument, [&](PatternSettings& s) { s.grid = GridSystem::Metric; });
    EXPECT_EQ(rotating.machine().publishBarState(), (PublishBarState{0, 1, 0, -1}));
    rotating.machine().showSettingsOnBar();
    EXPECT_EQ(singleHost.bar.count(BarCombo::GridPrecision), 0u);
}

TEST(PublishBar, PatternParametersOfOpen) {
    const struct {
        const char* name;
        int family;
        std::optional<PatternParameters> answer;
        bool accepted;
        int machineType;
        bool metric;
        std::int32_t mainGridStep;
    } cases[] = {
        {"multi-needle English", 2, PatternParameters{0, 0, true}, true, 1, false, 64},
        {"multi-needle Metric", 2, PatternParameters{0, 1, true}, true, 1, true, 100},
        {"single-head Metric", 2, PatternParameters{1, 1, true}, true, 2, true, 50},
        {"rotating-head English", 2, PatternParameters{2, 0, true}, true, 4, false, 32},
        {"answers outside the groups keep the view's", 2, PatternParameters{7, 5, true}, true, 1, false, 64},
        {"closed without OK", 2, std::nullopt, false, 1, false, 64},
        {"single-head family asks only the grid", 0, PatternParameters{2, 1, false}, true, 2, true, 50},
        {"multi-needle family", 1, PatternParameters{1, 1, false}, true, 1, true, 100},
        {"rotating-head family", 3, PatternParameters{0, 0, false}, true, 4, false, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture f(c.family);
        disturbRows(*f.view);
        f.host.patternParameterAnswers.push_back(c.answer);
        const PatternSettings before = f.view->GetDocument().settings();
        const std::optional<PatternSettings> answer = f.view->machine().askPatternParameters();
        EXPECT_EQ(answer.has_value(), c.accepted);
        ASSERT_EQ(f.host.patternParameterRequests.size(), 1u);
        const PatternParameters& asked = f.host.patternParameterRequests[0];
        EXPECT_EQ(asked.machineChoice, c.family == 2);
        EXPECT_EQ(asked.machine, 0);
        EXPECT_EQ(asked.grid, 0);
        // The answers are what the file is read in; the window's own setting stays until a
        // read succeeds.
        const PatternSettings& read = answer ? *answer : before;
        EXPECT_EQ(read.machineType, c.machineType);
        EXPECT_EQ((read.grid == GridSystem::Metric), c.metric);
        EXPECT_EQ((read.grid == GridSystem::English), !c.metric);
        EXPECT_EQ(read.mainGridStep, c.mainGridStep);
        EXPECT_EQ(f.view->GetDocument().settings().machineType, before.machineType);
        EXPECT_TRUE(f.view->GetDocument().settings().grid == before.grid);
        // The file read next decides the rest.
        EXPECT_TRUE(f.host.scrollSizeCalls.empty());
        EXPECT_TRUE(rowsDisturbed(*f.view));
        EXPECT_EQ(f.host.invalidations.size(), c.accepted ? 0u : 1u);
    }
}
