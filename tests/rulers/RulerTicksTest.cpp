// The ruler scale: where the ticks of each coordinate setting land at a zoom and scroll
// position, what the labels read, and when a ruler redraws or moves its marker.

#include "rulers/RulerTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace korva;

namespace {

// The pixels and labels of one inset, in the order rulerTicks returned them; labels only gets
// entries from ticks that carry one, so it can be shorter than pixels.
struct Pass {
    std::vector<std::int32_t> pixels;
    std::vector<std::int32_t> labels;
};

// The ticks of one inset (0 labelled, 10 medium, 12 short).
Pass ticksAt(const std::vector<RulerTick>& ticks, std::int32_t inset) {
    Pass pass;
    for (const RulerTick& tick : ticks) {
        if (tick.inset != inset) continue;
        pass.pixels.push_back(tick.pixel);
        if (tick.label) pass.labels.push_back(*tick.label);
    }
    return pass;
}

// Used as the end of the range so that a call covers every tick from its start onwards.
constexpr std::int32_t Everything = std::numeric_limits<std::int32_t>::max();

} // namespace

// Worked through the multi-needle English row: a label every 64 pixels over 2560 gives 40 labelled
// ticks, the last at 2560 reading 40; the single-head Metric row stops at 3800 (76 x 50) because a
// tick at 3850 would pass the length of 3810.
TEST(RulerTicks, EachSettingHasItsSpacingsLabelsAndLastTick) {
    const struct {
        const char* name;
        int machine;
        bool english;
        std::int32_t length; // the work area along the ruler
        float zoom;
        std::vector<std::int32_t> firstLabelled, firstLabels, firstMedium, firstShort;
        std::size_t labelledCount;
        std::int32_t lastPixel, lastLabel;
    } cases[] = {
        {"multi-needle English, top", 1, true, 2560, 1.0f, {64, 128, 192}, {1, 2, 3}, {16, 32, 48}, {8, 16, 24}, 40, 2560, 40},
        {"multi-needle English, left", 1, true, 10240, 1.0f, {64, 128, 192}, {1, 2, 3}, {16, 32, 48}, {8, 16, 24}, 160, 10240, 160},
        {"multi-needle Metric", 1, false, 4100, 1.0f, {100, 200, 300}, {25, 50, 75}, {10, 20, 30}, {5, 10, 15}, 41, 4100, 1025},
        {"single-head English", 2, true, 4800, 1.0f, {32, 64, 96}, {1, 2, 3}, {8, 16, 24}, {4, 8, 12}, 150, 4800, 150},
        {"single-head Metric", 2, false, 3810, 1.0f, {50, 100, 150}, {1, 2, 3}, {10, 20, 30}, {5, 10, 15}, 76, 3800, 76},
        {"rotating-head Metric", 4, false, 3810, 1.0f, {50, 100, 150}, {1, 2, 3}, {10, 20, 30}, {5, 10, 15}, 76, 3800, 76},
        {"zoom 2 doubles the pitch", 1, true, 2560, 2.0f, {128, 256, 384}, {1, 2, 3}, {32, 64, 96}, {16, 32, 48}, 40, 5120, 40},
        // 64 x 1.2f is 76.8000031: every pixel truncates.
        {"zoom 1.2 truncates", 1, true, 2560, 1.2f, {76, 153, 230}, {1, 2, 3}, {19, 38, 57}, {9, 19, 28}, 40, 3072, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // RulerAxis fields in order: machine type, English flag, length, zoom, scroll; the range
        // runs from pixel 0 up to Everything.
        const auto ticks = rulerTicks({c.machine, c.english, c.length, c.zoom, 0}, 0, Everything);
        const Pass labelled = ticksAt(ticks, 0), medium = ticksAt(ticks, 10), shortTicks = ticksAt(ticks, 12);
        ASSERT_EQ(labelled.pixels.size(), c.labelledCount);
        ASSERT_EQ(labelled.labels.size(), c.labelledCount) << "every labelled tick has its label";
        EXPECT_TRUE(medium.labels.empty() && shortTicks.labels.empty());
        // Only the first three ticks are compared, so every row needs at least three labelled
        // ticks, which the count assertions above ensure.
        EXPECT_EQ(std::vector(labelled.pixels.begin(), labelled.pixels.begin() + 3), c.firstLabelled);
        EXPECT_EQ(std::vector(labelled.labels.begin(), labelled.labels.begin() + 3), c.firstLabels);
        EXPECT_EQ(std::vector(medium.pixels.begin(), medium.pixels.begin() + 3), c.firstMedium);
        EXPECT_EQ(std::vector(shortTicks.pixels.begin(), shortTicks.pixels.begin() + 3), c.firstShort);
        EXPECT_EQ(labelled.pixels.back(), c.lastPixel);
        EXPECT_EQ(labelled.labels.back(), c.lastLabel);
        // The passes come in drawing order: labelled, medium, short.
        EXPECT_EQ(ticks.front().inset, 0);
        EXPECT_EQ(ticks.back().inset, 12);
    }
}

TEST(RulerTicks, ScrollShiftsTheTicksAndTheRangeCutsThem) {
    // Scrolled by 100 pixels: the inch at 64 is off the ruler, the next at 28.
    const auto scrolled = ticksAt(rulerTicks({1, true, 2560, 1.0f, 100}, 0, 300), 0);
    EXPECT_EQ(scrolled.pixels, (std::vector<std::int32_t>{28, 92, 156, 220, 284}));
    EXPECT_EQ(scrolled.labels, (std::vector<std::int32_t>{2, 3, 4, 5, 6}));

    // A tick 0.4 pixel left of the ruler truncates towards zero and shows at pixel 0:
    // 8 x 1.2f - 10 is -0.4.
    const auto edge = ticksAt(rulerTicks({1, true, 2560, 1.2f, 10}, 0, 20), 12);
    ASSERT_FALSE(edge.pixels.empty());
    EXPECT_EQ(edge.pixels.front(), 0);
}

// Compares a call limited to [0, 700) with the whole ruler filtered to the same half-open range;
// tick count, pixels and labels must all agree.
TEST(RulerTicks, TheVisibleRangeHoldsExactlyTheTicksOfTheWholeRuler) {
    // Only the part in the range is visited; it must still be every tick that lands there,
    // at every zoom step and scroll position, including the ones the truncation pulls in.
    for (int step = -12; step <= 12; ++step) {
        // Zoom runs from 1.2^-12 (about 0.112) to 1.2^12 (about 8.9), computed in double and
        // narrowed to float.
        const float zoom = static_cast<float>(std::pow(1.2, step));
        for (std::int32_t scroll : {0, 1, 37, 500, 9999, -3}) {
            for (const auto& [machine, english, length] : {std::tuple{1, true, 10240}, std::tuple{1, false, 16400}, std::tuple{2, false, 3810}}) {
                const RulerAxis axis{machine, english, length, zoom, scroll};
                const std::int32_t from = 0, to = 700;
                std::vector<RulerTick> expected;
                // A from of INT32_MIN makes this call cover ticks left of pixel 0 as well, so the
                // filter below sees every tick.
                for (const RulerTick& tick : rulerTicks(axis, std::numeric_limits<std::int32_t>::min(), Everything)) {
                    if (tick.pixel >= from && tick.pixel < to) expected.push_back(tick);
                }
                const auto seen = rulerTicks(axis, from, to);
                ASSERT_EQ(seen.size(), expected.size()) << "zoom step " << step << " scroll " << scroll << " machine " << machine;
                for (std::size_t i = 0; i < seen.size(); ++i) {
                    EXPECT_EQ(seen[i].pixel, expected[i].pixel);
                    EXPECT_EQ(seen[i].label, expected[i].label);
                }
            }
        }
    }
}

// Each of these axes has to give an empty result for the range [0, 2000).
TEST(RulerTicks, OddInputsDrawNothingAndNeverHang) {
    const struct {
        const char* name;
        RulerAxis axis;
    } cases[] = {
        {"unknown machine type", {3, true, 2560, 1.0f, 0}},
        {"machine type 0", {0, false, 2560, 1.0f, 0}},
        {"shorter than one short tick", {1, true, 7, 1.0f, 0}},
        {"negative length", {1, true, -2560, 1.0f, 0}},
        {"zoom 0", {1, true, 2560, 0.0f, 0}},
        {"negative zoom", {1, true, 2560, -1.0f, 0}},
        {"zoom not a number", {1, true, 2560, std::numeric_limits<float>::quiet_NaN(), 0}},
        {"infinite zoom", {1, true, 2560, std::numeric_limits<float>::infinity(), 0}},
        {"scrolled far past the end", {1, true, 2560, 1.0f, std::numeric_limits<std::int32_t>::max()}},
        {"scrolled far before the start", {1, true, 2560, 1.0f, std::numeric_limits<std::int32_t>::min()}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(rulerTicks(c.axis, 0, 2000).empty()) << c.name;
    }
    // A huge zoom puts the far ticks past the int range: they saturate and stay off the ruler.
    const auto huge = rulerTicks({1, true, 10240, 1e30f, 0}, 0, 2000);
    EXPECT_TRUE(huge.empty());
    // from equal to to is an empty half-open range, so no tick can fall inside it.
    EXPECT_TRUE(rulerTicks({1, true, 2560, 1.0f, 0}, 500, 500).empty()) << "an empty range";
}

TEST(RulerTicks, MarkerFollowsTheMouseOnlyOverTheZoomedWorkArea) {
    const struct {
        std::int32_t length;
        float zoom;
        std::int32_t mouse;
        bool follows;
    } cases[] = {
        {2560, 1.0f, 0, true},    {2560, 1.0f, 2560, true}, {2560, 1.0f, 2561, false},
        {2560, 2.0f, 5120, true}, {2560, 2.0f, 5121, false}, {2560, 0.5f, 1281, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(markerFollows(c.length, c.zoom, c.mouse), c.follows) << c.length << " x " << c.zoom << " at " << c.mouse;
    }
}

// Each kind gives the top ruler (true) and the left ruler (false) their own redraw; kinds 1 and 2
// are mirror images, and kind 0 invalidates both rulers.
TEST(RulerTicks, EachKindOfUpdateRedrawsTheRightRuler) {
    const struct {
        int kind;
        RulerRedraw top, left;
    } cases[] = {
        {1, RulerRedraw::Invalidate, RulerRedraw::DrawNow},
        {2, RulerRedraw::DrawNow, RulerRedraw::Invalidate},
        {3, RulerRedraw::MoveMarker, RulerRedraw::MoveMarker},
        {4, RulerRedraw::DrawNow, RulerRedraw::DrawNow},
        {0, RulerRedraw::Invalidate, RulerRedraw::Invalidate},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rulerRedraw(static_cast<RulerKind>(c.kind), true), c.top) << c.kind;
        EXPECT_EQ(rulerRedraw(static_cast<RulerKind>(c.kind), false), c.left) << c.kind;
    }
}
