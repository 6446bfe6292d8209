// The background image on a fake context: sent home, it takes the scroll position and its
// start offset and the window repaints; the role answers whether one shows.
#include "image/ImageFeature.h"
#include "FeatureFakes.h"

#include <gtest/gtest.h>

using namespace korva;
using namespace korva::test;

TEST(ImageFeature, GoesHomeAtTheScrollPositionAndSaysWhetherItShows) {
    FakeContext ctx;
    ImageFeature image(ctx);
    ImageRole& role = image;
    EXPECT_FALSE(role.backgroundImageShown());
    image.setShown(false, true);
    EXPECT_TRUE(role.backgroundImageShown());
    ctx.scripted.scroll = {40, 70};
    role.moveImageToStart();
    EXPECT_EQ(image.state().imageScrollPosition, (Point{40, 70}));
    EXPECT_EQ(image.state().imageOffset, (Point{10, 10}));
    EXPECT_EQ(ctx.scripted.invalidations.size(), 1u);
}
