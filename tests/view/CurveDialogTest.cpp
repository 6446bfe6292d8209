#include "DocumentEntries.h"
#include "generators/CurveDialogData.h"
#include "resources/DialogIds.h"
#include "view/CMyView.h"
#include "CurveHost.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace korva {
namespace {

using test::CurveHost;

struct CurveDialogFixture : ::testing::Test {
    CMyDoc document;
    CurveHost host;
    CMyView view{document, host, MachineFamily::All};

    void setting(int machine, GridSystem grid) {
        test::changeSettings(view.GetDocument(), [&](PatternSettings& s) { s.machineType = machine; s.grid = grid; });
    }
    // Opens the dialog and answers it.
    void answer(std::optional<CurveParameters> given) {
        host.answers.push_back(given);
        ASSERT_TRUE(view.onCommand(CommandId::CurveParameters));
    }
};

TEST_F(CurveDialogFixture, ShowsTheWorkingValuesInTheUnitOfTheSettingWithTheChordRangeFromOneUnit) {
    struct Case {
        int machine;
        GridSystem grid;
        double chord, height, minimumChord;
    };
    const Case cases[] = {
        {MachineType::MultiNeedle, GridSystem::English, 0.312, 0.156, 0.016}, // 1/64 inch
        {MachineType::MultiNeedle, GridSystem::Metric, 5.0, 2.5, 0.25},       // 1/4 mm
        {MachineType::SingleHead, GridSystem::Metric, 20.0, 10.0, 1.0},       // 1 mm
        {MachineType::SingleHead, GridSystem::English, 0.625, 0.312, 0.032},  // 1/32 inch
        {MachineType::RotatingHead, GridSystem::Metric, 20.0, 10.0, 1.0},
        {MachineType::RotatingHead, GridSystem::English, 0.625, 0.312, 0.032},
    };
    for (const Case& c : cases) {
        setting(c.machine, c.grid);
        answer(std::nullopt);
        const CurveParameters& shown = host.opened.back();
        EXPECT_EQ(shown.direction, 0);
        EXPECT_DOUBLE_EQ(shown.chord, c.chord) << c.machine;
        EXPECT_DOUBLE_EQ(shown.height, c.height) << c.machine;
        const std::vector<DialogRange>& checks = host.ranges.back();
        ASSERT_EQ(checks.size(), 2u);
        EXPECT_EQ(checks[0].controlId, dlg::CurveChord);
        EXPECT_DOUBLE_EQ(checks[0].minimum, c.minimumChord);
        EXPECT_EQ(checks[0].maximum, 500.0);
        EXPECT_EQ(checks[1].controlId, dlg::CurveHeight);
        EXPECT_EQ(checks[1].minimum, 0.0);
        EXPECT_EQ(checks[1].maximum, 250.0);
        // Cancel changes nothing.
        EXPECT_EQ(view.tools().state().chordLength, 20.0);
        EXPECT_EQ(view.tools().state().archHeight, 10.0);
    }
}

TEST_F(CurveDialogFixture, TheShortestChordAcceptedIsAtLeastOneUnitAndShowsAgainAsAccepted) {
    for (const int machine : {MachineType::MultiNeedle, MachineType::SingleHead}) {
        for (const GridSystem grid : {GridSystem::English, GridSystem::Metric}) {
            const CurveDialogUnits units = curveDialogUnits(machine, grid);
            const double minimum = minimumDialogChord(units);
            const CurveSize size = curveSizeFromDialog({0, minimum, 0.0}, units);
            EXPECT_GE(size.chordLength, 1.0);
            // One step of the display below would be less than a unit.
            EXPECT_LT((minimum - 0.001) * units.modelPerDialogUnit, 1.0);
            EXPECT_GE(curveDialogData(size.chordLength, size.archHeight, units).chord, minimum);
        }
    }
}

TEST_F(CurveDialogFixture, OkTurnsTheValuesIntoWorkingAndDialogValues) {
    setting(MachineType::MultiNeedle, GridSystem::Metric);
    struct Case {
        CurveParameters entered;
        double chord, height;
    };
    const Case cases[] = {
        {{0, 10.0, 2.0}, 40.0, 8.0},
        {{1, 10.0, 2.0}, 40.0, -8.0}, // the inverse arc is a negative height
        {{0, 10.0, 7.0}, 40.0, 20.0}, // more than half the chord: a semicircle
        {{1, 10.0, 7.0}, 40.0, -20.0},
        // No height, or practically none (0.04 units against 2 / 40): straight chords, not
        // the arches of twice the chord the old rule made of them.
        {{0, 10.0, 0.0}, 40.0, 0.0},
        {{1, 10.0, 0.01}, 40.0, 0.0},
        {{0, 1.003, 1.001}, 4.012, 2.006},
        // On a chord of 1.2 units any height up to 2 / 1.2 is below what the grid can show.
        {{0, 0.3, 0.1}, 1.2, 0.0},
    };
    for (const Case& c : cases) {
        answer(c.entered);
        EXPECT_DOUBLE_EQ(view.tools().state().chordLength, c.chord);
        EXPECT_DOUBLE_EQ(view.tools().state().archHeight, c.height);
        EXPECT_EQ(view.tools().state().dialogChordLength, view.tools().state().chordLength);
        EXPECT_EQ(view.tools().state().dialogArchHeight, view.tools().state().archHeight);
    }
}

TEST_F(CurveDialogFixture, ReopeningShowsTheEnteredValuesWithTheDirection) {
    setting(MachineType::MultiNeedle, GridSystem::Metric);
    answer(CurveParameters{1, 10.0, 2.0});
    answer(CurveParameters{0, 12.3, 1.001});
    answer(std::nullopt);
    ASSERT_EQ(host.opened.size(), 3u);
    EXPECT_EQ(host.opened[1].direction, 1);
    EXPECT_DOUBLE_EQ(host.opened[1].chord, 10.0);
    EXPECT_DOUBLE_EQ(host.opened[1].height, 2.0);
    // Values that do not multiply out exactly still show as typed.
    EXPECT_EQ(host.opened[2].direction, 0);
    EXPECT_DOUBLE_EQ(host.opened[2].chord, 12.3);
    EXPECT_DOUBLE_EQ(host.opened[2].height, 1.001);
}

TEST_F(CurveDialogFixture, OnlyTheCurveParametersCommandOpensTheDialog) {
    const std::optional<ViewCommandState> state = view.commandState(CommandId::CurveParameters);
    ASSERT_TRUE(state.has_value());
    EXPECT_TRUE(state->enabled);
    EXPECT_FALSE(state->checked);
    // An id next to it is nobody's in the window, and opens nothing.
    const auto neighbour = static_cast<CommandId>(static_cast<int>(CommandId::CurveParameters) - 1);
    EXPECT_FALSE(view.commandState(neighbour).has_value());
    EXPECT_FALSE(view.onCommand(neighbour));
    // The tools and the fills answer commands of their own without opening it.
    for (const CommandId other : {CommandId::SLine, CommandId::WCurve, CommandId::Tatami, CommandId::Select})
        EXPECT_TRUE(view.onCommand(other));
    EXPECT_TRUE(host.opened.empty());
}

} // namespace
} // namespace korva
