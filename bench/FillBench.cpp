// One fill of 1,000 rungs between two lines 4,000 units long at density 4, as the generator
// runs inside the click that commits the second boundary: rung ends, the 9-mm check, the
// fill record and 2,001 stitches appended, each drawn with its vertex markers. Measured on a
// full-HD window image through the Qt device context, and with no window to draw on (the
// list work alone).

#include "platform/ViewHost.h"
#include "settings/ColourSettings.h"
#include "view/CMyView.h"

#if __has_include(<QImage>)
#include "platform/qt/OffscreenViewHost.h"
#include "platform/qt/QtDeviceContext.h"
#include <QImage>
#define KORVA_FILL_BENCH_QT 1
#endif

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

using namespace korva;

constexpr int Width = 1920;
constexpr int Height = 1080;

// The two boundaries as the tools leave them, with the fill armed.
void armWithBoundaries(CMyView& view, CMyDoc& document, int fillCommand) {
    document.elements().clear();
    view.GetDocument().elementCounter() = 0;
    view.pathEnds().setStartPoint({-1, -1});
    view.GetDocument().settings().fillDensity = 4.0;
    view.onCommand(fillCommand);
    const Point ends[2][2] = {{{20, 100}, {4020, 100}}, {{20, 110}, {4020, 110}}};
    for (const auto& end : ends) {
        PatternElement boundary = PatternElement::line(end[0], end[1], colours().CrArc, 0, 1);
        boundary.id = ++view.GetDocument().elementCounter();
        document.elements().push_back(boundary);
        view.noteFillBoundary(boundary.id);
    }
}

void fillOfThousandRungs(benchmark::State& state, int fillCommand, bool window) {
    CMyDoc document;
    OffscreenViewHost host(Width, Height);
    host.windowDrawing = window;
    CMyView view(document, host, 2, 1);
    view.paintState().clientRect = {0, 0, Width, Height};
    for (auto _ : state) {
        state.PauseTiming();
        armWithBoundaries(view, document, fillCommand);
        state.ResumeTiming();
        view.generateFill();
        benchmark::DoNotOptimize(document.elements().size());
    }
    if (document.elements().size() != 2002) state.SkipWithError("the fill did not make 2,001 stitches");
}

void CloseStitchOnWindow(benchmark::State& state) { fillOfThousandRungs(state, 32941, true); }
void CloseTatamiOnWindow(benchmark::State& state) { fillOfThousandRungs(state, 32949, true); }
void CloseStitchWithoutWindow(benchmark::State& state) { fillOfThousandRungs(state, 32941, false); }

} // namespace

BENCHMARK(CloseStitchOnWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(CloseTatamiOnWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(CloseStitchWithoutWindow)->Unit(benchmark::kMillisecond);
