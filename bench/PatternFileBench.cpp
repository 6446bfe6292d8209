// Reading and writing a 1,000,000-segment pattern file (4-byte coordinates, about 8 MB).

#include "storage/FileIO.h"
#include "formats/PatternFile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <unistd.h>

using namespace korva;

namespace {

constexpr int Segments = 1000000;

PatternSettings bigDataSettings() {
    // Four-byte coordinate data, since the zigzag reaches y = 499,999 and x = 3000.
    PatternSettings settings = PatternSettings::newWindow(MachineType::SingleHead, GridSystem::Metric);
    settings.dataWidth = DataWidth::Big;
    return settings;
}

// A zigzag of connected lines with a step every 1,000 segments, so runs open and close.
ElementList makePattern() {
    ElementList list;
    Point p{0, 0};
    for (int i = 0; i < Segments; ++i) {
        // Even i goes to x 3000 and odd i back to x 0, with y rising by one every two segments: i
        // = 0 gives (3000, 0), i = 1 gives (0, 0), i = 2 gives (3000, 1).
        const Point q{(i % 2) ? 0 : 3000, i / 2};
        // Indices 999, 1999 and so on become steps, 1,000 in all, each starting at the previous
        // end so the chain stays joined.
        PatternElement e = (i % 1000 == 999) ? PatternElement::step(ElementKind::Step, p, q, 0xFF0000)
                                             : PatternElement::line(p, q, 0xBE00);
        e.id = i + 1;
        list.push_back(e);
        p = q;
    }
    return list;
}

const std::string& patternBytes() {
    // A function-local static encodes the pattern once, on first use, and both read benchmarks
    // share it, so the encode never falls inside their timed loops.
    static const std::string bytes = [] {
        const ElementList list = makePattern();
        return encodePatternFile(list, 0, 0, bigDataSettings(), "BENCH").bytes;
    }();
    return bytes;
}

std::filesystem::path benchFile() {
    // The process id in the name keeps runs going at the same time from writing over each other's
    // file.
    return std::filesystem::temp_directory_path() / ("korva-bench-" + std::to_string(::getpid()) + ".qui");
}

void BM_ReadPatternFileFromMemory(benchmark::State& state) {
    const std::string& bytes = patternBytes();
    ReadRequest request;
    request.settings = bigDataSettings();
    request.applyMachineByte = true;
    for (auto _ : state) {
        // Holding the result in a unique_ptr lets it be freed inside the paused span below, while
        // DoNotOptimize keeps the read from being dropped.
        auto loaded = std::make_unique<LoadResult>(readPatternFile(bytes, request));
        benchmark::DoNotOptimize(loaded->elements.size());
        // Freeing the pattern belongs to closing it, not to reading it.
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadPatternFileFromMemory)->Unit(benchmark::kMillisecond);

void BM_ReadPatternFileFromDisk(benchmark::State& state) {
    const auto path = benchFile();
    // Written once before the loop, so each iteration times only the load from the path, and the
    // file is removed after the last one.
    writeFileAtomically(path, patternBytes());
    ReadRequest request;
    request.settings = bigDataSettings();
    request.applyMachineByte = true;
    for (auto _ : state) {
        auto loaded = std::make_unique<LoadResult>(loadPatternFromPath(path, request));
        benchmark::DoNotOptimize(loaded->elements.size());
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadPatternFileFromDisk)->Unit(benchmark::kMillisecond);

void BM_EncodePatternFile(benchmark::State& state) {
    const ElementList list = makePattern();
    for (auto _ : state) {
        // The settings are rebuilt inside the timed loop, so their cost is part of each encode.
        EncodedFile file = encodePatternFile(list, 0, 0, bigDataSettings(), "BENCH");
        benchmark::DoNotOptimize(file.bytes.size());
    }
}
BENCHMARK(BM_EncodePatternFile)->Unit(benchmark::kMillisecond);

// Many fills: half as the fill tool leaves them (each followed by the stitches it counts),
// half whose stitches were deleted, so they claim lines further down the list.
void BM_EncodeManyFills(benchmark::State& state) {
    const int fills = static_cast<int>(state.range(0));
    const std::array<std::int32_t, 6> boundary{0, 0, 640, 0, StraightBoundary, StraightBoundary};
    ElementList list;
    for (int i = 0; i < fills; ++i) {
        list.push_back(PatternElement::fill(ElementKind::Tatami, 4.0, 4.0, 8, boundary, boundary));
        // Only even-numbered fills get their eight stitch lines: with 2000 fills that is 1000
        // fills with 8000 lines, plus 2000 steps.
        if (i % 2 == 0) {
            for (int k = 0; k < 8; ++k) list.push_back(PatternElement::line({k * 10, 0}, {k * 10 + 10, 64}, 0xBE00));
        }
        list.push_back(PatternElement::step(ElementKind::Step, {0, 0}, {640, 64}, 0xFF0000));
    }
    // Trailing lines that the odd fills, which have no stitches of their own, can claim further
    // down the list.
    for (int k = 0; k < 100; ++k) list.push_back(PatternElement::line({0, 0}, {640, 64}, 0xBE00));
    for (auto _ : state) {
        EncodedFile file = encodePatternFile(list, 0, 0, bigDataSettings(), "BENCH");
        benchmark::DoNotOptimize(file.bytes.size());
    }
    // Together with Complexity() on the registration, this lets the library fit how the encode
    // time grows over 2000, 8000 and 32000 fills.
    state.SetComplexityN(fills);
}
BENCHMARK(BM_EncodeManyFills)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond)->Complexity();

// The whole Save: placement, encoding and the write through a synced temporary file.
void BM_WritePatternFile(benchmark::State& state) {
    ElementList list = makePattern();
    const auto path = benchFile();
    for (auto _ : state) {
        // Each save writes over the same path, and the file is deleted once the loop ends.
        SaveRequest request{list, bigDataSettings(), "BENCH", path};
        SaveResult result = writePatternFile(request);
        benchmark::DoNotOptimize(result.ok());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_WritePatternFile)->Unit(benchmark::kMillisecond);

} // namespace
