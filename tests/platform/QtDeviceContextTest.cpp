/*
 * Exercises QtDeviceContext, a DeviceContext that draws on a QImage or through a QPainter, against
 * fixed pixel results. Most tests draw on 64 x 48 RGB32 images. whiteImage gives a plain
 * background for counting painted pixels, and busyImage a varied one, on which a not-xor drawing
 * done twice must leave every pixel as it was. The helpers polyline and drawArcAsSegments drive
 * the context only through moveTo and lineTo, so their output is the reference for the context's
 * own polyline call. The tests cover end pixels, dash continuity, colour order, clipping at
 * extreme coordinates, map modes and resolution, shapes, bitmaps, text, painter state and the
 * touched area.
 */
#include "platform/qt/QtDeviceContext.h"

#include "platform/GuiApplication.h"

#include <QFontDatabase>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace korva {
namespace {

// The int32 limits push coordinates to where arithmetic in 32 bits would wrap.
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
// Opaque white: RGB32 pixels read back with alpha FF, so comparisons use the full value.
constexpr QRgb White = 0xFFFFFFFFu;

class QtDeviceContextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qt_test::ensureGuiApplication(); }

    // The 64 x 48 default is built into several expected results, such as clip boxes and pixel
    // counts.
    static QImage whiteImage(int width = 64, int height = 48) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(White);
        return image;
    }
    // Every pixel different from its neighbours, so a pixel flipped by a wrong colour or
    // flipped only once cannot hide.
    static QImage busyImage(int width = 64, int height = 48) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, 0xFF000000u | ((static_cast<std::uint32_t>(x * 31 + y * 977) * 2654435761u) >> 8));
        return image;
    }
    static void setDpi(QImage& image, int dpi) {
        // Qt stores resolution per metre, so 100 dpi is 100 / 0.0254 = 3937.0, rounded to 3937
        // dots per metre.
        image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    }
    static int paintedCount(const QImage& image, QRgb background = White) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != background ? 1 : 0;
        return n;
    }
    // The smallest rectangle holding every pixel of `region` (all the image when empty)
    // that differs from the background.
    static QRect paintedBounds(const QImage& image, QRect region = {}, QRgb background = White) {
        // An empty region stands for the whole image, so callers may leave it out.
        if (region.isEmpty()) region = image.rect();
        QRect bounds;
        for (int y = region.top(); y <= region.bottom(); ++y)
            for (int x = region.left(); x <= region.right(); ++x)
                if (image.pixel(x, y) != background) bounds |= QRect(x, y, 1, 1);
        return bounds;
    }
};

// A three-point arc as the renderer tessellates it: short segments, each drawn as its own
// moveTo/lineTo pair from truncated points, the way a clipped-segment helper sends them.
void drawArcAsSegments(DeviceContext& dc, double cx, double cy, double radius, double sweep) {
    // A step of 1.6 / radius radians makes each chord about 1.6 pixels long. For a radius of 15.3
    // that is about 0.105 rad, and a sweep of 5.5 gives about 52 chords.
    const double step = 1.6 / radius;
    double qx = cx + radius, qy = cy;
    for (double angle = step; angle <= sweep; angle += step) {
        // Each new point is the previous one rotated by one step about the centre.
        const double nx = (qx - cx) * std::cos(step) - (qy - cy) * std::sin(step) + cx;
        const double ny = (qx - cx) * std::sin(step) + (qy - cy) * std::cos(step) + cy;
        // Both ends are truncated the same way, so each chord starts exactly where the previous
        // one ended. Shared end points, and chords that truncate to no length, reach the context
        // as the renderer sends them.
        dc.moveTo(static_cast<std::int32_t>(qx), static_cast<std::int32_t>(qy));
        dc.lineTo(static_cast<std::int32_t>(nx), static_cast<std::int32_t>(ny));
        qx = nx;
        qy = ny;
    }
}

// The first point only moves the pen, so a single point draws nothing and an empty list does
// nothing.
void polyline(DeviceContext& dc, std::initializer_list<Point> points) {
    bool first = true;
    for (const Point& p : points) {
        if (first)
            dc.moveTo(p.x, p.y);
        else
            dc.lineTo(p.x, p.y);
        first = false;
    }
}

// Each drawing runs twice in not-xor on a busy image, each time in a fresh context. It must change
// the image the first time and restore it exactly the second. A pixel painted twice in one pass,
// or a colour that is not its own inverse, would show.
TEST_F(QtDeviceContextTest, NotXorDrawnTwiceLeavesTheImageExactlyAsItWas) {
    struct Drawing {
        const char* name;
        std::function<void(DeviceContext&)> draw;
    };
    // Captured by the marker drawing, which selects it before drawing its ellipses.
    const Pen black{PenStyle::Solid, 1, 0};
    const Drawing drawings[] = {
        {"closed polyline", [](DeviceContext& dc) { polyline(dc, {{3, 3}, {40, 10}, {50, 40}, {5, 30}, {3, 3}}); }},
        {"arc as segments, solid", [](DeviceContext& dc) { drawArcAsSegments(dc, 32, 24, 15.3, 5.5); }},
        {"arc as segments, dashed",
         [](DeviceContext& dc) {
             dc.selectPen({PenStyle::Dash, 1, 0x0000FF});
             drawArcAsSegments(dc, 30, 20, 18.7, 6.2);
         }},
        {"arc as segments, dotted width 0",
         [](DeviceContext& dc) {
             dc.selectPen({PenStyle::Dot, 0, 0x00FF00});
             drawArcAsSegments(dc, 30, 26, 11.1, 6.0);
         }},
        {"dash-dot-dot polyline",
         [](DeviceContext& dc) {
             dc.selectPen({PenStyle::DashDotDot, 1, 0x808080});
             polyline(dc, {{1, 1}, {60, 2}, {61, 45}, {2, 44}, {30, 20}});
         }},
        {"focus rectangles",
         [](DeviceContext& dc) {
             dc.focusRect({5, 5, 40, 30});
             dc.focusRect({7, 3, 8, 40});
             dc.focusRect({-10, -10, 100, 20});
         }},
        {"lines leaving the image", [](DeviceContext& dc) { polyline(dc, {{-100, 20}, {200, 30}, {30, -500}, {31, 900}}); }},
        {"huge coordinates",
         [](DeviceContext& dc) {
             // The end points sit at the int32 limits, and then the window origin moves near them
             // too, so device coordinates lie far outside 32 bits.
             polyline(dc, {{IntMin, IntMin}, {IntMax, IntMax}, {IntMin, 20}, {IntMax, IntMin + 7}});
             dc.setWindowOrigin({IntMax - 5, IntMin + 3});
             polyline(dc, {{IntMin, 0}, {IntMax, IntMax}});
         }},
        {"wide pen polyline and a huge wide line",
         [](DeviceContext& dc) {
             dc.selectPen({PenStyle::Dash, 3, 0x2040C0});
             polyline(dc, {{5, 5}, {50, 12}, {20, 40}});
             polyline(dc, {{IntMin, IntMin}, {IntMax, IntMax}});
         }},
        {"vertex markers",
         [black](DeviceContext& dc) {
             dc.selectPen(black);
             dc.selectBrush({false, 0x0000FF});
             for (const Point p : {Point{10, 10}, Point{12, 11}, Point{0, 0}, Point{63, 47}, Point{40, 30}})
                 dc.ellipse({p.x - 2, p.y - 2, p.x + 2, p.y + 2});
         }},
        {"rectangles",
         [](DeviceContext& dc) {
             dc.selectBrush({false, 0x00FFFF});
             dc.rectangle({4, 4, 30, 20});
             // Only one pixel wide, so the frame and the brush share that column.
             dc.rectangle({6, 22, 7, 40}); // one pixel wide
             dc.selectPen({PenStyle::Solid, 4, 0xFF0000});
             dc.rectangle({20, 10, 50, 40});
             dc.selectPen({PenStyle::Null, 1, 0});
             dc.rectangle({40, 2, 60, 12});
             dc.selectPen({PenStyle::Dot, 1, 0});
             // The dotted frame spans the whole int32 width and crosses the image.
             dc.selectBrush({true, 0});
             dc.rectangle({IntMin, -5, IntMax, 30});
         }},
        {"large hollow ellipse",
         [](DeviceContext& dc) {
             dc.selectBrush({true, 0});
             dc.ellipse({-20, -10, 50, 40});
         }},
        {"hundredths of an inch",
         [](DeviceContext& dc) {
             // In hundredths of an inch, y grows upwards from the top edge, so negative y values
             // land inside the image.
             dc.setMapMode(MapMode::HundredthsOfInch);
             polyline(dc, {{2, -2}, {60, -30}, {10, -45}});
             dc.selectPen({PenStyle::Solid, 3, 0x00FF00});
             polyline(dc, {{2, -40}, {60, -5}});
         }},
    };
    for (const Drawing& drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        QImage image = busyImage();
        const QImage before = image.copy();
        for (int pass = 0; pass < 2; ++pass) {
            // A fresh context per pass starts with the same state, so both passes paint the same
            // pixels.
            QtDeviceContext dc(image);
            dc.setRasterMode(RasterMode::NotXor);
            drawing.draw(dc);
            if (pass == 0) {
                // A drawing that showed nothing would make the restoration check pass trivially.
                EXPECT_NE(image, before) << "the first drawing shows";
            }
        }
        EXPECT_EQ(image, before);
    }
}

TEST_F(QtDeviceContextTest, LinesLeaveOutTheirEndPixelAndPaintSharedVerticesOnce) {
    QImage image = whiteImage();
    {
        QtDeviceContext dc(image);
        dc.selectPen({PenStyle::Solid, 1, 0x00332211});
        // Colour 0x00332211 is 0x00BBGGRR, so it reads back as 0xFF112233. Pixels x 2 to 9 make
        // eight, and x 10 is left out.
        polyline(dc, {{2, 3}, {10, 3}});
    }
    for (int x = 2; x < 10; ++x) EXPECT_EQ(image.pixel(x, 3), 0xFF112233u) << x;
    EXPECT_EQ(image.pixel(10, 3), White);
    EXPECT_EQ(paintedCount(image), 8);

    // In not-xor a vertex painted by both of its segments would come back white.
    image = whiteImage();
    // The path ends on (20, 20), which stays white, while (5, 5) through (8, 40) are each flipped
    // by exactly one segment.
    const Point corners[] = {{5, 5}, {30, 8}, {33, 30}, {8, 40}, {20, 20}};
    {
        QtDeviceContext dc(image);
        dc.setRasterMode(RasterMode::NotXor);
        polyline(dc, {corners[0], corners[1], corners[2], corners[3], corners[4]});
    }
    for (int i = 0; i < 4; ++i) EXPECT_NE(image.pixel(corners[i].x, corners[i].y), White) << i;
    EXPECT_EQ(image.pixel(20, 20), White) << "the last end is left out";
}

// The dash pattern is 18 pixels on and 6 off: on from 0 to 17, off from 18 to 23, and on again at
// 24.
TEST_F(QtDeviceContextTest, DashesRunOnWhileTheLinesJoinAndRestartAfterAJump) {
    QImage chained = whiteImage(), pairs = whiteImage(), jumped = whiteImage();
    const Pen dashed{PenStyle::Dash, 1, 0};
    {
        QtDeviceContext dc(chained);
        dc.selectPen(dashed);
        polyline(dc, {{0, 5}, {7, 5}, {14, 5}, {21, 5}, {28, 5}, {35, 5}, {60, 5}});
    }
    {
        QtDeviceContext dc(pairs);
        dc.selectPen(dashed);
        // Each pair starts with a moveTo to the current position, which does not break the run, so
        // the pairs match the chained drawing.
        for (int x = 0; x < 35; x += 7) polyline(dc, {{x, 5}, {x + 7, 5}});
        polyline(dc, {{35, 5}, {60, 5}});
    }
    EXPECT_EQ(pairs, chained);
    EXPECT_NE(chained.pixel(17, 5), White);
    EXPECT_EQ(chained.pixel(18, 5), White);
    EXPECT_NE(chained.pixel(24, 5), White);
    {
        QtDeviceContext dc(jumped);
        dc.selectPen(dashed);
        // The second polyline starts away from where the first ended, so its dashes restart at 20
        // and run to 37.
        polyline(dc, {{0, 5}, {10, 5}});
        polyline(dc, {{20, 5}, {40, 5}}); // starts a fresh dash: 18 pixels on
    }
    for (int x = 20; x < 38; ++x) EXPECT_NE(jumped.pixel(x, 5), White) << x;
    EXPECT_EQ(jumped.pixel(38, 5), White);
}

// A polyline handed over in one call draws exactly what a moveTo and lineTos through the
// same points draw, in every map mode, pen and raster mode, on and off the image, and
// leaves the pen and the touched area the same. In not-xor its joints flip once and a
// second drawing restores every pixel.
TEST_F(QtDeviceContextTest, PolylineInOneCallDrawsWhatItsMovesAndLinesDraw) {
    // A closed path that crosses itself, a repeated point with a one-pixel step, a path that
    // leaves the image on three sides, and a single point that draws nothing.
    const std::vector<std::vector<Point>> polylines = {
        {{5, 5}, {30, 8}, {33, 30}, {8, 40}, {20, 20}, {5, 5}},
        {{10, 10}, {10, 10}, {12, 11}, {50, 11}},
        {{-20, 4}, {20, 30}, {90, 2}, {40, -30}},
        {{7, 7}},
    };
    // Thin and wide pens, dashes with width 0, and no pen at all.
    const Pen pens[] = {{PenStyle::Solid, 1, 0x00332211}, {PenStyle::Dash, 1, 0x00332211},
                        {PenStyle::DashDotDot, 0, 0x00332211}, {PenStyle::Solid, 3, 0x00332211},
                        {PenStyle::Null, 1, 0x00332211}};
    for (const MapMode mapMode : {MapMode::Text, MapMode::HundredthsOfInch}) {
        for (const Pen& pen : pens) {
            for (const RasterMode raster : {RasterMode::Copy, RasterMode::NotXor}) {
                for (std::size_t k = 0; k < polylines.size(); ++k) {
                    SCOPED_TRACE(testing::Message() << "hundredths " << (mapMode == MapMode::HundredthsOfInch)
                                                    << " style " << int(pen.style) << " width " << pen.width
                                                    << " not-xor " << (raster == RasterMode::NotXor) << " polyline "
                                                    << k);
                    std::vector<Point> points = polylines[k];
                    if (mapMode == MapMode::HundredthsOfInch)
                        for (Point& p : points) p = {p.x * 100 / 96, -p.y * 100 / 96};
                    const QImage original = busyImage();
                    QImage oneCall = original, pieces = original;
                    QRect touchedOne, touchedPieces;
                    Point endOne, endPieces;
                    // Both contexts first draw five pixels up to the first point, so the dashes
                    // are part way through and the current position already sits there.
                    auto prepare = [&](QtDeviceContext& dc) {
                        dc.setMapMode(mapMode);
                        dc.selectPen(pen);
                        dc.setRasterMode(raster);
                        dc.moveTo(points.front().x - 5, points.front().y); // dashes already running
                        dc.lineTo(points.front().x, points.front().y);
                    };
                    {
                        QtDeviceContext dc(oneCall);
                        prepare(dc);
                        dc.polyline(points);
                        touchedOne = dc.touchedRect();
                        endOne = dc.currentPosition();
                    }
                    {
                        QtDeviceContext dc(pieces);
                        prepare(dc);
                        // A moveTo to the current position keeps the dashes running, as the
                        // previous test shows.
                        dc.moveTo(points.front().x, points.front().y);
                        for (std::size_t i = 1; i < points.size(); ++i) dc.lineTo(points[i].x, points[i].y);
                        touchedPieces = dc.touchedRect();
                        endPieces = dc.currentPosition();
                    }
                    EXPECT_EQ(oneCall, pieces);
                    EXPECT_EQ(touchedOne, touchedPieces);
                    EXPECT_EQ(endOne, points.back());
                    EXPECT_EQ(endPieces, points.back());
                    // Only with a thin solid pen in the text map mode are the points device
                    // pixels, each joint painted exactly once, so the check is limited to that
                    // case and the first polyline.
                    if (raster == RasterMode::NotXor && pen.width <= 1 && pen.style == PenStyle::Solid &&
                        mapMode == MapMode::Text && k == 0) {
                        for (std::size_t i = 1; i + 1 < points.size(); ++i)
                            EXPECT_NE(oneCall.pixel(points[i].x, points[i].y), original.pixel(points[i].x, points[i].y))
                                << "joint " << i << " flipped once";
                    }
                    // Redrawing with the same lead-in must flip back both the lead-in and the
                    // polyline.
                    if (raster == RasterMode::NotXor) {
                        {
                            QtDeviceContext dc(oneCall);
                            prepare(dc);
                            dc.polyline(points);
                        }
                        EXPECT_EQ(oneCall, original) << "drawn twice in not-xor";
                    }
                }
            }
        }
    }
    // An empty list draws nothing and leaves the pen where it was.
    QImage image = whiteImage();
    QtDeviceContext dc(image);
    dc.moveTo(3, 4);
    // Nothing is drawn and the current position does not move.
    dc.polyline({});
    EXPECT_EQ(dc.currentPosition(), (Point{3, 4}));
    EXPECT_EQ(paintedCount(image), 0);
}

TEST_F(QtDeviceContextTest, CopyAndNotXorColours) {
    QImage image = whiteImage();
    image.setPixel(20, 1, 0xFF000000u);
    {
        QtDeviceContext dc(image);
        // Pens take colours as 0x00BBGGRR, so 0x0000FF is red and reads back as 0xFFFF0000.
        dc.selectPen({PenStyle::Solid, 1, 0x0000FF}); // red as 0x00BBGGRR
        polyline(dc, {{0, 0}, {3, 0}});
        dc.setRasterMode(RasterMode::NotXor);
        // The line covers x 10 to 20. It reaches the black pixel at (20, 1) and turns it cyan,
        // while white turns red.
        polyline(dc, {{10, 1}, {21, 1}});
        dc.selectPen({PenStyle::Solid, 3, 0x0000FF});
        // With width 3, rows 10 and 11 come out red; a pixel covered twice would be back to white.
        polyline(dc, {{10, 10}, {20, 10}});
        dc.fillRect({30, 30, 33, 32}, 0x00FF00); // fills ignore the raster mode
        dc.fillRect({30, 40, 33, 42}, 0x00FF00);
        dc.fillRect({30, 40, 33, 42}, 0x00FF00);
    }
    EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(10, 1), 0xFFFF0000u) << "white not-xor red";
    EXPECT_EQ(image.pixel(20, 1), 0xFF00FFFFu) << "black not-xor red";
    EXPECT_EQ(image.pixel(15, 10), 0xFFFF0000u) << "a wide pen in not-xor";
    EXPECT_EQ(image.pixel(15, 11), 0xFFFF0000u);
    // The fill {30, 30, 33, 32} covers x 30 to 32 and y 30 to 31, hence QRect(30, 30, 3, 2).
    EXPECT_EQ(paintedBounds(image, QRect(25, 25, 39, 12)), QRect(30, 30, 3, 2)) << "right and bottom left out";
    EXPECT_EQ(image.pixel(32, 31), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(31, 41), 0xFF00FF00u) << "a second fill does not undo the first";
}

TEST_F(QtDeviceContextTest, ClipsAtTheImageEdgeAndFollowsTheWindowOrigin) {
    QImage image = whiteImage();
    {
        QtDeviceContext dc(image);
        // In copy mode the row at y 5 gives 64 pixels, and the column at x 40 adds 47, because
        // (40, 5) is already painted.
        polyline(dc, {{-10, 5}, {100, 5}});
        polyline(dc, {{40, IntMin}, {40, IntMax}});
        // With the origin at (100, 200), the points (100, 230) to (110, 230) fall on device (0,
        // 30) to (10, 30): ten pixels, with the last left out.
        dc.setWindowOrigin({100, 200});
        polyline(dc, {{100, 230}, {110, 230}});
    }
    EXPECT_EQ(paintedCount(image), 64 + 47 + 10);
    EXPECT_NE(image.pixel(0, 30), White);
    EXPECT_NE(image.pixel(9, 30), White);
    EXPECT_EQ(image.pixel(10, 30), White);
}

TEST_F(QtDeviceContextTest, MapModesDpiAndClipBox) {
    QImage image = whiteImage();
    setDpi(image, 100);
    {
        QtDeviceContext dc(image);
        EXPECT_EQ(dc.dpiX(), 100);
        // The clip box is in logical coordinates: the image's pixels, shifted by the window
        // origin.
        EXPECT_EQ(dc.clipBox(), (Rect{0, 0, 64, 48}));
        dc.setWindowOrigin({100, 200});
        EXPECT_EQ(dc.clipBox(), (Rect{100, 200, 164, 248}));
        dc.setMapMode(MapMode::HundredthsOfInch);
        dc.setWindowOrigin({0, 0});
        // At 100 dpi one hundredth is one pixel, so the image spans 0 to 64 across and 0 down to
        // -48.
        EXPECT_EQ(dc.clipBox(), (Rect{0, 0, 64, -48})) << "y grows upwards from the top edge";
        // y -10 is device row 10, and x 10 to 19 is painted, giving QRect(10, 10, 10, 1).
        polyline(dc, {{10, -10}, {20, -10}});
    }
    EXPECT_EQ(paintedBounds(image), QRect(10, 10, 10, 1));

    // Widths: 0 is one pixel whatever the mode, other widths are hundredths of an inch.
    struct Case {
        int dpi;
        std::int32_t width;
        int rows;
    };
    // At 300 dpi a hundredth is 3 pixels, so widths 1 and 2 give 3 and 6 rows. Width 0 stays one
    // row, and at 100 dpi width 1 is one row.
    for (const Case c : {Case{300, 1, 3}, Case{300, 0, 1}, Case{300, 2, 6}, Case{100, 1, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.dpi << " dpi, width " << c.width);
        image = whiteImage();
        setDpi(image, c.dpi);
        QtDeviceContext dc(image);
        dc.setMapMode(MapMode::HundredthsOfInch);
        dc.selectPen({PenStyle::Solid, c.width, 0});
        polyline(dc, {{3, -8}, {15, -8}});
        int rows = 0;
        for (int y = 0; y < 48; ++y) rows += image.pixel(10, y) != White ? 1 : 0;
        EXPECT_EQ(rows, c.rows);
    }

    image = whiteImage();
    // Zero dots per metre stands for a device with no resolution, and the context must fall back
    // to 96.
    image.setDotsPerMeterX(0);
    image.setDotsPerMeterY(0);
    QtDeviceContext dc(image);
    EXPECT_EQ(dc.dpiX(), 96) << "a device that reports no resolution";
    EXPECT_EQ(dc.dpiY(), 96);
    dc.setMapMode(MapMode::HundredthsOfInch);
    // At 96 dpi the 64 x 48 pixels are 66.67 x 50 hundredths, reported as 67 and -50.
    EXPECT_EQ(dc.clipBox(), (Rect{0, 0, 67, -50}));
}

TEST_F(QtDeviceContextTest, RectanglesAndMarkersKeepToTheirBounds) {
    QImage image = whiteImage();
    {
        QtDeviceContext dc(image);
        dc.selectPen({PenStyle::Solid, 1, 0});
        dc.selectBrush({false, 0x0000FF});
        // The bounds {2, 2, 8, 6} cover x 2 to 7 and y 2 to 5: black frame at (2, 2) and (7, 5),
        // red brush at (4, 3).
        dc.rectangle({2, 2, 8, 6});
        dc.selectPen({PenStyle::Null, 1, 0});
        // Without a pen the brushed area is one pixel smaller each way: x 20 to 24 and y 2 to 4.
        dc.rectangle({20, 2, 26, 6});
    }
    // Frame on the outermost pixels inside the bounds, brush inside; right and bottom left out.
    EXPECT_EQ(paintedBounds(image, QRect(0, 0, 15, 15)), QRect(2, 2, 6, 4));
    EXPECT_EQ(image.pixel(7, 5), 0xFF000000u);
    EXPECT_EQ(image.pixel(2, 2), 0xFF000000u);
    EXPECT_EQ(image.pixel(4, 3), 0xFFFF0000u);
    EXPECT_EQ(paintedBounds(image, QRect(15, 0, 20, 15)), QRect(20, 2, 5, 3)) << "no pen: one smaller";

    // A marker as the renderer draws it: black outline, red inside, in not-xor.
    image = whiteImage();
    {
        QtDeviceContext dc(image);
        // On white, not-xor leaves black as black and red as red. A pixel drawn by both outline
        // and inside would turn into another colour, and the black plus red count below would miss
        // it.
        dc.setRasterMode(RasterMode::NotXor);
        dc.selectPen({PenStyle::Solid, 1, 0});
        dc.selectBrush({false, 0x0000FF});
        dc.ellipse({18, 18, 28, 28});
    }
    EXPECT_TRUE(QRect(18, 18, 10, 10).contains(paintedBounds(image)));
    EXPECT_EQ(image.pixel(22, 22), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(18, 22), 0xFF000000u);
    int black = 0, red = 0;
    for (int y = 18; y < 28; ++y)
        for (int x = 18; x < 28; ++x) {
            black += image.pixel(x, y) == 0xFF000000u ? 1 : 0;
            red += image.pixel(x, y) == 0xFFFF0000u ? 1 : 0;
        }
    EXPECT_EQ(black + red, paintedCount(image)) << "outline and inside never overlap";
}

TEST_F(QtDeviceContextTest, StretchedBitmapsDropOrRepeatPixelsAndMirror) {
    // Bitmap pixels are 0x00RRGGBB in row-major order and read back as given apart from alpha,
    // unlike pen colours.
    const Bitmap bitmap{2, 2, {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0x00123456u}};
    QImage image = whiteImage();
    {
        QtDeviceContext dc(image);
        dc.setRasterMode(RasterMode::NotXor); // bitmaps are copied whatever the mode
        // Two source pixels onto four device pixels make each one a 2 x 2 block, so (10, 12) shows
        // the first pixel of the second row.
        dc.stretchBitmap(bitmap, {0, 0, 2, 2}, {10, 10, 14, 14});
        // The destination's left lies to the right of its right, which mirrors the bitmap.
        dc.stretchBitmap(bitmap, {0, 0, 2, 2}, {24, 10, 20, 14}); // mirrored left to right
        // The source reaches past the bitmap's width of 2, so only column 1 is drawn, onto device
        // pixels 30 and 31.
        dc.stretchBitmap(bitmap, {1, 0, 3, 2}, {30, 10, 34, 14}); // cut to the bitmap: one column
    }
    EXPECT_EQ(image.pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(11, 11), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(12, 10), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(13, 13), 0xFF123456u);
    EXPECT_EQ(image.pixel(10, 12), 0xFF0000FFu);

    image = whiteImage();
    {
        QtDeviceContext dc(image);
        dc.stretchBitmap(bitmap, {0, 0, 2, 2}, {24, 10, 20, 14});
        dc.stretchBitmap(bitmap, {1, 0, 3, 2}, {30, 10, 34, 14});
        // Three values are too few for a 2 x 2 bitmap, and nothing is drawn.
        dc.stretchBitmap(Bitmap{2, 2, {1, 2, 3}}, {0, 0, 2, 2}, {40, 10, 44, 14});
    }
    EXPECT_EQ(image.pixel(20, 10), 0xFF00FF00u) << "mirrored: the right pixel comes first";
    EXPECT_EQ(image.pixel(23, 10), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(30, 10), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(31, 11), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(32, 10), White) << "the part beyond the bitmap is not drawn";
    EXPECT_EQ(paintedBounds(image, QRect(38, 0, 26, 48)), QRect()) << "too few pixels: nothing";

    // Each bitmap pixel two billion device pixels wide: the image sits inside pixel (1, 1).
    image = whiteImage();
    {
        QtDeviceContext dc(image);
        // The destination's middle is (IntMin + IntMax) / 2 = -0.5, so every image pixel falls in
        // the second column and row and takes 0x00123456.
        dc.stretchBitmap(bitmap, {0, 0, 2, 2}, {IntMin, IntMin, IntMax, IntMax});
    }
    EXPECT_EQ(paintedCount(image, 0xFF123456u), 0);
}

TEST_F(QtDeviceContextTest, TextIsPlacedByAlignmentAndEscapement) {
    // Text needs a font; with none installed the test is skipped rather than failed.
    if (QFontDatabase::families().isEmpty()) GTEST_SKIP() << "no fonts installed";
    struct Case {
        const char* name;
        TextAlign align;
        std::int32_t escapement;
        QRect allowed; // where the text may paint, reference point at (32, 24)
    };
    // Each bound allows for font differences but fixes the side of the reference point: right of
    // it for left alignment, left of it for right alignment, both sides when centred, and above it
    // for escapement 900.
    const Case cases[] = {
        {"left", TextAlign::Left, 0, QRect(QPoint(31, 22), QPoint(63, 47))},
        {"right", TextAlign::Right, 0, QRect(QPoint(0, 22), QPoint(33, 47))},
        {"centred", TextAlign::Center, 0, QRect(QPoint(8, 22), QPoint(56, 47))},
        {"upwards", TextAlign::Left, 900, QRect(QPoint(30, 0), QPoint(47, 26))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = whiteImage();
        QRect touched;
        {
            QtDeviceContext dc(image);
            dc.setRasterMode(RasterMode::NotXor); // text ignores it
            dc.setFont({"sans serif", 14, true, c.escapement});
            dc.setTextColour(0x000000);
            dc.setTextAlign(c.align);
            dc.textOut(32, 24, "HHHH");
            // Read before the context is destroyed.
            touched = dc.touchedRect();
        }
        const QRect painted = paintedBounds(image);
        ASSERT_FALSE(painted.isEmpty());
        EXPECT_TRUE(c.allowed.contains(painted)) << painted.x() << "," << painted.y() << " " << painted.width() << "x"
                                                 << painted.height();
        EXPECT_TRUE(touched.contains(painted));
        // An area of more than 40 pixels rules out a stray dot passing for the text.
        EXPECT_GT(painted.width() * painted.height(), 40);
    }
}

// Shapes, a font size and a text position at the int32 limits must draw and return without harm.
TEST_F(QtDeviceContextTest, HugeShapesFinishWithoutHarm) {
    QImage image = whiteImage();
    {
        QtDeviceContext dc(image);
        dc.selectBrush({false, 0x00FF00});
        dc.ellipse({IntMin, IntMin, IntMax, IntMax});
        dc.rectangle({IntMin, IntMin, IntMax, IntMax});
        dc.selectPen({PenStyle::Solid, 9, 0});
        dc.rectangle({IntMin, 10, IntMax, 20});
        dc.ellipse({-5, -5, IntMax, 30});
        dc.setFont({"serif", IntMax, false, 0});
        dc.textOut(IntMax, IntMin, "far away");
        dc.setMapMode(MapMode::HundredthsOfInch);
        dc.setWindowOrigin({IntMin, IntMax});
        polyline(dc, {{IntMax, IntMin}, {IntMin, IntMax}, {0, 0}});
        dc.fillRect({IntMin, IntMax, IntMax, IntMin}, 0xFF);
        // In hundredths the clip box still starts exactly at the window origin, IntMin across and
        // IntMax up.
        EXPECT_EQ(dc.clipBox().left, IntMin);
        EXPECT_EQ(dc.clipBox().top, IntMax);
    }
    EXPECT_NE(image.pixel(32, 15), White) << "the wide frame edge crosses the image";
}

// The context draws through a caller's QPainter. It takes its resolution from the painter's
// device, and afterwards the painter has its original pen again.
TEST_F(QtDeviceContextTest, OnAPainterItRestoresThePaintersState) {
    QImage page(200, 100, QImage::Format_ARGB32);
    page.fill(White);
    setDpi(page, 200);
    QPainter painter(&page);
    const QPen original(Qt::green, 7);
    painter.setPen(original);
    {
        QtDeviceContext dc(painter);
        EXPECT_EQ(dc.dpiX(), 200);
        dc.setMapMode(MapMode::HundredthsOfInch);
        dc.selectPen({PenStyle::Solid, 1, 0x0000FF});
        // At 200 dpi a hundredth is 2 pixels: y -10 is row 20 and x 10 to 90 is pixels 20 to 180,
        // so (100, 20) is red.
        polyline(dc, {{10, -10}, {90, -10}}); // device row 20, two pixels thick
        dc.focusRect({0, 0, 50, -20});        // a printer has no focus frames
    }
    EXPECT_EQ(painter.pen(), original);
    painter.end();
    EXPECT_EQ(page.pixel(100, 20), 0xFFFF0000u);
    // The focus frame leaves the page white.
    EXPECT_EQ(page.pixel(10, 10), White);
}

// A null image has an empty clip box, and every call draws nothing, but lineTo still moves the
// current position to (10, 10).
TEST_F(QtDeviceContextTest, OtherImagesDrawThroughQPainterAndNullImagesNotAtAll) {
    QImage none;
    {
        QtDeviceContext dc(none);
        EXPECT_EQ(dc.clipBox(), (Rect{0, 0, 0, 0}));
        dc.setRasterMode(RasterMode::NotXor);
        polyline(dc, {{0, 0}, {10, 10}});
        dc.ellipse({0, 0, 5, 5});
        dc.rectangle({0, 0, 5, 5});
        dc.fillRect({0, 0, 5, 5}, 0);
        dc.focusRect({0, 0, 5, 5});
        dc.stretchBitmap(Bitmap{1, 1, {0}}, {0, 0, 1, 1}, {0, 0, 5, 5});
        dc.textOut(0, 0, "x");
        EXPECT_EQ(dc.currentPosition(), (Point{10, 10}));
    }
    QImage argb(64, 48, QImage::Format_ARGB32_Premultiplied);
    argb.fill(White);
    {
        QtDeviceContext dc(argb);
        dc.setRasterMode(RasterMode::NotXor); // drawn as copy: this image cannot combine pixels
        dc.selectPen({PenStyle::Solid, 1, 0x0000FF});
        polyline(dc, {{5, 5}, {30, 5}});
    }
    EXPECT_EQ(argb.pixel(10, 5), 0xFFFF0000u);
}

TEST_F(QtDeviceContextTest, TouchedRectCoversWhatWasDrawn) {
    QImage image = whiteImage();
    QtDeviceContext dc(image);
    // Nothing has been drawn, so nothing is touched.
    EXPECT_TRUE(dc.touchedRect().isEmpty());
    polyline(dc, {{5, 5}, {20, 9}});
    dc.setRasterMode(RasterMode::NotXor);
    dc.ellipse({40, 30, 44, 34});
    const QRect touched = dc.touchedRect();
    // Both the line and the not-xor ellipse must lie inside the touched area, and that area never
    // reaches past the image.
    EXPECT_TRUE(touched.contains(paintedBounds(image)));
    EXPECT_TRUE(QRect(0, 0, 64, 48).contains(touched));
}

} // namespace
} // namespace korva
