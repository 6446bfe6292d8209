// The keyboard on fakes: Escape asks the window's modes to leave what is under way, a typed
// point goes to the modes as a click at its view point, and the held keys are what the
// key messages left.
#include "keyboard/KeyboardFeature.h"
#include "FeatureFakes.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

namespace {

struct KeyboardFixture {
    FakeContext ctx;
    FakeModes modes;
    FakeChain chain;
    FakeScroll scroll;
    KeyboardFeature keyboard{ctx, modes, chain, scroll};
    void type(const std::string& text) {
        for (char c : text)
            keyboard.onChar(static_cast<unsigned char>(c));
        keyboard.onChar(U'\r');
    }
};

} // namespace

TEST(KeyboardFeature, EscapeAsksTheModesToLeaveWhatIsUnderWay) {
    KeyboardFixture f;
    f.keyboard.onKeyDown(0x1B, {});
    EXPECT_EQ(f.modes.log, (std::vector<std::string>{"escape"}));
}

TEST(KeyboardFeature, ATypedPointIsAClickOfTheModesAtItsViewPoint) {
    std::vector<std::string> clicks;
    for (const float zoom : {1.0f, 2.0f}) {
        KeyboardFixture f;
        f.ctx.map = {zoom, zoom};
        f.type("10,20");
        ASSERT_EQ(f.modes.log.size(), 1u);
        clicks.push_back(f.modes.log[0]);
        EXPECT_TRUE(f.keyboard.state().keyboardEntry.empty());
    }
    // The same model point at twice the zoom is twice as far into the view.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(std::sscanf(clicks[0].c_str(), "typed %d,%d", &x1, &y1), 2);
    ASSERT_EQ(std::sscanf(clicks[1].c_str(), "typed %d,%d", &x2, &y2), 2);
    EXPECT_NE(x1, 0);
    EXPECT_EQ(x2, 2 * x1);
    EXPECT_EQ(y2, 2 * y1);

    KeyboardFixture bad;
    bad.type("10,");
    EXPECT_TRUE(bad.modes.log.empty());
    EXPECT_EQ(bad.keyboard.state().keyboardEntry, "10,");
}

TEST(KeyboardFeature, HeldModifiersFollowTheKeyMessages) {
    KeyboardFixture f;
    f.keyboard.onKeyDown(0x10, {});
    EXPECT_TRUE(f.keyboard.heldModifiers().shift);
    EXPECT_FALSE(f.keyboard.heldModifiers().control);
    f.keyboard.onKeyDown(0x11, {});
    f.keyboard.onKeyUp(0x10, {});
    EXPECT_FALSE(f.keyboard.heldModifiers().shift);
    EXPECT_TRUE(f.keyboard.heldModifiers().control);
}
