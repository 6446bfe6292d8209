// Selecting on a pattern of 100,000 lines in a full-HD window:
// - SelectAll: the command alone (every live element marked, the picks refilled);
// - SelectAllAndPaint: the command and the paint that shows the selection;
// - Pick: a plain click on one line, which walks the whole pattern with the hit tests and
//   clears the selection Select All left.
// Each iteration times one of them; deselecting again runs untimed.

// Without Qt (a build without the editor) there is nothing to measure here.
#if __has_include(<QImage>)

#include "platform/qt/OffscreenViewHost.h"
#include "platform/qt/QtDeviceContext.h"
#include "settings/ColourSettings.h"
#include "view/CMyView.h"
#include "LinePattern.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using namespace korva;

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr std::int32_t Count = 100000;

struct Window {
    CMyDoc document;
    OffscreenViewHost host{Width, Height};
    CMyView view{document, host};
    Window() {
        installDefaultColours(colours());
        document.replaceAll(bench::zigzagLines(Count, Width, Height), Count);
        paint();
    }
    void paint() {
        QtDeviceContext dc(host.image());
        view.OnDraw(dc);
    }
};

void SelectAll(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        window.view.onCommand(CommandId::EditSelectAll);
        state.PauseTiming();
        window.view.selection().deselectAll();
        state.ResumeTiming();
    }
}

void SelectAllAndPaint(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        window.view.onCommand(CommandId::EditSelectAll);
        window.paint();
        state.PauseTiming();
        window.view.selection().deselectAll();
        state.ResumeTiming();
    }
}

void Pick(benchmark::State& state) {
    Window window;
    // The second line runs from (10, 10) to (17, 23): this point lies 0.2 units beside it.
    const Point onSecondLine{13, 16};
    for (auto _ : state) {
        state.PauseTiming();
        window.view.onCommand(CommandId::EditSelectAll);
        state.ResumeTiming();
        window.view.onLeftButtonDown(onSecondLine, KeyFlags{true});
    }
}

BENCHMARK(SelectAll)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectAllAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(Pick)->Unit(benchmark::kMillisecond);

} // namespace

#endif
