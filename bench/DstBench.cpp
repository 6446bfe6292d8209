// DST import of a large stitch file: 100,000 stitches with a jump every hundred records.

#include "formats/DstReader.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string makeDst(int stitches) {
    std::string file(512, ' ');
    auto record = [&](unsigned b1, unsigned b2, unsigned b3) {
        file.push_back(static_cast<char>(b1));
        file.push_back(static_cast<char>(b2));
        file.push_back(static_cast<char>(b3));
    };
    record(0x00, 0x00, 0x03); // origin
    for (int i = 0; i < stitches; ++i) {
        // Forth and back in x while climbing in y, so positions stay small.
        const unsigned x = (i / 50) % 2 == 0 ? 0x04 : 0x08; // +9 / -9
        record(x | 0x80, 0x00, i % 100 == 99 ? 0x83 : 0x03);
    }
    record(0x00, 0x00, 0xF3);
    return file;
}

void BM_DstImport(benchmark::State& state) {
    const std::string file = makeDst(static_cast<int>(state.range(0)));
    const korva::ReadRequest request;
    for (auto _ : state) {
        korva::LoadResult loaded = korva::readDst(file, request);
        benchmark::DoNotOptimize(loaded.elements.size());
        if (!loaded.ok() || loaded.elements.size() != static_cast<std::size_t>(state.range(0))) {
            state.SkipWithError("unexpected load result");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DstImport)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
