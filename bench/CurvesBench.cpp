// A wave run of 1,000 arches along a straight guide, made by the S-Line tool at its second
// click (the click is what is timed): the geometry alone, then the whole run committed into a fresh pattern (drawing
// skipped: no window), then committed and drawn with its vertex markers on a full-HD window
// image as in the program. The same for an arc guide.

#include "generators/CurveDialogData.h"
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

#ifdef KORVA_BENCH_WINDOW
// The curve dialog answered with the bench's chord and height, as a quilter would set them.
class CurveSizeHost : public OffscreenViewHost {
  public:
    using OffscreenViewHost::OffscreenViewHost;
    bool runCurveParameters(CurveParameters& data, const std::vector<DialogRange>&) override {
        data = curveDialogData(Chord, ArchHeight, curveDialogUnits(MachineType::MultiNeedle, GridSystem::English));
        return true;
    }
};

void click(CMyView& view, Point at) {
    view.onMouseMove(at);
    view.onLeftButtonDown(at, KeyFlags{true});
    view.onLeftButtonUp(at, KeyFlags{});
}

// One run per iteration into a fresh pattern; the chord and height give 1,000 arches.
void runLoop(benchmark::State& state, bool window, bool arcGuide) {
    CurveSizeHost host(Width, WindowHeight);
    host.windowDrawing = window;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<CMyDoc>();
        auto view = std::make_unique<CMyView>(*document, host);
        view->zoom().setZoom(Zoom, Zoom);
        view->onCommand(CommandId::CurveParameters);
        host.image().fill(0xFFE6E6E6u);
        {
            QtDeviceContext dc(host.image());
            view->OnDraw(dc);
        }
        view->machine().setSnapToGrid(false);
        const Point last = arcGuide ? Point{1533, 900} : GuideEnd;
        if (arcGuide) {
            // Half a circle of radius 573 across the window: 1,000 arches of 1.8 pixels.
            view->onCommand(CommandId::SCurve);
            click(*view, {387, 900});
            click(*view, {960, 327});
        } else {
            view->onCommand(CommandId::SLine);
            click(*view, GuideStart);
        }
        view->onMouseMove(last);
        state.ResumeTiming();
        view->onLeftButtonDown(last, KeyFlags{true});
        benchmark::DoNotOptimize(document->size());
        state.PauseTiming();
        state.counters["arches"] = static_cast<double>(document->size());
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

void BM_WaveRunCommittedAndDrawn(benchmark::State& state) { runLoop(state, true, false); }
BENCHMARK(BM_WaveRunCommittedAndDrawn)->Unit(benchmark::kMillisecond);

void BM_WaveArcRunCommittedAndDrawn(benchmark::State& state) { runLoop(state, true, true); }
BENCHMARK(BM_WaveArcRunCommittedAndDrawn)->Unit(benchmark::kMillisecond);
#endif

} // namespace
