// Undo and Redo on a pattern of 100,000 lines in a full-HD window, each with its immediate
// drawing on the window's backing image. Undo walks from the tail to the first live element,
// Redo from the head to the first hidden one, so the cases vary where that element lies:
// - LastOfAll: nothing hidden yet; Undo hides the last line, Redo brings it back after
//   walking the whole list from the head.
// - HalfHidden: the last 50,000 lines hidden already; Undo walks past all of them first.
// Each iteration times one Undo or one Redo; the other runs untimed to restore the state.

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

// A chain of short lines zigzagging over the window, the last `hidden` of them undone.
void addPattern(CMyDoc& document, std::int64_t hidden) {
    document.replaceAll(bench::zigzagLines(Count, Width, Height,
                                           [hidden](std::int32_t i) {
                                               return i >= Count - hidden ? ElementState::Undone : ElementState::Normal;
                                           }),
                        Count);
    document.setUndoPending(hidden > 0);
}

struct Window {
    CMyDoc document;
    OffscreenViewHost host{Width, Height};
    CMyView view{document, host};
    explicit Window(std::int64_t hidden) {
        installDefaultColours(colours());
        addPattern(document, hidden);
        QtDeviceContext dc(host.image());
        view.OnDraw(dc);
    }
};

void Undo(benchmark::State& state) {
    Window window(state.range(0));
    for (auto _ : state) {
        window.view.onCommand(CommandId::EditUndo);
        state.PauseTiming();
        window.view.onCommand(CommandId::EditRedo);
        state.ResumeTiming();
    }
    if (window.document.size() != static_cast<std::size_t>(Count)) state.SkipWithError("the pattern changed size");
}

void Redo(benchmark::State& state) {
    Window window(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        window.view.onCommand(CommandId::EditUndo);
        state.ResumeTiming();
        window.view.onCommand(CommandId::EditRedo);
    }
    if (window.document.size() != static_cast<std::size_t>(Count)) state.SkipWithError("the pattern changed size");
}

BENCHMARK(Undo)->ArgName("hidden")->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(Redo)->ArgName("hidden")->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

#endif
