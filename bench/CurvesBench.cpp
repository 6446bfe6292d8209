// A wave run of 1,000 arches along a straight guide, as the S-Line tool makes it at its second
// click: the geometry alone, then the whole run committed into a fresh pattern (drawing
// skipped: no window), then committed and drawn with its vertex markers on a full-HD window
// image as in the program. The same for an arc guide.

#include "generators/CurveGeometry.h"
#include "platform/ViewHost.h"
#include "view/CMyView.h"

#if __has_include(<QImage>)
#include "platform/qt/OffscreenViewHost.h"
#include "platform/qt/QtDeviceContext.h"
#include <QImage>
#define KORVA_BENCH_WINDOW 1
#endif

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace korva;

constexpr int Width = 1920;
constexpr int WindowHeight = 1080;
constexpr int Arches = 1000;
// Zoomed out to a tenth, a chord of 18 units is 1.8 pixels: 1,000 arches across the window,
// left to right, each standing 6 units (0.6 pixels) off its chord.
constexpr float Zoom = 0.1f;
constexpr double Chord = 18.0;
constexpr double ArchHeight = 6.0;
constexpr Point GuideStart{60, 540};
constexpr Point GuideEnd{1860, 540};

void BM_WaveRunGeometry(benchmark::State& state) {
    const RunSize size = runSizeFor(Chord, ArchHeight, Zoom, Zoom);
    for (auto _ : state) {
        std::vector<Arch> arches = lineRun({double(GuideStart.x), double(GuideStart.y)},
                                           {double(GuideEnd.x), double(GuideEnd.y)}, size, RunStyle::Wave);
        benchmark::DoNotOptimize(arches.data());
        state.counters["arches"] = static_cast<double>(arches.size());
    }
    state.SetItemsProcessed(state.iterations() * Arches);
}
BENCHMARK(BM_WaveRunGeometry)->Unit(benchmark::kMicrosecond);

// One run per iteration into a fresh pattern; the view's working values give 1,000 arches.
void runLoop(benchmark::State& state, bool window, bool arcGuide) {
    OffscreenViewHost host(Width, WindowHeight);
    host.windowDrawing = window;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<CMyDoc>();
        auto view = std::make_unique<CMyView>(*document, host);
        view->zoom().setZoom(Zoom, Zoom);
        view->tools().state().chordLength = Chord;
        view->tools().state().archHeight = ArchHeight;
        view->tools().state().drawPenStyle = 0;
        view->tools().state().drawPenWidth = 0;
#ifdef KORVA_BENCH_WINDOW
        if (window) {
            host.image().fill(0xFFE6E6E6u);
            QtDeviceContext dc(host.image());
            view->OnDraw(dc);
        }
#endif
        state.ResumeTiming();
        if (arcGuide) {
            // Half a circle of radius 573 across the window: 1,000 arches of 1.8 pixels.
            view->tools().enterMode(ToolMode::SCurve);
            view->generateArcCurve(Point{387, 900}, Point{960, 327}, Point{1533, 900});
        } else {
            view->tools().enterMode(ToolMode::SLine);
            view->generateLineCurve(GuideStart, GuideEnd);
        }
        benchmark::DoNotOptimize(document->elementList.size());
        state.PauseTiming();
        state.counters["arches"] = static_cast<double>(document->elementList.size());
        view.reset();
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Arches);
}

void BM_WaveRunCommitted(benchmark::State& state) { runLoop(state, false, false); }
BENCHMARK(BM_WaveRunCommitted)->Unit(benchmark::kMillisecond);

void BM_WaveArcRunCommitted(benchmark::State& state) { runLoop(state, false, true); }
BENCHMARK(BM_WaveArcRunCommitted)->Unit(benchmark::kMillisecond);

#ifdef KORVA_BENCH_WINDOW
void BM_WaveRunCommittedAndDrawn(benchmark::State& state) { runLoop(state, true, false); }
BENCHMARK(BM_WaveRunCommittedAndDrawn)->Unit(benchmark::kMillisecond);

void BM_WaveArcRunCommittedAndDrawn(benchmark::State& state) { runLoop(state, true, true); }
BENCHMARK(BM_WaveArcRunCommittedAndDrawn)->Unit(benchmark::kMillisecond);
#endif

} // namespace
