#include "platform/LineRasterizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace korva {
namespace {

constexpr std::uint32_t White = 0xFFFFFFFFu;
constexpr std::uint32_t Red = 0x00FF0000u; // 0x00RRGGBB, as the rasterizer takes it

// A buffer of `width` x `height` pixels with a few spare pixels after each row, so a write
// past a row's end shows up as a changed spare pixel instead of going unnoticed.
struct Buffer {
    static constexpr int Spare = 3;
    std::int32_t width, height;
    std::vector<std::uint32_t> data;

    Buffer(std::int32_t w, std::int32_t h, std::uint32_t fill = White)
        : width(w), height(h), data(static_cast<std::size_t>((w + Spare) * h), fill) {
        // A background that differs from pixel to pixel makes a wrong xor visible.
        if (fill == 0) {
            for (std::size_t i = 0; i < data.size(); ++i) data[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        }
    }
    PixelSurface surface() { return {data.data(), width, height, width + Spare}; }
    std::uint32_t at(int x, int y) const { return data[static_cast<std::size_t>(y * (width + Spare) + x)]; }
    bool painted(int x, int y) const { return at(x, y) != White; }
    int count() const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += painted(x, y) ? 1 : 0;
        return n;
    }
    bool sparesUntouched(std::uint32_t fill) const {
        for (int y = 0; y < height; ++y)
            for (int s = 0; s < Spare; ++s)
                if (data[static_cast<std::size_t>(y * (width + Spare) + width + s)] != fill) return false;
        return true;
    }
};

struct Segment {
    std::int64_t x0, y0, x1, y1;
};

TEST(LineRasterizer, PaintsFromTheStartUpToButNotIncludingTheEnd) {
    // One case per octant and the axis directions: the pixel count is the longer delta.
    const Segment cases[] = {{2, 2, 12, 5},  {12, 5, 2, 2},  {2, 2, 5, 12},  {5, 12, 2, 2},   {2, 12, 12, 9},
                             {12, 9, 2, 12}, {3, 14, 6, 1},  {6, 1, 3, 14},  {1, 7, 14, 7},   {14, 7, 1, 7},
                             {7, 1, 7, 14},  {7, 14, 7, 1},  {1, 1, 14, 14}, {14, 1, 1, 14}};
    for (const Segment& s : cases) {
        SCOPED_TRACE(testing::Message() << s.x0 << "," << s.y0 << " -> " << s.x1 << "," << s.y1);
        Buffer buffer(16, 16);
        LineRasterizer rasterizer(buffer.surface());
        rasterizer.setPen(PenStyle::Solid, Red, RasterMode::Copy);
        rasterizer.drawSegment(s.x0, s.y0, s.x1, s.y1);
        EXPECT_TRUE(buffer.painted(static_cast<int>(s.x0), static_cast<int>(s.y0)));
        EXPECT_FALSE(buffer.painted(static_cast<int>(s.x1), static_cast<int>(s.y1)));
        EXPECT_EQ(buffer.count(), std::max(std::abs(s.x1 - s.x0), std::abs(s.y1 - s.y0)));
        EXPECT_EQ(buffer.at(static_cast<int>(s.x0), static_cast<int>(s.y0)), 0xFFFF0000u);
    }
    Buffer buffer(4, 4);
    LineRasterizer rasterizer(buffer.surface());
    rasterizer.setPen(PenStyle::Solid, Red, RasterMode::Copy);
    rasterizer.drawSegment(1, 1, 1, 1);
    EXPECT_EQ(buffer.count(), 0) << "a line of no length paints nothing";
}

TEST(LineRasterizer, ClippingGivesTheSamePixelsAsDrawingOnALargerBuffer) {
    // A 40 x 30 window at (20, 25) inside a 90 x 80 reference buffer: every segment drawn on
    // the window (in window coordinates) must paint exactly the window's part of the same
    // segment drawn on the reference, for all styles and both directions.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> coordinate(-10, 95);
    const int offsetX = 20, offsetY = 25, width = 40, height = 30;
    for (int round = 0; round < 3000; ++round) {
        const Segment s{coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
        const auto style = static_cast<PenStyle>(round % 5);
        Buffer reference(100, 100), window(width, height);
        LineRasterizer onReference(reference.surface()), onWindow(window.surface());
        onReference.setPen(style, Red, RasterMode::Copy);
        onWindow.setPen(style, Red, RasterMode::Copy);
        onReference.drawSegment(s.x0, s.y0, s.x1, s.y1);
        onWindow.drawSegment(s.x0 - offsetX, s.y0 - offsetY, s.x1 - offsetX, s.y1 - offsetY);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(window.painted(x, y), reference.painted(x + offsetX, y + offsetY))
                    << "segment " << s.x0 << "," << s.y0 << " -> " << s.x1 << "," << s.y1 << " style " << round % 5
                    << " at " << x << "," << y;
        ASSERT_TRUE(window.sparesUntouched(White));
        ASSERT_EQ(onWindow.patternPosition(), onReference.patternPosition());
    }
}

TEST(LineRasterizer, DashPatternsOfEachStyle) {
    // Along a horizontal line: which of the first 48 pixels paint.
    struct Case {
        PenStyle style;
        const char* pattern; // one period: '#' paints, '.' does not
    };
    const Case cases[] = {
        {PenStyle::Solid, "#"},
        {PenStyle::Dash, "##################......"},
        {PenStyle::Dot, "###..."},
        {PenStyle::DashDot, "#########......###......"},
        {PenStyle::DashDotDot, "#########...###...###..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        Buffer buffer(50, 1);
        LineRasterizer rasterizer(buffer.surface());
        rasterizer.setPen(c.style, Red, RasterMode::Copy);
        rasterizer.drawSegment(0, 0, 49, 0);
        const std::string period = c.pattern;
        for (int x = 0; x < 48; ++x) EXPECT_EQ(buffer.painted(x, 0), period[static_cast<std::size_t>(x) % period.size()] == '#') << x;
    }
    Buffer buffer(8, 1);
    LineRasterizer rasterizer(buffer.surface());
    rasterizer.setPen(PenStyle::Null, Red, RasterMode::Copy);
    rasterizer.drawSegment(0, 0, 8, 0);
    EXPECT_EQ(buffer.count(), 0);
}

TEST(LineRasterizer, DashesRunOnAcrossTheSegmentsOfAPolyline) {
    // The same staircase drawn as one run of short segments and, for the reference, with
    // the pattern position checked against the sum of the segments' longer deltas.
    const std::int64_t points[][2] = {{1, 1}, {6, 2}, {11, 4}, {13, 9}, {20, 10}, {26, 16}, {35, 17}, {38, 25}};
    Buffer joined(40, 30), straight(60, 1);
    LineRasterizer polyline(joined.surface()), line(straight.surface());
    polyline.setPen(PenStyle::Dash, Red, RasterMode::Copy);
    line.setPen(PenStyle::Dash, Red, RasterMode::Copy);
    std::int64_t length = 0;
    for (std::size_t i = 1; i < std::size(points); ++i) {
        polyline.drawSegment(points[i - 1][0], points[i - 1][1], points[i][0], points[i][1]);
        length += std::max(std::abs(points[i][0] - points[i - 1][0]), std::abs(points[i][1] - points[i - 1][1]));
    }
    // A straight line of the same length in pixels paints the same number of pixels.
    line.drawSegment(0, 0, length, 0);
    EXPECT_EQ(joined.count(), straight.count());
    EXPECT_EQ(polyline.patternPosition(), line.patternPosition());
    EXPECT_EQ(polyline.patternPosition(), length % 24);

    // A segment entirely off the buffer still moves the pattern on.
    LineRasterizer offBuffer(straight.surface());
    offBuffer.setPen(PenStyle::Dot, Red, RasterMode::Copy);
    offBuffer.drawSegment(-100, -50, -96, -80);
    EXPECT_EQ(offBuffer.patternPosition(), 30 % 6);
    offBuffer.drawSegment(-96, -80, -100, -84);
    EXPECT_EQ(offBuffer.patternPosition(), 34 % 6);
}

TEST(LineRasterizer, NotXorTwiceRestoresEveryPixelAndFlipsVerticesOnce) {
    const std::int64_t points[][2] = {{2, 2}, {30, 5}, {31, 20}, {10, 28}, {2, 2}, {17, 17}, {40, -9}};
    for (int style = 0; style < 5; ++style) {
        SCOPED_TRACE(style);
        Buffer buffer(36, 30, 0);
        const std::vector<std::uint32_t> before = buffer.data;
        LineRasterizer rasterizer(buffer.surface());
        for (int pass = 0; pass < 2; ++pass) {
            rasterizer.setPen(static_cast<PenStyle>(style), 0x00123456u, RasterMode::NotXor);
            for (std::size_t i = 1; i < std::size(points); ++i)
                rasterizer.drawSegment(points[i - 1][0], points[i - 1][1], points[i][0], points[i][1]);
            if (pass == 0 && style == 0) {
                // Each inner vertex is painted by the segment that starts there, not twice.
                for (std::size_t i = 1; i + 1 < std::size(points); ++i) {
                    if (points[i][0] == 2 && points[i][1] == 2) continue; // passed twice on purpose
                    EXPECT_NE(buffer.at(static_cast<int>(points[i][0]), static_cast<int>(points[i][1])),
                              before[static_cast<std::size_t>(points[i][1] * (36 + Buffer::Spare) + points[i][0])]);
                }
            }
        }
        EXPECT_EQ(buffer.data, before);
    }
}

// A polyline in one call paints what its segments drawn one by one paint and leaves the
// dashes at the same place, on the buffer (one pass), across its edge and off it; in
// not-xor each joint is flipped once and a second pass restores every pixel.
TEST(LineRasterizer, PolylineInOneCallPaintsWhatItsSegmentsPaint) {
    const std::vector<std::vector<std::int64_t>> polylines = {
        {2, 2, 30, 5, 31, 20, 10, 28, 2, 2, 17, 17},   // closes on itself and crosses
        {3, 3, 3, 3, 9, 4, 9, 4, 9, 20, 8, 21},         // zero-length pieces, a one-pixel step
        {5, 5, 40, 9, 20, 40, -7, 12, 6, 6},             // leaves the buffer and comes back
        {-50, -50, -40, -60, -30, -55},                  // wholly off the buffer
        {0, 0, 35, 29},                                  // one segment, corner to corner
    };
    for (int style = 0; style < 6; ++style) {
        for (RasterMode mode : {RasterMode::Copy, RasterMode::NotXor}) {
            for (std::size_t k = 0; k < polylines.size(); ++k) {
                SCOPED_TRACE(testing::Message() << "style " << style << " not-xor " << (mode == RasterMode::NotXor)
                                                << " polyline " << k);
                const std::vector<std::int64_t>& xy = polylines[k];
                Buffer oneCall(36, 30, 0), bySegment(36, 30, 0);
                const std::vector<std::uint32_t> before = oneCall.data;
                LineRasterizer whole(oneCall.surface()), pieces(bySegment.surface());
                whole.setPen(static_cast<PenStyle>(style), 0x00123456u, mode);
                pieces.setPen(static_cast<PenStyle>(style), 0x00123456u, mode);
                // Start the dashes part of the way in, as after an earlier segment.
                whole.drawSegment(100, 100, 107, 100);
                pieces.drawSegment(100, 100, 107, 100);
                whole.drawPolyline(xy);
                for (std::size_t i = 2; i + 1 < xy.size(); i += 2) pieces.drawSegment(xy[i - 2], xy[i - 1], xy[i], xy[i + 1]);
                EXPECT_EQ(oneCall.data, bySegment.data);
                EXPECT_EQ(whole.patternPosition(), pieces.patternPosition());
                if (mode == RasterMode::NotXor && style == 0 && k == 0) {
                    for (std::size_t i = 2; i + 3 < xy.size(); i += 2) {
                        const auto x = static_cast<std::size_t>(xy[i]), y = static_cast<std::size_t>(xy[i + 1]);
                        if (x == 2 && y == 2) continue; // the start, passed again on purpose
                        EXPECT_NE(oneCall.data[y * (36 + Buffer::Spare) + x], before[y * (36 + Buffer::Spare) + x])
                            << "joint " << i / 2 << " flipped once";
                    }
                }
                if (mode == RasterMode::NotXor) {
                    whole.setPen(static_cast<PenStyle>(style), 0x00123456u, mode);
                    whole.drawSegment(100, 100, 107, 100);
                    whole.drawPolyline(xy);
                    EXPECT_EQ(oneCall.data, before) << "drawn twice in not-xor";
                }
            }
        }
    }
    // Fewer than two points paint nothing.
    Buffer buffer(8, 8);
    LineRasterizer rasterizer(buffer.surface());
    rasterizer.setPen(PenStyle::Solid, Red, RasterMode::Copy);
    rasterizer.drawPolyline(std::vector<std::int64_t>{1, 1});
    rasterizer.drawPolyline(std::vector<std::int64_t>{});
    EXPECT_EQ(buffer.count(), 0);
}

TEST(LineRasterizer, NotXorFlipsTheColourBitsAndKeepsAlpha) {
    Buffer buffer(4, 1, White);
    buffer.data[1] = 0xFF000000u;
    LineRasterizer rasterizer(buffer.surface());
    rasterizer.setPen(PenStyle::Solid, Red, RasterMode::NotXor);
    rasterizer.drawSegment(0, 0, 2, 0);
    EXPECT_EQ(buffer.at(0, 0), 0xFFFF0000u) << "white NOT-XOR red is red";
    EXPECT_EQ(buffer.at(1, 0), 0xFF00FFFFu) << "black NOT-XOR red is cyan";
}

TEST(LineRasterizer, HugeCoordinatesAreClippedWithoutOverflow) {
    const std::int64_t big = 2147483647, small = -2147483648LL, beyond = std::int64_t{1} << 60;
    struct Case {
        Segment segment;
        int expectedPixels; // -1: only check that the line stays near its true course
    };
    const Case cases[] = {
        {{small, 10, big, 10}, 64},          // the whole row
        {{20, big, 20, small}, 48},          // the whole column
        {{small, small, big, big}, 48},      // the main diagonal
        {{-beyond, 5, beyond, 5}, 64},       // beyond the int64 range the rasterizer accepts
        {{small, small, 5, 5}, 5},           // ends inside: the run up to (5, 5)
        {{big, small, big - 1, big}, 0},     // a near-vertical line far to the right
        {{small, small / 2, big, big / 2}, -1},
        {{big, 3, small, 40}, -1},
    };
    for (const Case& c : cases) {
        const Segment& s = c.segment;
        SCOPED_TRACE(testing::Message() << s.x0 << "," << s.y0 << " -> " << s.x1 << "," << s.y1);
        Buffer buffer(64, 48);
        LineRasterizer rasterizer(buffer.surface());
        rasterizer.setPen(PenStyle::Solid, Red, RasterMode::Copy);
        rasterizer.drawSegment(s.x0, s.y0, s.x1, s.y1);
        EXPECT_TRUE(buffer.sparesUntouched(White));
        if (c.expectedPixels >= 0) {
            EXPECT_EQ(buffer.count(), c.expectedPixels);
            continue;
        }
        // An x-major line: one pixel per column, within a pixel of the exact line.
        const double slope = static_cast<double>(s.y1 - s.y0) / static_cast<double>(s.x1 - s.x0);
        for (int x = 0; x < 64; ++x) {
            const double exactY = static_cast<double>(s.y0) + slope * (x - static_cast<double>(s.x0));
            int inColumn = 0;
            for (int y = 0; y < 48; ++y) {
                if (!buffer.painted(x, y)) continue;
                ++inColumn;
                EXPECT_LE(std::abs(y - exactY), 1.0) << x << "," << y;
            }
            if (exactY >= 1 && exactY <= 46) {
                EXPECT_EQ(inColumn, 1) << x;
            }
        }
    }
}

} // namespace
} // namespace korva
