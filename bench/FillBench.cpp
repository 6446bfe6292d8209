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

void click(CMyView& view, Point at) {
    view.onMouseMove(at);
    view.onLeftButtonDown(at, KeyFlags{true});
    view.onLeftButtonUp(at, KeyFlags{});
}

// The fill armed, its first boundary drawn and the second one's first point clicked: the
// next click commits the second boundary and makes the fill.
Point armWithBoundaries(CMyView& view, CMyDoc& document, CommandId fillCommand) {
    document.replaceAll({}, 0);
    view.tools().reset();
    view.pathEnds().setStartPoint({-1, -1});
    document.setFillParameters(4.0, document.settings().fillStitchStep);
    view.onCommand(CommandId::Line);
    view.onCommand(fillCommand);
    click(view, {20, 100});
    click(view, {4020, 100});
    click(view, {20, 110});
    view.onMouseMove({4020, 110});
    return {4020, 110};
}

void fillOfThousandRungs(benchmark::State& state, CommandId fillCommand, bool window) {
    CMyDoc document;
    OffscreenViewHost host(Width, Height);
    host.windowDrawing = window;
    CMyView view(document, host, MachineFamily::All);
    host.paint(colours().CrBack, [&view](DeviceContext& dc) { view.OnDraw(dc); });
    view.machine().setSnapToGrid(false);
    for (auto _ : state) {
        state.PauseTiming();
        const Point last = armWithBoundaries(view, document, fillCommand);
        state.ResumeTiming();
        view.onLeftButtonDown(last, KeyFlags{true});
        benchmark::DoNotOptimize(document.size());
    }
    if (document.size() != 2002) state.SkipWithError("the fill did not make 2,001 stitches");
}

void CloseStitchOnWindow(benchmark::State& state) { fillOfThousandRungs(state, CommandId::CloseStitch, true); }
void CloseTatamiOnWindow(benchmark::State& state) { fillOfThousandRungs(state, CommandId::CloseTatami, true); }
void CloseStitchWithoutWindow(benchmark::State& state) { fillOfThousandRungs(state, CommandId::CloseStitch, false); }

} // namespace

BENCHMARK(CloseStitchOnWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(CloseTatamiOnWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(CloseStitchWithoutWindow)->Unit(benchmark::kMillisecond);
