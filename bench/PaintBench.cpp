// The paint of a pattern window on a full-HD backing image, as the window does it: the fabric
// fill, then the view's OnDraw (grid, elements, vertex markers on window device contexts of
// the same image). Three patterns: 100,000 short segments filling the window at zoom 1, the
// same at zoom 10 where most of them lie outside the window, and 10,000 arcs of radius 200
// pixels. For comparison, the same 100,000 segments sent to QPainter::drawLine directly, and
// the zoom-1 paint without its vertex markers.

// Without Qt (a build without the editor) there is nothing to measure here.
#if __has_include(<QImage>)

#include "model/Geometry.h"
#include "platform/ViewHost.h"
#include "platform/qt/OffscreenViewHost.h"
#include "platform/qt/QtDeviceContext.h"
#include "settings/ColourSettings.h"
#include "view/CMyView.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace korva;

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int SegmentCount = 100000;
constexpr int ArcCount = 10000;

// Deterministic pseudo-random numbers, the same in every run.
struct Lcg {
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    double next() { // in [0, 1)
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
    }
};

// A stitch path wandering over the whole window in steps of up to 12 pixels, turning back
// at the window's edges: one chain of lines, as a quilting pattern is.
std::vector<Point> walk() {
    Lcg random;
    std::vector<Point> points;
    points.reserve(SegmentCount + 1);
    double x = Width / 2.0, y = Height / 2.0;
    double heading = 0.0;
    points.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    while (points.size() < SegmentCount + 1) {
        heading += (random.next() - 0.5) * 1.2;
        const double length = 4.0 + 8.0 * random.next();
        double nx = x + length * std::cos(heading);
        double ny = y + length * std::sin(heading);
        if (nx < 2.0 || nx > Width - 3.0 || ny < 2.0 || ny > Height - 3.0) {
            heading += Pi;
            continue;
        }
        x = nx;
        y = ny;
        points.push_back({static_cast<std::int32_t>(std::lround(x)), static_cast<std::int32_t>(std::lround(y))});
    }
    return points;
}

void addLines(CMyDoc& document, const std::vector<Point>& points) {
    ElementList list;
    for (std::size_t i = 1; i < points.size(); ++i) list.emplace_back(PatternElement::line(points[i - 1], points[i], 0));
    document.replaceAll(std::move(list), static_cast<std::int32_t>(points.size()));
}

// Arcs of radius 200 around random centres in the window, each sweeping 60 to 300 degrees.
void addArcs(CMyDoc& document) {
    ElementList list;
    Lcg random;
    for (int i = 0; i < ArcCount; ++i) {
        const double cx = 200.0 + random.next() * (Width - 400.0);
        const double cy = 200.0 + random.next() * (Height - 400.0);
        const double start = random.next() * 2.0 * Pi;
        const double sweep = (60.0 + random.next() * 240.0) * Pi / 180.0;
        auto at = [&](double angle) {
            return Point{static_cast<std::int32_t>(std::lround(cx + 200.0 * std::cos(angle))),
                         static_cast<std::int32_t>(std::lround(cy + 200.0 * std::sin(angle)))};
        };
        list.emplace_back(
            PatternElement::curve(ElementKind::Arc, at(start), at(start + sweep / 2.0), at(start + sweep), 0));
    }
    document.replaceAll(std::move(list), ArcCount);
}

void paintLoop(benchmark::State& state, CMyDoc& document, float zoom, bool markers = true) {
    installDefaultColours(colours());
    OffscreenViewHost host(Width, Height);
    host.windowDrawing = markers;
    CMyView view(document, host);
    view.zoom().setZoom(zoom, zoom);
    const std::uint32_t fabric = 0xFF000000u | rgbOfColour(colours().CrBack);
    for (auto _ : state) {
        host.image().fill(fabric);
        QtDeviceContext dc(host.image());
        view.OnDraw(dc);
        benchmark::DoNotOptimize(host.image().constBits());
    }
}

void BM_PaintSegments(benchmark::State& state) {
    CMyDoc document;
    addLines(document, walk());
    paintLoop(state, document, static_cast<float>(state.range(0)));
    state.SetItemsProcessed(state.iterations() * SegmentCount);
}
BENCHMARK(BM_PaintSegments)->Arg(1)->Arg(10)->ArgNames({"zoom"})->Unit(benchmark::kMillisecond);

// Zoom 1 again without the 100,000 vertex markers: what the markers cost.
void BM_PaintSegmentsWithoutMarkers(benchmark::State& state) {
    CMyDoc document;
    addLines(document, walk());
    paintLoop(state, document, 1.0f, false);
    state.SetItemsProcessed(state.iterations() * SegmentCount);
}
BENCHMARK(BM_PaintSegmentsWithoutMarkers)->Unit(benchmark::kMillisecond);

void BM_PaintArcs(benchmark::State& state) {
    CMyDoc document;
    addArcs(document);
    paintLoop(state, document, 1.0f);
    state.SetItemsProcessed(state.iterations() * ArcCount);
}
BENCHMARK(BM_PaintArcs)->Unit(benchmark::kMillisecond);

// The same fill and segments through QPainter, without markers or grid.
void BM_PaintSegmentsRawQPainter(benchmark::State& state) {
    const std::vector<Point> points = walk();
    QImage image(Width, Height, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(0xFFE6E6E6u);
        QPainter painter(&image);
        painter.setPen(QPen(QColor(0, 190, 0), 0));
        for (std::size_t i = 1; i < points.size(); ++i)
            painter.drawLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * SegmentCount);
}
BENCHMARK(BM_PaintSegmentsRawQPainter)->Unit(benchmark::kMillisecond);

} // namespace

#endif
