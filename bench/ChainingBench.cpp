// Chaining imported drawings into one stitch path, with the work per place counted in units
// that do not depend on the machine (the machine these run on is shared): candidates the
// rule acts on, searches beyond the first candidates, tree nodes and ends looked at. The
// drawings follow the walk the shared bench's gen_dxf.py draws (about 95% of pieces start
// where the one before ended, lines and arcs entered from either end, a few polylines, a
// jump to a new place now and then), at 1k to 1M pieces, both in that generator's fixed
// 2400 x 1200 area (ends crowd together and tie more and more often as the count grows)
// and in an area that grows with the count, at the density of 100k pieces in that area.
//
//   korva_bench --benchmark_filter=BM_Chain        the counters are per place

#include "formats/Chaining.h"
#include "formats/DxfImport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

using korva::PatternElement;
using korva::Point;

class Walk {
  public:
    explicit Walk(std::uint64_t seed) : state_(seed) {}
    double uniform() {
        // splitmix64: the same numbers on every platform.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
    }
    double uniform(double low, double high) { return low + (high - low) * uniform(); }

  private:
    std::uint64_t state_;
};

Point truncated(double x, double y) { return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)}; }

// `count` pieces in an area of 2400 x 1200 scaled by `scale` on each side.
std::vector<PatternElement> walkedDrawing(int count, double scale) {
    const double w = 2400.0 * scale;
    const double h = 1200.0 * scale;
    const double pi = std::numbers::pi;
    Walk random(static_cast<std::uint64_t>(count) * 1000003ULL + 1);
    std::vector<PatternElement> out;
    out.reserve(static_cast<std::size_t>(count) * 2);
    double x = w / 2, y = h / 2, heading = 0.0;
    const auto steer = [&](double px, double py, double bearing) {
        if (px < 50 || px > w - 50 || py < 50 || py > h - 50)
            return std::atan2(h / 2 - py, w / 2 - px) + random.uniform(-0.6, 0.6);
        return bearing + random.uniform(-0.8, 0.8);
    };
    for (int i = 0; i < count; ++i) {
        if (random.uniform() < 0.05) {
            x = random.uniform(50, w - 50);
            y = random.uniform(50, h - 50);
            heading = random.uniform(-pi, pi);
        }
        heading = steer(x, y, heading);
        double u = random.uniform();
        if (!(0 < x && x < w && 0 < y && y < h)) u = 0.0;
        if (u < 0.55) {
            const double length = random.uniform(2.0, 40.0);
            const double x2 = x + length * std::cos(heading), y2 = y + length * std::sin(heading);
            out.push_back(PatternElement::line(truncated(x, y), truncated(x2, y2), 0));
            x = x2, y = y2;
        } else if (u < 0.99) {
            const double r = random.uniform(3.0, 60.0);
            const double sweep = random.uniform(20.0, 270.0) * pi / 180.0;
            const bool forwards = random.uniform() < 0.6;
            const double a0 = forwards ? heading - pi / 2 : heading + pi / 2;
            const double cx = x - r * std::cos(a0), cy = y - r * std::sin(a0);
            const double start = forwards ? a0 : a0 - sweep;
            const double end = forwards ? a0 + sweep : a0;
            const auto at = [&](double a) {
                const korva::PointD p = korva::pointOnCircle(cx, cy, r, a * 180.0 / pi);
                return truncated(p.x, p.y);
            };
            // As DXF has it: counter-clockwise from the start angle.
            out.push_back(PatternElement::curve(korva::ElementKind::Arc, at(start), at((start + end) / 2), at(end), 0));
            const double free = forwards ? end : start;
            x = cx + r * std::cos(free), y = cy + r * std::sin(free);
            heading = free + (forwards ? pi / 2 : -pi / 2);
        } else {
            const int vertices = 6 + static_cast<int>(random.uniform() * 19);
            const bool closed = random.uniform() < 0.2;
            const Point first = truncated(x, y);
            Point previous = first;
            for (int k = 1; k < vertices; ++k) {
                heading = steer(x, y, heading);
                const double length = random.uniform(2.0, 25.0);
                x += length * std::cos(heading), y += length * std::sin(heading);
                out.push_back(PatternElement::line(previous, truncated(x, y), 0));
                previous = truncated(x, y);
            }
            if (closed) out.push_back(PatternElement::line(previous, first, 0));
        }
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].id = static_cast<std::int32_t>(i + 1);
    return out;
}

void chainCounted(benchmark::State& state, double scale) {
    const std::vector<PatternElement> drawing = walkedDrawing(static_cast<int>(state.range(0)), scale);
    korva::ChainingWork work;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<PatternElement> elements = drawing;
        std::int32_t counter = static_cast<std::int32_t>(elements.size());
        work = {};
        state.ResumeTiming();
        korva::chainElements(elements, counter, korva::ElementColours{}, &work);
        benchmark::DoNotOptimize(elements.data());
    }
    const double places = static_cast<double>(work.places);
    state.counters["acted/place"] = static_cast<double>(work.actedOn) / places;
    state.counters["searches/place"] = static_cast<double>(work.searches) / places;
    state.counters["nodes/place"] = static_cast<double>(work.nodes) / places;
    state.counters["ends/place"] = static_cast<double>(work.measured) / places;
    state.counters["pieces"] = static_cast<double>(drawing.size());
}

void BM_ChainFixedArea(benchmark::State& state) { chainCounted(state, 1.0); }
BENCHMARK(BM_ChainFixedArea)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ChainConstantDensity(benchmark::State& state) {
    chainCounted(state, std::sqrt(static_cast<double>(state.range(0)) / 100000.0));
}
BENCHMARK(BM_ChainConstantDensity)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
