// The rulers on a fake context: they hear a change of the setting as an event, and tell
// the frame nothing before it exists.
#include "rulers/RulerFeature.h"
#include "FeatureFakes.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

TEST(RulerFeature, ASettingChangeIsToldToTheFrameOnceItExists) {
    FakeContext ctx;
    RulerFeature rulers(ctx);
    rulers.onViewEvent({ViewEvent::Kind::SettingsChanged});
    EXPECT_TRUE(ctx.scripted.rulerUpdates.empty());
    rulers.frameKnown();
    rulers.onViewEvent({ViewEvent::Kind::ZoomChanged, 1.0f, 1.0f});
    EXPECT_TRUE(ctx.scripted.rulerUpdates.empty());
    rulers.onViewEvent({ViewEvent::Kind::SettingsChanged});
    ASSERT_EQ(ctx.scripted.rulerUpdates.size(), 1u);
    EXPECT_EQ(ctx.scripted.rulerUpdates[0].kind, RulerKind::Setting);
}
