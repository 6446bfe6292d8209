// Reading drawings of other programs: a 100,000-entity DXF in the padded R12 layout and in
// the loose layout of today's writers (codes without padding, LF, LWPOLYLINEs with bulges),
// read as group-code pairs without chaining, beside the fixed R12 layout rule; and an SVG of
// 10,000 path segments, most of them curves, read and fitted into arcs.

#include "formats/DxfImport.h"
#include "oracles/FixedLayoutDxfReader.h"
#include "formats/SvgReader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// The seed is a default member, so each drawing function starts the same sequence again. Both
// static R12 texts below are therefore identical.
struct Random {
    std::uint32_t seed = 12345;
    int next(int range) {
        seed = seed * 1103515245U + 12345U;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    }
};

// This is the padded CRLF layout with a handle, layer 0 and z values. For 100,000 entities, i % 3
// == 2 gives 33,333 arcs and 66,667 lines.
std::string r12Drawing(int entities) {
    Random random;
    std::string text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    for (int i = 0; i < entities; ++i) {
        const std::string x = std::to_string(random.next(20000)) + ".25";
        const std::string y = std::to_string(random.next(20000)) + ".5";
        text += "  0\r\n";
        if (i % 3 == 2) {
            text += "ARC\r\n  5\r\n1F\r\n  8\r\n0\r\n 10\r\n" + x + "\r\n 20\r\n" + y + "\r\n 30\r\n0.0\r\n 40\r\n" +
                    std::to_string(10 + random.next(500)) + ".0\r\n 50\r\n" + std::to_string(random.next(360)) +
                    ".0\r\n 51\r\n" + std::to_string(random.next(360)) + ".0\r\n";
        } else {
            text += "LINE\r\n  5\r\n1F\r\n  8\r\n0\r\n 10\r\n" + x + "\r\n 20\r\n" + y + "\r\n 30\r\n0.0\r\n 11\r\n" +
                    std::to_string(random.next(20000)) + ".75\r\n 21\r\n" + std::to_string(random.next(20000)) +
                    ".0\r\n 31\r\n0.0\r\n";
        }
    }
    return text + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

// No padding, LF only, layer QUILT, and neither handle nor z. The i % 4 cycle gives 25,000
// LWPOLYLINEs, 25,000 ARCs and 50,000 LINEs per 100,000 entities.
std::string looseDrawing(int entities) {
    Random random;
    std::string text = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < entities; ++i) {
        const std::string x = std::to_string(random.next(20000)) + ".25";
        const std::string y = std::to_string(random.next(20000)) + ".5";
        switch (i % 4) {
        case 0:
            // Group 90 declares four vertices and group 70 is 0, so the polyline is open. Group 42
            // follows the second vertex, so only the segment from the second to the third vertex
            // has a bulge. The polyline coordinates are whole numbers.
            text += "0\nLWPOLYLINE\n8\nQUILT\n90\n4\n70\n0\n10\n" + x + "\n20\n" + y + "\n10\n" +
                    std::to_string(random.next(20000)) + "\n20\n" + std::to_string(random.next(20000)) + "\n42\n0.25\n10\n" +
                    std::to_string(random.next(20000)) + "\n20\n" + std::to_string(random.next(20000)) + "\n10\n" +
                    std::to_string(random.next(20000)) + "\n20\n" + std::to_string(random.next(20000)) + "\n";
            break;
        case 1:
            text += "0\nARC\n8\nQUILT\n10\n" + x + "\n20\n" + y + "\n40\n" + std::to_string(10 + random.next(500)) +
                    "\n50\n" + std::to_string(random.next(360)) + "\n51\n" + std::to_string(random.next(360)) + "\n";
            break;
        default:
            text += "0\nLINE\n8\nQUILT\n10\n" + x + "\n20\n" + y + "\n11\n" + std::to_string(random.next(20000)) + "\n21\n" +
                    std::to_string(random.next(20000)) + "\n";
            break;
        }
    }
    // Returns a copy because the string is built locally; the ending keeps the same LF-only form
    // as the entities.
    return text + "0\nENDSEC\n0\nEOF\n";
}

// 10,000 segments in 100 paths: cubic and quadratic Beziers, elliptical arcs and lines.
std::string svgDrawing() {
    // The viewBox matches the width and height given in millimetres, so one user unit is one
    // millimetre.
    Random random;
    std::string text = "<svg xmlns='http://www.w3.org/2000/svg' width='2400mm' height='1200mm' viewBox='0 0 2400 1200'>\n";
    for (int p = 0; p < 100; ++p) {
        // Each of the 100 paths starts at an absolute point, 100 to 2,099 by 100 to 1,099, and its
        // 100 relative segments then cycle through c, s, q and a.
        text += "<path d='M" + std::to_string(100 + random.next(2000)) + " " + std::to_string(100 + random.next(1000));
        for (int s = 0; s < 100; ++s) {
            // Each call advances the generator and gives an offset from -20 to 19.
            const auto d = [&] { return std::to_string(random.next(40) - 20); };
            switch (s % 4) {
            case 0: text += " c" + d() + " " + d() + " " + d() + " " + d() + " " + d() + " " + d(); break;
            case 1: text += " s" + d() + " " + d() + " " + d() + " " + d(); break;
            case 2: text += " q" + d() + " " + d() + " " + d() + " " + d(); break;
            // The arc has radii 15 and 10 and an x-axis rotation of 30, with the large-arc flag 0
            // and the sweep flag 1; only its end point varies.
            default: text += " a15 10 30 0 1 " + d() + " " + d(); break;
            }
        }
        text += "'/>\n";
    }
    return text + "</svg>\n";
}

// SetBytesProcessed divides the text length by the time, so this benchmark and the next two report
// reading speed in bytes of DXF per second.
void BM_DxfPairsR12Layout100k(benchmark::State& state) {
    static const std::string text = r12Drawing(100000);
    for (auto _ : state) {
        korva::DxfDrawing drawing = korva::readDxfDrawing(text, korva::ReadRequest{});
        benchmark::DoNotOptimize(drawing.entities.elements.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_DxfPairsR12Layout100k)->Unit(benchmark::kMillisecond);

// The fixed-layout rule runs on the same padded R12 text, as a baseline for the pair reader above.
void BM_DxfFixedLayoutRuleR12Layout100k(benchmark::State& state) {
    static const std::string text = r12Drawing(100000);
    for (auto _ : state) {
        korva::DxfEntities entities = korva::readFixedLayoutDxf(text, korva::ElementColours{});
        benchmark::DoNotOptimize(entities.elements.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_DxfFixedLayoutRuleR12Layout100k)->Unit(benchmark::kMillisecond);

// Only the pair reader runs on the loose text, because the fixed-layout rule is not measured on
// this layout.
void BM_DxfPairsLooseLayout100k(benchmark::State& state) {
    static const std::string text = looseDrawing(100000);
    for (auto _ : state) {
        korva::DxfDrawing drawing = korva::readDxfDrawing(text, korva::ReadRequest{});
        benchmark::DoNotOptimize(drawing.entities.elements.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_DxfPairsLooseLayout100k)->Unit(benchmark::kMillisecond);

void BM_SvgReadAndFit10kSegments(benchmark::State& state) {
    static const std::string text = svgDrawing();
    // Holds the element count from the last iteration, so it can be reported after the loop.
    std::size_t elements = 0;
    for (auto _ : state) {
        korva::LoadResult loaded = korva::readSvg(text, korva::ReadRequest{});
        elements = loaded.elements.size();
        benchmark::DoNotOptimize(elements);
    }
    // Shows how many elements the 10,000 segments became once fitted, a number that need not equal
    // the segment count.
    state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_SvgReadAndFit10kSegments)->Unit(benchmark::kMillisecond);

} // namespace
