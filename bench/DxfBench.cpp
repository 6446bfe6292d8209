// Reading a drawing of 10,000 LINE and ARC entities in the R12 layout, with and without
// chaining them into one stitch path (chaining is quadratic in the entity count).

#include "formats/DxfImport.h"
#include "oracles/FixedLayoutDxfReader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// Builds only an ENTITIES section, with CRLF line ends and group codes padded to three characters.
// Every third entity (i % 3 == 2) is an ARC and the rest are LINEs, so 10,000 entities give 3,333
// arcs and 6,667 lines.
std::string generatedDxf(int entityCount) {
    std::string text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    std::uint32_t seed = 12345;
    // Each call takes a multiply-add step on a 32-bit state that wraps, drops the low eight bits
    // and reduces modulo range to 0..range-1. The fixed seed makes every run build the same text.
    const auto next = [&seed](int range) {
        seed = seed * 1103515245U + 12345U;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < entityCount; ++i) {
        const std::string x = std::to_string(next(20000)) + ".25";
        const std::string y = std::to_string(next(20000)) + ".5";
        text += "  0\r\n";
        if (i % 3 == 2) {
            // The radius is 10 to 509 and both angles are whole degrees from 0 to 359, so an end
            // angle can fall below its start.
            text += "ARC\r\n  5\r\n1F\r\n  8\r\n0\r\n 10\r\n" + x + "\r\n 20\r\n" + y +
                    "\r\n 30\r\n0.0\r\n 40\r\n" + std::to_string(10 + next(500)) + ".0\r\n 50\r\n" +
                    std::to_string(next(360)) + ".0\r\n 51\r\n" + std::to_string(next(360)) + ".0\r\n";
        } else {
            text += "LINE\r\n  5\r\n1F\r\n  8\r\n0\r\n 10\r\n" + x + "\r\n 20\r\n" + y +
                    "\r\n 30\r\n0.0\r\n 11\r\n" + std::to_string(next(20000)) + ".75\r\n 21\r\n" +
                    std::to_string(next(20000)) + ".0\r\n 31\r\n0.0\r\n";
        }
    }
    text += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    return text;
}

// A function-local static, built on the first call and shared by both benchmarks after that.
const std::string& drawing() {
    static const std::string text = generatedDxf(10000);
    return text;
}

void BM_DxfReadWithoutChaining(benchmark::State& state) {
    for (auto _ : state) {
        korva::DxfEntities entities = korva::readFixedLayoutDxf(drawing(), korva::ElementColours{});
        benchmark::DoNotOptimize(entities.elements.data());
    }
}
BENCHMARK(BM_DxfReadWithoutChaining)->Unit(benchmark::kMillisecond);

// Reads the same text as the benchmark above, so the difference between the two timings is the
// extra work readDxf does.
void BM_DxfReadWithChaining(benchmark::State& state) {
    for (auto _ : state) {
        korva::LoadResult result = korva::readDxf(drawing(), korva::ReadRequest{});
        benchmark::DoNotOptimize(result.elements.size());
    }
}
BENCHMARK(BM_DxfReadWithChaining)->Unit(benchmark::kMillisecond);

} // namespace
