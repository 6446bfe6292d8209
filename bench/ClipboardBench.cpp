// Copy, Paste, Cut and Delete on a pattern of 100,000 lines in a full-HD window, through the
// window's commands as the keys send them:
// - Copy: all 100,000 selected, copied into the clipboard (and deselected).
// - Paste: the 100,000 copies chained onto the end of the 100,000-line pattern.
// - Cut: all 100,000 selected, hidden under one record.
// - Delete: every other line selected; 50,000 gaps closed in the one pass.
// The selection and a fresh pattern are made untimed before each timed command.
// Beside them, on the document alone at a tenth of the size (every other line of 10,000), the
// one-pass Delete against closing each gap by a walk of its own to the tail.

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

// A chain of short lines zigzagging over the window; every `selectEvery`-th selected (0: none).
ElementList pattern(std::int32_t selectEvery, std::int32_t count = Count) {
    return bench::zigzagLines(count, Width, Height, [selectEvery](std::int32_t i) {
        return selectEvery > 0 && i % selectEvery == 0 ? ElementState::Selected : ElementState::Normal;
    });
}

struct Window {
    CMyDoc document;
    OffscreenViewHost host{Width, Height};
    CMyView view{document, host};
    Window() {
        installDefaultColours(colours());
        fresh(0);
    }
    // A fresh pattern, painted once, so that the path's ends are known.
    void fresh(std::int32_t selectEvery) {
        document.replaceAll(pattern(selectEvery), Count);
        QtDeviceContext dc(host.image());
        view.OnDraw(dc);
    }
};

void Copy(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        state.PauseTiming();
        window.view.onCommand(CommandId::EditSelectAll);
        state.ResumeTiming();
        window.view.onCommand(CommandId::EditCopy);
    }
    if (window.document.clipboard().size() != static_cast<std::size_t>(Count)) state.SkipWithError("not all copied");
}

void Paste(benchmark::State& state) {
    Window window;
    window.view.onCommand(CommandId::EditSelectAll);
    window.view.onCommand(CommandId::EditCopy);
    for (auto _ : state) {
        state.PauseTiming();
        window.fresh(0);
        state.ResumeTiming();
        window.view.onCommand(CommandId::EditPaste);
    }
    // The copies and their record.
    if (window.document.size() != static_cast<std::size_t>(2 * Count + 1)) state.SkipWithError("not all pasted");
}

void Cut(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        state.PauseTiming();
        window.fresh(0);
        window.view.onCommand(CommandId::EditSelectAll);
        state.ResumeTiming();
        window.view.onCommand(CommandId::EditCut);
    }
    if (window.document.lastLiveEnd()) state.SkipWithError("not all cut");
}

void Delete(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        state.PauseTiming();
        window.fresh(2);
        state.ResumeTiming();
        window.view.onCommand(CommandId::EditDelete);
    }
    if (window.document.size() != static_cast<std::size_t>(Count / 2)) state.SkipWithError("not every other deleted");
}

constexpr std::int32_t SmallCount = 10000;

ElementList everyOtherSelected() { return pattern(2, SmallCount); }

void DeleteOnePass(benchmark::State& state) {
    CMyDoc document;
    for (auto _ : state) {
        state.PauseTiming();
        document.replaceAll(everyOtherSelected(), SmallCount);
        state.ResumeTiming();
        document.deleteSelection();
    }
    if (document.size() != static_cast<std::size_t>(SmallCount / 2)) state.SkipWithError("not every other deleted");
}

void DeleteClosingEachGapAlone(benchmark::State& state) {
    ElementList list;
    for (auto _ : state) {
        state.PauseTiming();
        list = everyOtherSelected();
        state.ResumeTiming();
        for (auto entry = list.begin(); entry != list.end();) {
            const PatternElement* element = liveDrawable(*entry);
            if (element == nullptr || element->state != ElementState::Selected) {
                ++entry;
                continue;
            }
            const double x[3] = {0, double(element->end().x), double(element->start().x)};
            const double y[3] = {0, double(element->end().y), double(element->start().y)};
            entry = list.erase(entry);
            shiftFollowing(list, entry, x, y);
        }
    }
    if (list.size() != static_cast<std::size_t>(SmallCount / 2)) state.SkipWithError("not every other deleted");
}

BENCHMARK(Copy)->Unit(benchmark::kMillisecond);
BENCHMARK(Paste)->Unit(benchmark::kMillisecond);
BENCHMARK(Cut)->Unit(benchmark::kMillisecond);
BENCHMARK(Delete)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteOnePass)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteClosingEachGapAlone)->Unit(benchmark::kMillisecond);

} // namespace

#endif
