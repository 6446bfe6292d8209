// Short one-pixel segments, the bulk of every paint (tessellated arcs, rubber bands):
// 100,000 segments of 1 to 3 pixels on a window-sized image, drawn through the device
// context (our rasterizer) and, for comparison, through QPainter::drawLine on the same image.

// Without Qt (a build without the editor) there is nothing to measure here.
#if __has_include(<QImage>)

#include "platform/qt/QtDeviceContext.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int SegmentCount = 100000;

// Points along circles of growing radius, about 1.6 pixels apart, as the renderer
// tessellates arcs; all inside a 1024 x 768 image.
std::vector<QPoint> arcPoints() {
    std::vector<QPoint> points;
    points.reserve(SegmentCount + 1);
    double radius = 20.0;
    double angle = 0.0;
    while (points.size() < SegmentCount + 1) {
        points.emplace_back(static_cast<int>(512.0 + radius * std::cos(angle)),
                            static_cast<int>(384.0 + radius * std::sin(angle)));
        angle += 1.6 / radius;
        if (angle > 6.283185307179586) {
            angle = 0.0;
            radius = radius >= 360.0 ? 20.0 : radius + 7.0;
        }
    }
    return points;
}

void BM_DeviceContextShortSegments(benchmark::State& state) {
    const std::vector<QPoint> points = arcPoints();
    QImage image(1024, 768, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    const auto mode = state.range(0) == 0 ? korva::RasterMode::Copy : korva::RasterMode::NotXor;
    for (auto _ : state) {
        korva::QtDeviceContext dc(image);
        dc.setRasterMode(mode);
        dc.selectPen({korva::PenStyle::Solid, 1, 0x0000FF});
        dc.moveTo(points[0].x(), points[0].y());
        for (std::size_t i = 1; i < points.size(); ++i) dc.lineTo(points[i].x(), points[i].y());
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * SegmentCount);
}
BENCHMARK(BM_DeviceContextShortSegments)->Arg(0)->Arg(1)->ArgNames({"notXor"})->Unit(benchmark::kMillisecond);

void BM_DeviceContextShortDashedSegments(benchmark::State& state) {
    const std::vector<QPoint> points = arcPoints();
    QImage image(1024, 768, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    for (auto _ : state) {
        korva::QtDeviceContext dc(image);
        dc.selectPen({korva::PenStyle::Dash, 1, 0x0000FF});
        for (std::size_t i = 1; i < points.size(); ++i) {
            dc.moveTo(points[i - 1].x(), points[i - 1].y());
            dc.lineTo(points[i].x(), points[i].y());
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * SegmentCount);
}
BENCHMARK(BM_DeviceContextShortDashedSegments)->Unit(benchmark::kMillisecond);

void BM_QPainterShortSegments(benchmark::State& state) {
    const std::vector<QPoint> points = arcPoints();
    QImage image(1024, 768, QImage::Format_RGB32);
    image.fill(0xFFFFFFFFu);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::red, 0));
        if (state.range(0) != 0) painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        for (std::size_t i = 1; i < points.size(); ++i) painter.drawLine(points[i - 1], points[i]);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * SegmentCount);
}
BENCHMARK(BM_QPainterShortSegments)->Arg(0)->Arg(1)->ArgNames({"notXor"})->Unit(benchmark::kMillisecond);

} // namespace

#endif
