#include "generators/CurveGeometry.h"

#include "model/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace korva {
namespace {

double distance(CurvePoint a, CurvePoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Which side of its chord an arch's through point lies on: > 0 left of the direction of travel
// on the screen (y down), < 0 right, 0 on the chord.
double sideOf(const Arch& arch) {
    const double cross = (arch.end.x - arch.start.x) * (arch.through.y - arch.start.y) -
                         (arch.end.y - arch.start.y) * (arch.through.x - arch.start.x);
    return -cross;
}

RunSize sizeOf(double chord, double height) { return runSizeFor(chord, height, 1.0, 1.0); }

// Every run: arches chained exactly, the first on P0, the last on the guide's end, none shorter
// than one unit.
void expectChained(const std::vector<Arch>& arches, CurvePoint from, CurvePoint to, double unit) {
    ASSERT_FALSE(arches.empty());
    EXPECT_EQ(arches.front().start, from);
    EXPECT_EQ(arches.back().end, to);
    for (std::size_t k = 0; k < arches.size(); ++k) {
        if (k > 0) {
            EXPECT_EQ(arches[k].start, arches[k - 1].end) << "arch " << k;
        }
        EXPECT_GE(distance(arches[k].start, arches[k].end), unit * (1.0 - 1e-9)) << "arch " << k;
    }
}

TEST(ArchThroughPoint, StandsOnTheChordsMiddleAtTheHeightOnTheSideOfTravelAndFlag) {
    struct Case {
        CurvePoint a, b;
        double height;
        bool flag;
        CurvePoint expected;
    };
    const Case cases[] = {
        // Left to right, positive height: up on the screen; the flag turns it down.
        {{0, 0}, {20, 0}, 10, false, {10, -10}},
        {{0, 0}, {20, 0}, 10, true, {10, 10}},
        // Right to left: the left of travel is down on the screen.
        {{20, 0}, {0, 0}, 10, false, {10, 10}},
        // Downwards the left of travel is +x, upwards -x.
        {{0, 0}, {0, 20}, 10, false, {10, 10}},
        {{0, 20}, {0, 0}, 10, false, {-10, 10}},
        // A negative height is the other side.
        {{0, 0}, {20, 0}, -10, false, {10, 10}},
        // Diagonal: the normal of (0.6, 0.8) is (0.8, -0.6).
        {{0, 0}, {30, 40}, 5, false, {19, 17}},
        // No chord, no direction: the midpoint.
        {{5, 5}, {5, 5}, 10, false, {5, 5}},
    };
    for (const Case& c : cases) {
        const CurvePoint through = archThroughPoint(c.a, c.b, c.height, c.flag);
        EXPECT_NEAR(through.x, c.expected.x, 1e-9)
            << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
        EXPECT_NEAR(through.y, c.expected.y, 1e-9)
            << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
    }
}

TEST(LineArchCount, FitsWholeChordsAndRoundsTheRestAtHalf) {
    struct Case {
        double length, chord;
        std::int64_t expected;
    };
    const Case cases[] = {
        {52, 20, 3}, // 2.6 chords
        {48, 20, 2}, // 2.4 chords
        {50, 20, 3}, // 2.5 chords: the half rounds up
        {20, 20, 1}, // exactly one
        {16, 20, 0}, // 0.8 chord: the straight piece
        {30, 20, 2}, // 1.5 chords
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineArchCount(c.length, c.chord, 1.0), c.expected) << c.length;
}

TEST(LineArchCount, NeverMakesArchesShorterThanAUnitNorMoreThanTheCap) {
    // One-unit chords on 1.5 units would round up to two arches of 0.75.
    EXPECT_EQ(lineArchCount(1.5, 1.0, 1.0), 1);
    // At zoom 4 a unit is 4 view pixels.
    EXPECT_EQ(lineArchCount(6.0, 4.0, 4.0), 1);
    // A chord of zero counts as one unit, and a guide of a billion units stays bounded.
    EXPECT_EQ(lineArchCount(1e9, 0.0, 1.0), MaxArchesPerRun);
    EXPECT_EQ(lineArchCount(1e9, std::nan(""), 1.0), MaxArchesPerRun);
    EXPECT_EQ(lineArchCount(0.5, 20.0, 1.0), 0);
}

TEST(LineRun, CutsTheGuideIntoEqualArchesEndingOnItsEnd) {
    struct Case {
        CurvePoint p0, p1;
        std::size_t arches;
    };
    const Case cases[] = {
        {{0, 0}, {52, 0}, 3},    // 2.6 chords: 3 arches of 2.6 / 3 chords
        {{0, 0}, {48, 0}, 2},    // 2.4 chords: 2 arches of 1.2 chords
        {{52, 0}, {0, 0}, 3},    // the other way
        {{7, 3}, {7, -45}, 2},   // vertical, upwards
        {{-3, 11}, {33, 59}, 3}, // 60 long, diagonal
    };
    for (const Case& c : cases) {
        const std::vector<Arch> arches = lineRun(c.p0, c.p1, sizeOf(20, 10), RunStyle::ArchRow);
        ASSERT_EQ(arches.size(), c.arches) << c.p0.x << "," << c.p0.y;
        expectChained(arches, c.p0, c.p1, 1.0);
        const double piece = distance(c.p0, c.p1) / static_cast<double>(c.arches);
        for (const Arch& arch : arches) {
            EXPECT_NEAR(distance(arch.start, arch.end), piece, 1e-9);
            EXPECT_NEAR(distance(arch.start, arch.through), distance(arch.through, arch.end), 1e-9);
            EXPECT_FALSE(arch.straight);
        }
    }
}

TEST(LineRun, AWaveAlternatesSidesAndAnArchRowKeepsToOne) {
    for (const bool reversed : {false, true}) {
        const CurvePoint a{0, 0};
        const CurvePoint b{100, 0};
        const CurvePoint p0 = reversed ? b : a;
        const CurvePoint p1 = reversed ? a : b;
        const std::vector<Arch> wave = lineRun(p0, p1, sizeOf(20, 10), RunStyle::Wave);
        const std::vector<Arch> row = lineRun(p0, p1, sizeOf(20, 10), RunStyle::ArchRow);
        ASSERT_EQ(wave.size(), 5u);
        ASSERT_EQ(row.size(), 5u);
        for (std::size_t k = 0; k < wave.size(); ++k) {
            // A positive height starts on the left of travel.
            EXPECT_GT(sideOf(wave[k]) * (k % 2 == 0 ? 1.0 : -1.0), 0.0) << "wave arch " << k;
            EXPECT_GT(sideOf(row[k]), 0.0) << "row arch " << k;
        }
        // Left to right, the first arch bulges upwards on the screen; right to left, downwards.
        EXPECT_EQ(wave[0].through.y, reversed ? 10.0 : -10.0);
    }
    // A negative height starts on the right.
    const std::vector<Arch> right = lineRun({0, 0}, {100, 0}, sizeOf(20, -10), RunStyle::ArchRow);
    for (const Arch& arch : right)
        EXPECT_LT(sideOf(arch), 0.0);
}

TEST(LineRun, AGuideShorterThanAChordIsOneStraightPieceAndOneShorterThanAUnitNothing) {
    const std::vector<Arch> piece = lineRun({0, 0}, {16, 0}, sizeOf(20, 10), RunStyle::Wave);
    ASSERT_EQ(piece.size(), 1u);
    EXPECT_TRUE(piece[0].straight);
    EXPECT_EQ(piece[0].through, (CurvePoint{8, 0}));
    EXPECT_EQ(piece[0].end, (CurvePoint{16, 0}));

    // At zoom 4, a one-pixel guide is a quarter of a unit.
    EXPECT_TRUE(lineRun({0, 0}, {1, 0}, runSizeFor(20, 10, 4.0, 4.0), RunStyle::Wave).empty());
    EXPECT_TRUE(lineRun({3, 3}, {3, 3}, sizeOf(20, 10), RunStyle::Wave).empty());
}

TEST(LineRun, AZeroOrPracticallyZeroHeightGivesStraightChordsAlongTheGuide) {
    // 2 / chord is the largest height taken as zero: 0.1 on a chord of 20.
    for (const double height : {0.0, 0.1, -0.1}) {
        const RunSize size = sizeOf(20, height);
        EXPECT_TRUE(size.straight) << height;
        const std::vector<Arch> arches = lineRun({0, 0}, {30, 40}, size, RunStyle::Wave);
        ASSERT_EQ(arches.size(), 3u);
        expectChained(arches, {0, 0}, {30, 40}, 1.0);
        for (const Arch& arch : arches) {
            EXPECT_TRUE(arch.straight);
            EXPECT_NEAR(sideOf(arch), 0.0, 1e-9);
        }
    }
    EXPECT_FALSE(sizeOf(20, 0.11).straight);
}

TEST(LineRun, AChordOfZeroStaysBoundedWithArchesOfAtLeastAUnit) {
    const RunSize size = sizeOf(0.0, 0.0);
    EXPECT_EQ(size.chord, 1.0);
    const std::vector<Arch> arches = lineRun({0, 0}, {2e9, 0}, size, RunStyle::Wave);
    EXPECT_EQ(arches.size(), static_cast<std::size_t>(MaxArchesPerRun));
    expectChained(arches, {0, 0}, {2e9, 0}, 1.0);
}

TEST(RunSize, ScalesToTheViewOnlyWhenBothZoomFactorsDifferFromOne) {
    const RunSize both = runSizeFor(20, 10, 2.0, 2.0);
    EXPECT_EQ(both.chord, 40.0);
    EXPECT_EQ(both.height, 20.0);
    EXPECT_EQ(both.unit, 2.0);
    const RunSize one = runSizeFor(20, 10, 2.0, 1.0);
    EXPECT_EQ(one.chord, 20.0);
    EXPECT_EQ(one.unit, 1.0);
    EXPECT_TRUE(runSizeFor(20, std::nan(""), 1.0, 1.0).straight);
}

// The arc guide from angle `from` to angle `to` (degrees, measured as the screen shows them:
// from +x towards +y, which is downwards) through angle `via`, on a circle about (cx, cy).
struct ArcGuide {
    CurvePoint p0, p1, p2, centre;
    double r;
};
ArcGuide arcGuide(double cx, double cy, double r, double from, double via, double to) {
    auto at = [&](double degrees) {
        const double radians = degrees * Pi / 180.0;
        return CurvePoint{cx + r * std::cos(radians), cy + r * std::sin(radians)};
    };
    return {at(from), at(via), at(to), {cx, cy}, r};
}

double angleOf(CurvePoint p, CurvePoint centre) {
    double degrees = std::atan2(p.y - centre.y, p.x - centre.x) * 180.0 / Pi;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

TEST(ArcRun, FollowsTheGuideArcThroughItsMiddlePointInEitherDirection) {
    struct Case {
        double from, via, to;
        double sweepDegrees;
        double turn; // +1 towards growing angles, clockwise on the screen
    };
    const Case cases[] = {
        {180, 270, 360, 180, 1}, // the upper half on the screen, left to right
        {0, 270, 180, 180, -1},  // the same half, right to left
        {0, 45, 90, 90, 1},      // a quarter
        {0, 260, 270, 270, 1},   // three quarters
        // The middle point just past the end: the run takes the long way round.
        {0, 100, 90, 270, -1},
    };
    for (const Case& c : cases) {
        const ArcGuide guide = arcGuide(0, 0, 100, c.from, c.via, c.to);
        const GuideArc arc = guideArc(guide.p0, guide.p1, guide.p2);
        ASSERT_TRUE(arc.valid);
        EXPECT_NEAR(arc.sweep * 180.0 / Pi, c.sweepDegrees, 1e-6) << c.from << " " << c.via << " " << c.to;

        const std::vector<Arch> arches =
            arcRun(guide.p0, guide.p1, guide.p2, sizeOf(20, 5), RunStyle::ArchRow);
        // 20 on a radius of 100 is 11.48 degrees of the circle.
        const double chordDegrees = 2.0 * std::asin(0.1) * 180.0 / Pi;
        const auto expected = static_cast<std::size_t>(std::floor(c.sweepDegrees / chordDegrees + 0.5));
        ASSERT_EQ(arches.size(), expected) << c.from << " " << c.via << " " << c.to;
        expectChained(arches, guide.p0, guide.p2, 1.0);
        // Every end on the guide circle, and each step the same turn in the direction that
        // passes the middle point.
        const double step = c.sweepDegrees / static_cast<double>(expected);
        for (std::size_t k = 0; k < arches.size(); ++k) {
            EXPECT_NEAR(distance(arches[k].end, guide.centre), 100.0, 1e-9);
            const double expectedAngle =
                std::fmod(c.from + c.turn * step * static_cast<double>(k + 1) + 720.0, 360.0);
            const double got = angleOf(arches[k].end, guide.centre);
            const double difference = std::fmod(std::fabs(got - expectedAngle), 360.0);
            EXPECT_NEAR(std::min(difference, 360.0 - difference), 0.0, 1e-6) << "arch " << k;
        }
    }
}

TEST(ArcRun, ArchesStandOffTheGuideByTheHeightAndAWaveAlternates) {
    const ArcGuide guide = arcGuide(500, 400, 150, 180, 270, 360);
    const std::vector<Arch> wave = arcRun(guide.p0, guide.p1, guide.p2, sizeOf(30, 8), RunStyle::Wave);
    ASSERT_GE(wave.size(), 4u);
    for (std::size_t k = 0; k < wave.size(); ++k) {
        EXPECT_NEAR(std::fabs(sideOf(wave[k])) / distance(wave[k].start, wave[k].end), 8.0, 1e-9);
        EXPECT_GT(sideOf(wave[k]) * (k % 2 == 0 ? 1.0 : -1.0), 0.0) << "arch " << k;
    }
}

TEST(ArcRun, DegenerateGuidesGiveAStraightRunOrNothing) {
    const RunSize size = sizeOf(20, 10);
    // In a line with the middle point between the ends: the straight guide P0 -> P2.
    const std::vector<Arch> straight = arcRun({0, 0}, {30, 0}, {100, 0}, size, RunStyle::Wave);
    ASSERT_EQ(straight.size(), 5u);
    expectChained(straight, {0, 0}, {100, 0}, 1.0);
    // In a line with the middle point outside, or points that coincide: no guide at all.
    EXPECT_TRUE(arcRun({0, 0}, {130, 0}, {100, 0}, size, RunStyle::Wave).empty());
    EXPECT_TRUE(arcRun({0, 0}, {0, 0}, {100, 0}, size, RunStyle::Wave).empty());
    EXPECT_TRUE(arcRun({0, 0}, {50, 50}, {0, 0}, size, RunStyle::Wave).empty());
    // A chord longer than the circle's diameter: radius 5 against a chord of 20.
    const ArcGuide small = arcGuide(0, 0, 5, 0, 90, 180);
    EXPECT_TRUE(arcRun(small.p0, small.p1, small.p2, size, RunStyle::Wave).empty());
    // Shorter than half an arch: 5 degrees of a radius of 100 against 11.5 per chord.
    const ArcGuide shortGuide = arcGuide(0, 0, 100, 0, 2, 5);
    EXPECT_TRUE(arcRun(shortGuide.p0, shortGuide.p1, shortGuide.p2, size, RunStyle::Wave).empty());
}

TEST(ArcArchCount, StaysPreciseOnHugeCirclesAndBounded) {
    // A nearly straight guide 1000 long on a circle of radius 1e9: fifty chords of 20, where
    // 1 - c^2 / (2 r^2) would have rounded to 1 and given no arch at all.
    EXPECT_EQ(arcArchCount(1e9, 1000.0 / 1e9, 20.0, 1.0), 50);
    // A chord of zero on a full circle of radius 1e9 is capped.
    EXPECT_EQ(arcArchCount(1e9, 6.0, 0.0, 1.0), MaxArchesPerRun);
    // Arches on a circle narrower than one unit would be shorter than a unit.
    EXPECT_EQ(arcArchCount(0.4, 3.0, 0.5, 1.0), 0);
    EXPECT_EQ(arcArchCount(std::nan(""), 3.0, 20.0, 1.0), 0);
}

} // namespace
} // namespace korva
