// Reading and writing a 1,000,000-segment pattern file (4-byte coordinates, about 8 MB).

#include "formats/FileIO.h"
#include "formats/PatternFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

using namespace korva;

namespace {

constexpr int Segments = 1000000;

PatternSettings bigDataSettings() {
    PatternSettings settings = PatternSettings::newWindow(MachineType::SingleHead, GridSystem::Metric);
    settings.dataWidth = DataWidth::Big;
    return settings;
}

// A zigzag of connected lines with a step every 1,000 segments, so runs open and close.
ElementList makePattern() {
    ElementList list;
    Point p{0, 0};
    for (int i = 0; i < Segments; ++i) {
        const Point q{(i % 2) ? 0 : 3000, i / 2};
        PatternElement e = (i % 1000 == 999) ? PatternElement::step(ElementKind::Step, p, q, 0xFF0000)
                                             : PatternElement::line(p, q, 0xBE00);
        e.id = i + 1;
        list.push_back(e);
        p = q;
    }
    return list;
}

const std::string& patternBytes() {
    static const std::string bytes = [] {
        const ElementList list = makePattern();
        return encodePatternFile(list, 0, 0, bigDataSettings(), "BENCH").bytes;
    }();
    return bytes;
}

std::filesystem::path benchFile() {
    return std::filesystem::temp_directory_path() / ("korva-bench-" + std::to_string(::getpid()) + ".qui");
}

void BM_ReadPatternFileFromMemory(benchmark::State& state) {
    const std::string& bytes = patternBytes();
    ReadRequest request;
    request.settings = bigDataSettings();
    request.applyMachineByte = true;
    for (auto _ : state) {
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
        EncodedFile file = encodePatternFile(list, 0, 0, bigDataSettings(), "BENCH");
        benchmark::DoNotOptimize(file.bytes.size());
    }
}
BENCHMARK(BM_EncodePatternFile)->Unit(benchmark::kMillisecond);

// The whole Save: placement, encoding and the write through a synced temporary file.
void BM_WritePatternFile(benchmark::State& state) {
    ElementList list = makePattern();
    const auto path = benchFile();
    for (auto _ : state) {
        SaveRequest request{list, bigDataSettings(), "BENCH", path};
        SaveResult result = writePatternFile(request);
        benchmark::DoNotOptimize(result.ok());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_WritePatternFile)->Unit(benchmark::kMillisecond);

} // namespace
