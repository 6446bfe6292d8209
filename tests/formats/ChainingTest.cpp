#include "formats/Chaining.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace korva {
namespace {

// The chaining rule taken literally: for every place, measure every remaining Line and Arc
// in list order from the end of the path, keep the nearest (a later one wins a tie) and turn
// each candidate whose end point is at least as near as the best so far on the spot.
std::vector<PatternElement> chainLiterally(std::vector<PatternElement> remaining, std::int32_t& counter,
                                           const ElementColours& colours) {
    if (remaining.size() < 2) return remaining;
    const auto candidate = [](const PatternElement& e) {
        return e.kind == ElementKind::Line || e.kind == ElementKind::Arc;
    };
    const auto squared = [](Point p, Point at) {
        const double dx = double(p.x) - double(at.x);
        const double dy = double(p.y) - double(at.y);
        return dx * dx + dy * dy;
    };
    std::vector<PatternElement> path{remaining.front()};
    remaining.erase(remaining.begin());
    while (!remaining.empty()) {
        if (isStep(path.back().kind)) {
            path.push_back(remaining.front());
            remaining.erase(remaining.begin());
            continue;
        }
        const Point end = path.back().end();
        double best = 1.0e12;
        std::size_t winner = remaining.size();
        for (std::size_t i = 0; i < remaining.size(); ++i) {
            if (!candidate(remaining[i])) continue;
            if (const double d = squared(remaining[i].start(), end); d <= best) {
                best = d;
                winner = i;
            }
            if (const double d = squared(remaining[i].end(), end); d <= best) {
                best = d;
                winner = i;
                remaining[i].reverse();
            }
        }
        if (winner == remaining.size()) {
            for (winner = 0; winner < remaining.size() && !candidate(remaining[winner]); ++winner) {
            }
            if (winner == remaining.size()) {
                path.insert(path.end(), remaining.begin(), remaining.end());
                break;
            }
        }
        const PatternElement next = remaining[winner];
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(winner));
        if (next.start() != end) {
            PatternElement step = PatternElement::step(ElementKind::Step, end, next.start(), colours.step, 1, 1);
            step.state = ElementState::Normal;
            step.id = ++counter;
            path.push_back(step);
        }
        path.push_back(next);
    }
    return path;
}

class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::int32_t below(std::int32_t range) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::int32_t>((state_ >> 33) % static_cast<std::uint64_t>(range));
    }
    bool chance(int percent) { return below(100) < percent; }

  private:
    std::uint64_t state_;
};

std::string describe(const PatternElement& e) {
    std::string out = std::to_string(static_cast<int>(e.kind)) + " #" + std::to_string(e.id) + " s" +
                      std::to_string(e.state) + " c" + std::to_string(e.colour) + ":";
    const std::size_t count = isCurve(e.kind) ? 3 : 2;
    for (std::size_t i = 0; i < count; ++i)
        out += " (" + std::to_string(e.points[i].x) + "," + std::to_string(e.points[i].y) + ")";
    return out;
}

// A drawing of mostly joined runs on a coarse grid, so that many ends coincide and many
// distances tie exactly: pieces entered from either end, runs cut up and shuffled, closed
// and zero-length pieces, duplicates, steps and other kinds in between, islands just
// within and far beyond reach, and coordinates near the ends of the integer range.
std::vector<PatternElement> drawing(Random& random, int count) {
    std::vector<PatternElement> out;
    const int grid = 1 + random.below(4) * 5; // 1 makes every distance distinct more often
    Point at{0, 0};
    std::int32_t islandX = 0;
    bool drawnOver = false;
    for (int i = 0; i < count; ++i) {
        const int kind = random.below(100);
        if (random.chance(4)) {
            // An island: within reach, exactly at the reach, or far beyond it.
            const std::int32_t offsets[] = {800000, 1000000, 5000000, 1999000000, -1999000000};
            islandX = offsets[random.below(5)];
            at = {islandX + random.below(5) * grid, random.below(5) * grid};
        } else if (random.chance(10)) {
            at = {islandX + random.below(8) * grid, random.below(8) * grid}; // a jump on the grid
        }
        const Point to{at.x + (random.below(5) - 2) * grid, at.y + (random.below(5) - 2) * grid};
        PatternElement e;
        if (kind < 4) {
            e = PatternElement::step(kind < 2 ? ElementKind::Step : ElementKind::CStep, at, to, 0xFF0000);
        } else if (kind < 6) {
            e = PatternElement::line(at, to, 0x00BE00);
            e.kind = ElementKind::SLine; // carries points but is never chained
        } else if (kind < 40) {
            const Point through{at.x + random.below(3) * grid, at.y - random.below(3) * grid};
            const Point end = random.chance(5) ? at : to; // now and then a closed arc
            e = PatternElement::curve(ElementKind::Arc, at, through, end, 0x8000FF);
        } else {
            e = PatternElement::line(at, random.chance(3) ? at : to, 0x00BE00);
        }
        if (random.chance(30)) e.reverse();
        out.push_back(e);
        if (random.chance(5)) out.push_back(e); // the same piece twice
        if (!drawnOver && count > 100 && random.chance(1)) {
            // A piece drawn over many times: each copy turns at every place it is measured.
            drawnOver = true;
            for (int copy = 50 + random.below(250); copy > 0; --copy) out.push_back(e);
        }
        if (!isStep(e.kind)) at = to;
    }
    // Cut the order up: swap some pieces far apart.
    const int swaps = random.below(count / 4 + 1);
    for (int i = 0; i < swaps && out.size() > 1; ++i)
        std::swap(out[static_cast<std::size_t>(random.below(static_cast<std::int32_t>(out.size())))],
                  out[static_cast<std::size_t>(random.below(static_cast<std::int32_t>(out.size())))]);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].id = static_cast<std::int32_t>(i + 1);
    return out;
}

TEST(Chaining, GivesTheLiteralRulesResultOnManyRandomDrawings) {
    ElementColours colours;
    colours.step = 0x123456;
    Random random(20240611);
    for (int round = 0; round < 400; ++round) {
        const int count = round < 20 ? round : round % 10 == 0 ? 1500 : 1 + random.below(300);
        const std::vector<PatternElement> input = drawing(random, count);
        const auto initial = static_cast<std::int32_t>(input.size()) + round;
        std::int32_t expectedCounter = initial;
        const std::vector<PatternElement> expected = chainLiterally(input, expectedCounter, colours);
        std::int32_t counter = initial;
        std::vector<PatternElement> actual = input;
        chainElements(actual, counter, colours);
        ASSERT_EQ(counter, expectedCounter) << "round " << round;
        ASSERT_EQ(actual.size(), expected.size()) << "round " << round;
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(describe(actual[i]), describe(expected[i])) << "round " << round << " at " << i;
    }
}

// Drawings where exact ties are the rule rather than the exception, as in quilting
// designs: everything sits on a lattice, so many ends lie at equal distances from a place,
// and the winner's two ends are often equally near, where only the turns the scan made at
// earlier places decide its direction.
struct TieDrawing {
    const char* name;
    std::vector<PatternElement> (*make)(Random& random, int size);
};

PatternElement latticeLine(Point a, Point b) { return PatternElement::line(a, b, 0x00BE00); }

// Every edge and both diagonals of each cell of a square grid, listed row by row with some
// pieces turned round and some listed twice.
std::vector<PatternElement> gridWithDiagonals(Random& random, int size) {
    std::vector<PatternElement> out;
    const std::int32_t s = 10;
    for (std::int32_t row = 0; row < size; ++row) {
        for (std::int32_t column = 0; column < size; ++column) {
            const Point p{column * s, row * s};
            PatternElement pieces[] = {latticeLine(p, {p.x + s, p.y}), latticeLine(p, {p.x, p.y + s}),
                                       latticeLine(p, {p.x + s, p.y + s}), latticeLine({p.x + s, p.y}, {p.x, p.y + s})};
            for (PatternElement& piece : pieces) {
                if (random.chance(40)) piece.reverse();
                out.push_back(piece);
                if (random.chance(10)) out.push_back(piece);
            }
        }
    }
    return out;
}

// Parallel diagonal strokes one cell apart, unconnected: from the end of each, the next
// one's two ends are exactly equally near.
std::vector<PatternElement> hatching(Random& random, int size) {
    std::vector<PatternElement> out;
    for (std::int32_t row = 0; row < size / 4 + 1; ++row) {
        for (std::int32_t i = 0; i < 4 * size; ++i) {
            PatternElement piece = latticeLine({10 * i, 30 * row}, {10 * i + 10, 30 * row + 10});
            if (random.chance(25)) piece.reverse();
            out.push_back(piece);
        }
    }
    if (random.chance(50)) std::reverse(out.begin() + 1, out.end());
    return out;
}

// Spokes round a centre and rings of half circles about it: mirror images everywhere.
std::vector<PatternElement> symmetricRosette(Random& random, int size) {
    std::vector<PatternElement> out;
    const std::int32_t offsets[][2] = {{10, 0}, {0, 10}, {-10, 0}, {0, -10}, {10, 10}, {-10, 10}, {-10, -10}, {10, -10}};
    for (std::int32_t ring = 1; ring <= size; ++ring) {
        for (const auto& o : offsets) {
            const Point inner{o[0] * (ring - 1), o[1] * (ring - 1)};
            const Point outer{o[0] * ring, o[1] * ring};
            out.push_back(random.chance(50) ? latticeLine(inner, outer) : latticeLine(outer, inner));
        }
        const std::int32_t r = 10 * ring;
        PatternElement upper = PatternElement::curve(ElementKind::Arc, {-r, 0}, {0, r}, {r, 0}, 0x8000FF);
        PatternElement lower = PatternElement::curve(ElementKind::Arc, {r, 0}, {0, -r}, {-r, 0}, 0x8000FF);
        if (random.chance(50)) upper.reverse();
        if (random.chance(50)) lower.reverse();
        out.push_back(upper);
        out.push_back(lower);
    }
    for (std::size_t i = 1; i + 1 < out.size(); ++i)
        if (random.chance(30)) std::swap(out[i], out[1 + static_cast<std::size_t>(random.below(static_cast<std::int32_t>(out.size() - 1)))]);
    return out;
}

// One piece drawn again and again between pieces that meet it, with closed arcs and
// zero-length lines piled on its ends.
std::vector<PatternElement> duplicatesAndPiles(Random& random, int size) {
    std::vector<PatternElement> out;
    const Point a{0, 0}, b{20, 0}, c{10, 10};
    for (int i = 0; i < 4 * size; ++i) {
        switch (random.below(6)) {
        case 0: out.push_back(latticeLine(a, b)); break;
        case 1: out.push_back(latticeLine(b, a)); break;
        case 2: out.push_back(latticeLine(a, a)); break;
        case 3: out.push_back(PatternElement::curve(ElementKind::Arc, b, c, b, 0x8000FF)); break;
        case 4: out.push_back(latticeLine(c, random.chance(50) ? a : b)); break;
        default: out.push_back(PatternElement::step(ElementKind::Step, a, c, 0xFF0000)); break;
        }
    }
    return out;
}

TEST(Chaining, GivesTheLiteralRulesResultWhereTiesAreEverywhere) {
    const TieDrawing drawings[] = {
        {"grid with diagonals", gridWithDiagonals},
        {"hatching", hatching},
        {"symmetric rosette", symmetricRosette},
        {"duplicates and piles", duplicatesAndPiles},
    };
    ElementColours colours;
    colours.step = 0x123456;
    for (const TieDrawing& kind : drawings) {
        Random random(77);
        for (int round = 0; round < 12; ++round) {
            std::vector<PatternElement> input = kind.make(random, 2 + round);
            for (std::size_t i = 0; i < input.size(); ++i)
                input[i].id = static_cast<std::int32_t>(i + 1);
            std::int32_t expectedCounter = static_cast<std::int32_t>(input.size());
            const std::vector<PatternElement> expected = chainLiterally(input, expectedCounter, colours);
            std::int32_t counter = static_cast<std::int32_t>(input.size());
            std::vector<PatternElement> actual = input;
            chainElements(actual, counter, colours);
            ASSERT_EQ(counter, expectedCounter) << kind.name << " round " << round;
            ASSERT_EQ(actual.size(), expected.size()) << kind.name << " round " << round;
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(describe(actual[i]), describe(expected[i])) << kind.name << " round " << round << " at " << i;
        }
    }
}

// Pieces with both ends at one point look the same either way round: however many lie on
// one spot, each place costs a few steps, not one per piece (the literal scan would touch
// them all at every place). The latest nearest piece wins every place, so they come out
// last first.
TEST(Chaining, ManyPiecesAtOnePointCostLittlePerPlace) {
    const std::int32_t count = 20000;
    std::vector<PatternElement> input;
    for (std::int32_t i = 0; i < count; ++i) {
        input.push_back(i % 3 == 0 ? PatternElement::curve(ElementKind::Arc, {5, 5}, {9, 9}, {5, 5}, 0)
                                   : latticeLine({5, 5}, {5, 5}));
        input.back().id = i + 1;
    }
    std::int32_t counter = count;
    ChainingWork work;
    chainElements(input, counter, ElementColours{}, &work);
    ASSERT_EQ(input.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(counter, count);
    EXPECT_EQ(input[0].id, 1);
    for (std::int32_t i = 1; i < count; ++i)
        ASSERT_EQ(input[static_cast<std::size_t>(i)].id, count - i + 1) << i;
    EXPECT_EQ(work.places, static_cast<std::uint64_t>(count - 1));
    EXPECT_LT(work.nodes + work.measured, 400U * work.places);
}

// A run listed backwards with every piece reversed: the first place turns every piece, as
// each is nearer than all before it, and every later place is won by the last candidate.
TEST(Chaining, ARunListedBackwardsComesOutInOrder) {
    std::vector<PatternElement> input{PatternElement::line({0, 0}, {10, 0}, 0)};
    for (std::int32_t i = 300; i >= 1; --i)
        input.push_back(PatternElement::line({10 * (i + 1), 0}, {10 * i, 0}, 0));
    std::int32_t counter = 0;
    std::int32_t expectedCounter = 0;
    const std::vector<PatternElement> expected = chainLiterally(input, expectedCounter, ElementColours{});
    chainElements(input, counter, ElementColours{});
    ASSERT_EQ(input.size(), 301U);
    EXPECT_EQ(counter, 0);
    for (std::size_t i = 0; i < input.size(); ++i) {
        ASSERT_EQ(describe(input[i]), describe(expected[i])) << i;
        EXPECT_EQ(input[i].start(), (Point{10 * static_cast<std::int32_t>(i), 0})) << i;
    }
}

} // namespace
} // namespace korva
