// A mouse move of the drawing tools on a full-HD window: the status texts, the snapping and
// the not-xor rubber band erased and drawn again on the window's backing image. The pattern
// behind it holds 0 or 100,000 elements; a move draws only the band, so both cost the same.
// Cases: the straight band of the Line tool across most of the window, and the arc band of
// the Arc tool with a radius of about 400 pixels.

// Without Qt (a build without the editor) there is nothing to measure here.
#if __has_include(<QImage>)

#include "platform/ViewHost.h"
#include "platform/qt/OffscreenViewHost.h"
#include "platform/qt/QtDeviceContext.h"
#include "settings/ColourSettings.h"
#include "view/CMyView.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

using namespace korva;

constexpr int Width = 1920;
constexpr int Height = 1080;

// A chain of short lines zigzagging over the window.
void addPattern(CMyDoc& document, std::int64_t count) {
    ElementList list;
    Point from{10, 10};
    for (std::int64_t i = 0; i < count; ++i) {
        const Point to{static_cast<std::int32_t>(10 + (i * 7) % (Width - 20)),
                       static_cast<std::int32_t>(10 + (i * 13) % (Height - 20))};
        PatternElement line = PatternElement::line(from, to, 0);
        line.id = static_cast<std::int32_t>(i + 1);
        list.emplace_back(line);
        from = to;
    }
    document.replaceAll(std::move(list), static_cast<std::int32_t>(count));
}

// The view painted once with the pattern, the tool chosen and its first clicks made; then
// the mouse moves between two points, each move erasing the band of the one before.
void bandLoop(benchmark::State& state, CommandId command, std::initializer_list<Point> clicks, Point a, Point b) {
    installDefaultColours(colours());
    CMyDoc document;
    addPattern(document, state.range(0));
    OffscreenViewHost host(Width, Height);
    CMyView view(document, host);
    {
        QtDeviceContext dc(host.image());
        view.OnDraw(dc);
    }
    view.onCommand(command);
    for (const Point& click : clicks) {
        view.onMouseMove(click);
        view.onLeftButtonDown(click, KeyFlags{true});
        view.onLeftButtonUp(click, KeyFlags{});
    }
    bool flip = false;
    for (auto _ : state) {
        view.onMouseMove(flip ? a : b);
        flip = !flip;
        benchmark::DoNotOptimize(host.image().constBits());
    }
    state.counters["elements"] = static_cast<double>(state.range(0));
}

void BM_LineBandMove(benchmark::State& state) {
    bandLoop(state, CommandId::Line, {{64, 64}}, {1800, 1000}, {1700, 900});
}
BENCHMARK(BM_LineBandMove)->Arg(0)->Arg(100000)->ArgNames({"elements"})->Unit(benchmark::kMicrosecond);

void BM_ArcBandMove(benchmark::State& state) {
    bandLoop(state, CommandId::Arc, {{560, 540}, {960, 144}}, {1360, 536}, {1352, 600});
}
BENCHMARK(BM_ArcBandMove)->Arg(0)->Arg(100000)->ArgNames({"elements"})->Unit(benchmark::kMicrosecond);

} // namespace

#endif
