// The machine and grid setting on fakes: the questions before an Open answer settings
// without touching the document's, a machine chosen on the bar is announced and sends the
// image home, and snapping is in effect only with the grid shown.
#include "machine/MachineFeature.h"
#include "FeatureFakes.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

struct MachineFixture {
    FakeContext ctx;
    FakeImage image;
    MachineFeature machine{ctx, MachineFamily::All, image};
};

} // namespace

TEST(MachineFeature, TheOpenQuestionsAnswerSettingsAndLeaveTheDocumentsAlone) {
    MachineFixture f;
    const PatternSettings before = f.ctx.doc.settings();
    f.ctx.scripted.patternParameterAnswers.push_back(PatternParameters{1, 1});
    const std::optional<PatternSettings> answer = f.machine.askPatternParameters();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->machineType, MachineType::SingleHead);
    EXPECT_TRUE(answer->grid == GridSystem::Metric);
    EXPECT_EQ(answer->mainGridStep, mainGridStepFor(MachineType::SingleHead, GridSystem::Metric));
    EXPECT_EQ(f.ctx.doc.settings().machineType, before.machineType);
    EXPECT_TRUE(f.ctx.doc.settings().grid == before.grid);

    f.ctx.scripted.patternParameterAnswers.push_back(std::nullopt);
    EXPECT_FALSE(f.machine.askPatternParameters());
}

TEST(MachineFeature, AMachineChosenOnTheBarIsAnnouncedAndSendsTheImageHome) {
    MachineFixture f;
    f.ctx.scripted.bar[BarCombo::Machine] = 1;
    f.machine.applyMachineType();
    EXPECT_EQ(f.ctx.doc.settings().machineType, MachineType::SingleHead);
    EXPECT_TRUE(f.ctx.announced(ViewEvent::Kind::SettingsChanged));
    EXPECT_EQ(f.image.movedHome, 1);
    EXPECT_FALSE(f.ctx.doc.IsModified());
}

TEST(MachineFeature, SnappingNeedsTheGridShown) {
    MachineFixture f;
    GridRole& grid = f.machine;
    EXPECT_TRUE(grid.snapping());
    Point p{13, 29};
    grid.snapPoint(p);
    EXPECT_NE(p, (Point{13, 29}));
    grid.showGrid(false);
    EXPECT_FALSE(grid.snapping());
    Point q{13, 29};
    grid.snapPoint(q);
    EXPECT_EQ(q, (Point{13, 29}));
}
