// The grid on the window: line positions and colours read back from an offscreen image, and
// the exact calls (band edges, coordinate limit, print variant, device state) from a device
// context that records them.

#include "platform/GuiApplication.h"
#include "RecordingDeviceContext.h"
#include "platform/qt/QtDeviceContext.h"
#include "render/GridPainter.h"
#include "settings/ColourSettings.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <vector>

using namespace korva;

namespace {

constexpr int MultiNeedle = 1;
constexpr int SingleHead = 2;
constexpr int RotatingHead = 4;

constexpr Colour Background = 0xFFFFFF;

// A device context that only remembers: every line with the pen it was drawn with.
class RecordingDC final : public test::StateKeepingDC {
  public:
    struct Line {
        Pen pen;
        Point from;
        Point to;
    };
    std::vector<Line> lines;

    RecordingDC() { clip = {}; }

    // Positions of the vertical (x) or horizontal (y) lines drawn in a colour, in order.
    std::vector<std::int32_t> verticals(Colour colour) const { return positions(colour, true); }
    std::vector<std::int32_t> horizontals(Colour colour) const { return positions(colour, false); }

  private:
    std::vector<std::int32_t> positions(Colour colour, bool vertical) const {
        std::vector<std::int32_t> found;
        for (const Line& line : lines) {
            if (line.pen.colour != colour || line.pen.style != PenStyle::Solid) continue;
            if (vertical && line.from.x == line.to.x) found.push_back(line.from.x);
            if (!vertical && line.from.y == line.to.y) found.push_back(line.from.y);
        }
        return found;
    }

    void recordLine(Point from, Point to) override { lines.push_back({pen(), from, to}); }
};

// The grid of a view in one setting, with the pens a paint makes from the colour settings.
struct GridWindow {
    GridScene scene;
    bool showGrid = true;
    bool printingFlag = false;
    int machineType;
    GridSystem grid;
    int gridPrecision;

    GridWindow(int type, GridSystem system, int precision, float zoom, Point scroll, Size client)
        : machineType(type), grid(system), gridPrecision(precision) {
        scene.transform = {zoom, zoom, scroll};
        scene.client = client;
        scene.pens = gridPensFor(colours());
    }

    void draw(DeviceContext& dc) {
        if (showGrid) scene.row = gridRowFor(machineType, grid, gridPrecision, mainGridStepFor(machineType, grid));
        scene.printing = printingFlag;
        paintGrid(dc, scene);
    }
    QImage paint() {
        qt_test::ensureGuiApplication();
        QImage image(scene.client.width, scene.client.height, QImage::Format_RGB32);
        image.fill(QColor(255, 255, 255));
        QtDeviceContext dc(image);
        draw(dc);
        return image;
    }
    RecordingDC record() {
        RecordingDC dc;
        draw(dc);
        return dc;
    }
};

Colour pixel(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

// The lines across one axis as the image shows them: in a row (or column) that no line along
// the other axis covers, every pixel off the background belongs to a line across it.
struct SeenLines {
    std::vector<std::int32_t> main;
    std::vector<std::int32_t> sub;
    std::vector<std::int32_t> other;
};

SeenLines seenLines(const QImage& image, bool vertical, Point scroll) {
    const int across = vertical ? image.width() : image.height();
    const int along = vertical ? image.height() : image.width();
    const auto at = [&](int a, int b) { return vertical ? pixel(image, a, b) : pixel(image, b, a); };
    SeenLines seen;
    for (int b = 0; b < along; ++b) {
        bool free = false;
        for (int a = 0; a < across && !free; ++a) free = at(a, b) == Background;
        if (!free) continue;
        for (int a = 0; a < across; ++a) {
            const Colour c = at(a, b);
            const std::int32_t position = a + (vertical ? scroll.x : scroll.y);
            if (c == colours().GridMain)
                seen.main.push_back(position);
            else if (c == colours().GridSub)
                seen.sub.push_back(position);
            else if (c != Background)
                seen.other.push_back(position);
        }
        return seen;
    }
    ADD_FAILURE() << "every row is covered by a line";
    return seen;
}

using Positions = std::vector<std::int32_t>;

Positions every(std::int32_t from, std::int32_t step, std::int32_t to, const Positions& except = {}) {
    Positions p;
    for (std::int32_t v = from; v <= to; v += step)
        if (std::find(except.begin(), except.end(), v) == except.end()) p.push_back(v);
    return p;
}

} // namespace

// Main lines in GridMain, sub-lines in GridSub, at the positions of each grid, near the origin
// and at the far end of the work area (the multi-needle grid runs 32 units past it, the
// single-needle grids stop on it).
TEST(GridPaint, LinePositionsAndColoursPerSetting) {
    colours().GridMain = rgb(160, 0, 0);
    colours().GridSub = rgb(0, 0, 200);
    struct Case {
        const char* what;
        int machineType;
        GridSystem grid;
        int gridPrecision;
        float zoom;
        Point scroll;
        Size client;
        Positions mainX, subX, mainY, subY;
    };
    const Case cases[] = {
        {"inch grid in eighths", MultiNeedle, GridSystem::English, 7, 1.0f, {0, 0}, {70, 70},
         {0, 64}, every(8, 8, 56), {0, 64}, every(8, 8, 56)},
        {"inch grid in thirds falls on the nearest pixel", MultiNeedle, GridSystem::English, 2, 1.0f, {0, 0}, {140, 30},
         {0, 64, 128}, {21, 43, 85, 107}, {0}, {21}},
        {"whole inches: main lines only", MultiNeedle, GridSystem::English, 0, 1.0f, {0, 0}, {140, 30},
         {0, 64, 128}, {}, {0}, {}},
        {"multi-needle metric", MultiNeedle, GridSystem::Metric, 7, 1.0f, {0, 0}, {130, 30},
         {0, 100}, every(10, 10, 120, {100}), {0}, {10, 20}},
        {"single-head inch: main lines over the sub-lines", SingleHead, GridSystem::English, 7, 1.0f, {0, 0}, {70, 30},
         {0, 32, 64}, every(8, 8, 56, {32}), {0}, {8, 16, 24}},
        {"single-head metric", SingleHead, GridSystem::Metric, 7, 1.0f, {0, 0}, {120, 30},
         {0, 50, 100}, every(10, 10, 110, {50, 100}), {0}, {10, 20}},
        {"rotating head like single head, zoom 2", RotatingHead, GridSystem::English, 7, 2.0f, {0, 0}, {70, 30},
         {0, 64}, {16, 32, 48}, {0}, {16}},
        {"zoom one half", MultiNeedle, GridSystem::English, 7, 0.5f, {0, 0}, {70, 30},
         {0, 32, 64}, every(4, 4, 68, {32, 64}), {0}, every(4, 4, 28)},
        {"multi-needle inch end: last main 2560, subs to 2616", MultiNeedle, GridSystem::English, 7, 1.0f,
         {2540, 10220}, {100, 90}, {2560}, every(2544, 8, 2632, {2560, 2624, 2632}),
         {10240}, every(10224, 8, 10296, {10240})},
        {"multi-needle metric end: main 4100 of 4132", MultiNeedle, GridSystem::Metric, 7, 1.0f, {4080, 16380}, {80, 80},
         {4100}, {4080, 4090, 4110, 4120, 4130, 4140, 4150}, {16400}, {16380, 16390, 16410, 16420, 16430, 16440, 16450}},
        {"single-head inch ends on the work area", SingleHead, GridSystem::English, 7, 1.0f, {4760, 4760}, {80, 80},
         {4768, 4800}, {4760, 4776, 4784, 4792}, {4768, 4800}, {4760, 4776, 4784, 4792}},
        {"single-head metric: last cell runs past 3810", SingleHead, GridSystem::Metric, 7, 1.0f, {3780, 3780}, {80, 80},
         {3800}, {3780, 3790, 3810, 3820, 3830, 3840}, {3800}, {3780, 3790, 3810, 3820, 3830, 3840}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GridWindow window(c.machineType, c.grid, c.gridPrecision, c.zoom, c.scroll, c.client);
        const QImage image = window.paint();
        const SeenLines vertical = seenLines(image, true, c.scroll);
        EXPECT_EQ(vertical.main, c.mainX);
        EXPECT_EQ(vertical.sub, c.subX);
        EXPECT_TRUE(vertical.other.empty());
        const SeenLines horizontal = seenLines(image, false, c.scroll);
        EXPECT_EQ(horizontal.main, c.mainY);
        EXPECT_EQ(horizontal.sub, c.subY);
        EXPECT_TRUE(horizontal.other.empty());
    }
    colours() = ColourSettings{};
}

// Where two lines cross, the later one shows: the multi-needle grid draws each direction's
// main lines before its sub-lines, the single-needle grids their sub-lines first; vertical
// lines go before horizontal ones.
TEST(GridPaint, CrossingsShowTheLaterPen) {
    GridWindow multi(MultiNeedle, GridSystem::English, 7, 1.0f, {0, 0}, {70, 70});
    const QImage multiImage = multi.paint();
    EXPECT_EQ(pixel(multiImage, 64, 8), colours().GridSub) << "horizontal sub-line over a vertical main line";
    EXPECT_EQ(pixel(multiImage, 8, 64), colours().GridMain) << "horizontal main line over a vertical sub-line";
    GridWindow single(SingleHead, GridSystem::English, 7, 1.0f, {0, 0}, {70, 70});
    const QImage singleImage = single.paint();
    EXPECT_EQ(pixel(singleImage, 32, 8), colours().GridSub) << "horizontal sub-line over a vertical main line";
    EXPECT_EQ(pixel(singleImage, 8, 32), colours().GridMain) << "horizontal main line over a vertical sub-line";
    EXPECT_EQ(pixel(singleImage, 31, 32), colours().GridMain);
}

// Nothing at all without the grid or for an unknown machine, and a changed grid precision
// only moves the inch grid of the multi-needle machine.
TEST(GridPaint, WhatChangesTheGrid) {
    GridWindow hidden(MultiNeedle, GridSystem::English, 7, 1.0f, {0, 0}, {70, 70});
    hidden.showGrid = false;
    EXPECT_TRUE(hidden.record().lines.empty());
    const QImage blank = hidden.paint();
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x) ASSERT_EQ(pixel(blank, x, y), Background);

    GridWindow unknown(3, GridSystem::English, 7, 1.0f, {0, 0}, {70, 70});
    EXPECT_TRUE(unknown.record().lines.empty());

    for (int type : {SingleHead, RotatingHead}) {
        GridWindow coarse(type, GridSystem::English, 0, 1.0f, {0, 0}, {200, 200});
        GridWindow fine(type, GridSystem::English, 15, 1.0f, {0, 0}, {200, 200});
        EXPECT_TRUE(coarse.paint() == fine.paint()) << type;
    }
    GridWindow coarse(MultiNeedle, GridSystem::English, 0, 1.0f, {0, 0}, {200, 200});
    GridWindow fine(MultiNeedle, GridSystem::English, 15, 1.0f, {0, 0}, {200, 200});
    EXPECT_FALSE(coarse.paint() == fine.paint());
}

// A line exactly on the edge of the band (one pixel outside the client area) is not drawn;
// every line spans the band, inside or outside the work area.
TEST(GridPaint, VisibleBandIsStrict) {
    // Band 64 .. 128 across, 640 .. 704 down: main lines on all four edges.
    GridWindow window(MultiNeedle, GridSystem::English, 7, 1.0f, {65, 641}, {62, 62});
    const RecordingDC dc = window.record();
    EXPECT_EQ(dc.verticals(colours().GridMain), Positions{});
    EXPECT_EQ(dc.verticals(colours().GridSub), every(72, 8, 120));
    EXPECT_EQ(dc.horizontals(colours().GridMain), Positions{});
    EXPECT_EQ(dc.horizontals(colours().GridSub), every(648, 8, 696));
    for (const RecordingDC::Line& line : dc.lines) {
        if (line.from.x == line.to.x) {
            EXPECT_EQ(line.from.y, 640);
            EXPECT_EQ(line.to.y, 704);
        } else {
            EXPECT_EQ(line.from.x, 64);
            EXPECT_EQ(line.to.x, 128);
        }
    }

    // Right of the work area the horizontal lines still cross the whole window.
    GridWindow beyond(MultiNeedle, GridSystem::English, 7, 1.0f, {3000, 0}, {100, 20});
    const RecordingDC far = beyond.record();
    EXPECT_TRUE(far.verticals(colours().GridMain).empty());
    EXPECT_TRUE(far.verticals(colours().GridSub).empty());
    ASSERT_EQ(far.horizontals(colours().GridMain), Positions{0});
    for (const RecordingDC::Line& line : far.lines) {
        EXPECT_EQ(line.from.x, 2999);
        EXPECT_EQ(line.to.x, 3101);
    }
}

// Zoomed in, every position that maps past 32 768 is drawn on 32 768, and only when that row
// is in the band.
TEST(GridPaint, PositionsPastTheLimitCollapseOntoIt) {
    // Eighths at zoom 11: main lines every 704 pixels, sub-lines every 88. Main 47 would be at
    // 33 088; sub-lines ... 32 648, 32 736, then 32 824.
    GridWindow window(MultiNeedle, GridSystem::English, 7, 11.0f, {0, 32700}, {100, 100});
    const RecordingDC dc = window.record();
    EXPECT_EQ(dc.horizontals(colours().GridMain), Positions{32768});
    EXPECT_EQ(dc.horizontals(colours().GridSub), (Positions{32736, 32768}));
    EXPECT_EQ(dc.verticals(colours().GridMain), Positions{0});

    GridWindow past(MultiNeedle, GridSystem::English, 7, 11.0f, {0, 32800}, {100, 100});
    const RecordingDC none = past.record();
    EXPECT_TRUE(none.horizontals(colours().GridMain).empty());
    EXPECT_TRUE(none.horizontals(colours().GridSub).empty());

    // The image shows the collapsed row in the pen drawn last.
    const QImage image = window.paint();
    EXPECT_EQ(pixel(image, 50, 32768 - 32700), colours().GridSub);
}

// Any zoom from 0.1 to 11 at any scroll position, even at the ends of the coordinate range,
// draws at most one line per pixel and pass, all inside the band.
TEST(GridPaint, BoundedAtAnyZoomAndScroll) {
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    const Size client{800, 600};
    const struct {
        int type;
        GridSystem grid;
    } settings[] = {{MultiNeedle, GridSystem::English},
                    {MultiNeedle, GridSystem::Metric},
                    {SingleHead, GridSystem::English},
                    {RotatingHead, GridSystem::Metric}};
    for (const auto& setting : settings) {
        for (float zoom : {0.1f, 0.3f, 1.0f, 4.7f, 11.0f}) {
            for (Point scroll : {Point{0, 0}, Point{-500, -300}, Point{25000, 180000}, Point{Max - 100, Max - 100},
                                 Point{Min, Min}, Point{Max, Min}}) {
                SCOPED_TRACE(testing::Message() << setting.type << " zoom " << zoom << " at " << scroll.x << ","
                                                << scroll.y);
                GridWindow window(setting.type, setting.grid, 15, zoom, scroll, client);
                const RecordingDC dc = window.record();
                EXPECT_LE(dc.lines.size(), 2u * (client.width + 1) + 2u * (client.height + 1));
                for (const RecordingDC::Line& line : dc.lines) {
                    if (line.from.x == line.to.x) {
                        EXPECT_GT(line.from.x, static_cast<std::int64_t>(scroll.x) - 1);
                        EXPECT_LT(line.from.x, static_cast<std::int64_t>(scroll.x) + client.width + 1);
                    } else {
                        EXPECT_GT(line.from.y, static_cast<std::int64_t>(scroll.y) - 1);
                        EXPECT_LT(line.from.y, static_cast<std::int64_t>(scroll.y) + client.height + 1);
                    }
                }
            }
        }
    }
    // At the smallest zoom sixteenths lie 0.4 pixels apart: every pixel column the grid
    // reaches (up to the last sub-line, 2616 units) gets one line, none twice.
    GridWindow overview(MultiNeedle, GridSystem::English, 15, 0.1f, {0, 0}, client);
    EXPECT_EQ(overview.record().verticals(colours().GridSub), every(0, 1, 262));
}

// Printing adds a dotted line over every main line of the work area in the page's upward
// coordinates, truncated, after each direction's sub-lines; the page keeps its mapping.
TEST(GridPaint, PrintVariantAddsDottedMainLines) {
    GridWindow window(MultiNeedle, GridSystem::English, 7, 0.3f, {0, 0}, {2000, 4000});
    window.printingFlag = true;
    RecordingDC dc;
    dc.setMapMode(MapMode::Text);
    dc.setWindowOrigin({-5, 7});
    window.draw(dc);
    EXPECT_EQ(dc.mapMode(), MapMode::HundredthsOfInch);
    EXPECT_EQ(dc.windowOrigin(), (Point{-5, 7}));

    std::vector<RecordingDC::Line> dotted;
    std::vector<std::size_t> dottedAt;
    for (std::size_t i = 0; i < dc.lines.size(); ++i) {
        if (dc.lines[i].pen.style != PenStyle::Dot) continue;
        dotted.push_back(dc.lines[i]);
        dottedAt.push_back(i);
        EXPECT_EQ(dc.lines[i].pen.colour, colours().GridMain);
        EXPECT_EQ(dc.lines[i].pen.width, 0);
    }
    // 41 main columns (0 .. 2560 of 2592), 161 main rows (0 .. 10240 of 10272).
    ASSERT_EQ(dotted.size(), 41u + 161u);
    // Column 1: 64 x 0.3 + 30 = 49.2; the bottom -10272 x 0.3 = -3081.6.
    EXPECT_EQ(dotted[0].from, (Point{30, -30}));
    EXPECT_EQ(dotted[1].from, (Point{49, -30}));
    EXPECT_EQ(dotted[1].to, (Point{49, -3081}));
    EXPECT_EQ(dotted[3].from.x, 87);   // 192 x 0.3 + 30 = 87.6
    EXPECT_EQ(dotted[40].from.x, 798); // 2560 x 0.3 + 30
    // Row 1: -64 x 0.3 - 30 = -49.2, to the right end 2592 x 0.3 = 777.6.
    EXPECT_EQ(dotted[42].from, (Point{30, -49}));
    EXPECT_EQ(dotted[42].to, (Point{777, -49}));

    // Columns come after the vertical sub-lines and before any horizontal line; rows last.
    const auto firstHorizontal = std::find_if(dc.lines.begin(), dc.lines.end(), [](const RecordingDC::Line& l) {
        return l.from.y == l.to.y && l.pen.style == PenStyle::Solid;
    });
    ASSERT_NE(firstHorizontal, dc.lines.end());
    const auto horizontalAt = static_cast<std::size_t>(firstHorizontal - dc.lines.begin());
    EXPECT_EQ(dottedAt[40] + 1, horizontalAt);
    EXPECT_GT(dottedAt[0], 0u);
    EXPECT_EQ(dc.lines[dottedAt[0] - 1].pen.colour, colours().GridSub);
    EXPECT_EQ(dottedAt.back(), dc.lines.size() - 1);

    // Single-needle pages have no dotted lines; the screen has none either.
    GridWindow single(SingleHead, GridSystem::Metric, 7, 1.0f, {0, 0}, {200, 200});
    single.printingFlag = true;
    for (const RecordingDC::Line& line : single.record().lines) EXPECT_NE(line.pen.style, PenStyle::Dot);
    window.printingFlag = false;
    for (const RecordingDC::Line& line : window.record().lines) EXPECT_NE(line.pen.style, PenStyle::Dot);
}

// On the screen the grid draws one unit per pixel at the scroll position in copy mode, and
// leaves mapping, origin and raster mode as it found them, shown or hidden.
TEST(GridPaint, DeviceStateRestored) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        GridWindow window(SingleHead, GridSystem::English, 7, 1.0f, {100, 200}, {50, 50});
        window.showGrid = shown;

        class Watching final : public DeviceContext {
          public:
            RecordingDC inner;
            std::vector<std::pair<MapMode, Point>> mappingAtLine;
            std::vector<RasterMode> rasterAtLine;
            void setMapMode(MapMode mode) override { inner.setMapMode(mode); }
            MapMode mapMode() const override { return inner.mapMode(); }
            void setWindowOrigin(Point origin) override { inner.setWindowOrigin(origin); }
            Point windowOrigin() const override { return inner.windowOrigin(); }
            int dpiX() const override { return 96; }
            int dpiY() const override { return 96; }
            void setRasterMode(RasterMode mode) override { inner.setRasterMode(mode); }
            RasterMode rasterMode() const override { return inner.rasterMode(); }
            void selectPen(const Pen& pen) override { inner.selectPen(pen); }
            void selectBrush(const Brush&) override {}
            void moveTo(std::int32_t x, std::int32_t y) override { inner.moveTo(x, y); }
            void lineTo(std::int32_t x, std::int32_t y) override {
                mappingAtLine.emplace_back(inner.mapMode(), inner.windowOrigin());
                rasterAtLine.push_back(inner.rasterMode());
                inner.lineTo(x, y);
            }
            Point currentPosition() const override { return inner.currentPosition(); }
            void ellipse(const Rect&) override {}
            void rectangle(const Rect&) override {}
            void fillRect(const Rect&, Colour) override {}
            void focusRect(const Rect&) override {}
            void stretchBitmap(const Bitmap&, const Rect&, const Rect&) override {}
            void setFont(const TextFont&) override {}
            void setTextColour(Colour) override {}
            void setTextAlign(TextAlign) override {}
            void textOut(std::int32_t, std::int32_t, const std::string&) override {}
            Rect clipBox() const override { return {}; }
        } dc;
        dc.setMapMode(MapMode::HundredthsOfInch);
        dc.setWindowOrigin({3, 4});
        dc.setRasterMode(RasterMode::NotXor);
        window.draw(dc);
        EXPECT_EQ(dc.mapMode(), MapMode::HundredthsOfInch);
        EXPECT_EQ(dc.windowOrigin(), (Point{3, 4}));
        EXPECT_EQ(dc.rasterMode(), RasterMode::NotXor);
        EXPECT_EQ(dc.mappingAtLine.empty(), !shown);
        for (const auto& [mode, origin] : dc.mappingAtLine) {
            EXPECT_EQ(mode, MapMode::Text);
            EXPECT_EQ(origin, (Point{100, 200}));
        }
        for (RasterMode mode : dc.rasterAtLine) EXPECT_EQ(mode, RasterMode::Copy);
    }
}
