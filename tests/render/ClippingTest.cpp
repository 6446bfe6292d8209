// Segments cut to the visible window before they reach the device, in the coordinates the
// device gets, and whole patterns zoomed far in: only points near the window are sent.

#include "PainterFixture.h"
#include "render/Clipping.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

using namespace korva;
using namespace korva::paint_test;

namespace {

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

// The window scrolled to (1000, 2000) with an 800 by 600 client area: the clip window runs from
// (996, 1996) to (1804, 2604), bounds included.
TEST(Clipping, SegmentsAreCutToTheVisibleWindowAndThePenEndsAtTheTrueEnd) {
    struct Case {
        const char* name;
        Point from, to;
        bool drawn;
        Point drawnFrom, drawnTo;
    };
    const Case cases[] = {
        {"inside", {1100, 2100}, {1500, 2400}, true, {1100, 2100}, {1500, 2400}},
        {"on the bounds is inside", {996, 1996}, {1804, 2604}, true, {996, 1996}, {1804, 2604}},
        {"crossing left to right", {-5000, 2300}, {9000, 2300}, true, {996, 2300}, {1804, 2300}},
        {"crossing bottom to top", {1200, 90000}, {1200, -90000}, true, {1200, 2604}, {1200, 1996}},
        {"leaving to the right", {1400, 2300}, {3000, 2300}, true, {1400, 2300}, {1804, 2300}},
        {"entering a diagonal, rounded", {900, 1900}, {1200, 2230}, true, {996, 2006}, {1200, 2230}}, // y 2005.6
        {"crossing the whole int range", {Min, 2300}, {Max, 2300}, true, {996, 2300}, {1804, 2300}},
        {"far away", {50000, 50000}, {60000, 70000}, false, {}, {}},
        {"box near but line past the corner", {900, 2010}, {1010, 1900}, false, {}, {}},
        {"extreme diagonal missing the window", {Min, Min}, {Max, Max}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClipWindow window = ViewTransform{1.0f, 1.0f, {1000, 2000}}.clipWindow({800, 600});
        RecordingDC dc;
        drawClippedSegment(dc, window, c.from.x, c.from.y, c.to.x, c.to.y);
        if (c.drawn) {
            ASSERT_EQ(dc.lines.size(), 1u);
            EXPECT_EQ(dc.lines[0].from, c.drawnFrom);
            EXPECT_EQ(dc.lines[0].to, c.drawnTo);
        } else {
            EXPECT_TRUE(dc.lines.empty());
        }
        EXPECT_EQ(dc.currentPosition(), c.to);
    }
}

// The view coordinates of every line sent to a device lie within the window.
void expectNearWindow(const std::vector<RecordedLine>& lines, const ClipWindow& window) {
    for (const RecordedLine& line : lines) {
        for (const Point p : {line.from, line.to}) {
            EXPECT_GE(p.x, window.left);
            EXPECT_LE(p.x, window.right);
            EXPECT_GE(p.y, window.top);
            EXPECT_LE(p.y, window.bottom);
        }
    }
}

TEST(Clipping, ZoomedFarInOnlyTheCrossingSegmentReachesTheDevice) {
    PainterFixture f;
    f.zoom(11.0f);
    f.add(PatternElement::line({0, 200}, {100000, 200}, 0)); // view y 2200: crosses the window
    f.add(PatternElement::line({5000, 5000}, {6000, 5000}, 0)); // view (55000, 55000): far away
    f.add(PatternElement::step(ElementKind::Step, {6000, 5000}, {7000, 9000}, 0));
    f.add(PatternElement::curve(ElementKind::Arc, {7000, 9000}, {8000, 8000}, {9000, 9000}, 0));
    f.window({1000, 2000});
    RecordingDC dc;
    const PathEnds ends = paintPattern(dc, f.scene);
    ASSERT_EQ(dc.lines.size(), 1u);
    EXPECT_EQ(dc.lines[0].from, (Point{996, 2200}));
    EXPECT_EQ(dc.lines[0].to, (Point{1804, 2200}));
    EXPECT_EQ(ends.end, (Point{99000, 99000}));
    EXPECT_EQ(dc.currentPosition(), (Point{99000, 99000})) << "a hidden arc still leaves the pen at its end";
}

TEST(Clipping, FourByteCoordinatesAtZoomElevenNeitherOverflowNorHang) {
    PainterFixture f;
    f.zoom(11.0f);
    constexpr std::int32_t Far = 2147483000;
    // Lines across the window from beyond the int range of view coordinates, diagonals that
    // miss it, and arcs with points at the ends of the range: one whose circle passes the
    // window with a radius of billions of pixels, one around the window, one far away.
    f.add(PatternElement::line({-Far, 200}, {Far, 200}, 0));
    f.add(PatternElement::line({Min, Min}, {Max, Max}, 0));
    f.add(PatternElement::line({Max, Min}, {Min, Max}, 0));
    f.add(PatternElement::curve(ElementKind::Arc, {-Far, Far}, {110, 205}, {Far, Far}, 0));
    f.add(PatternElement::curve(ElementKind::Arc, {-Far, 0}, {0, Far}, {Far, 0}, 0));
    f.add(PatternElement::curve(ElementKind::SCurve, {Far, Far}, {Far - 5, Far - 9}, {Far - 10, Far}, 0));
    f.add(PatternElement::step(ElementKind::Step, {Max, Max}, {Min, Min}, 0));
    f.window({1000, 2000});
    RecordingDC markers;
    f.scene.markerDevice = [&markers]() -> DeviceContext* { return &markers; };
    RecordingDC dc;
    const auto started = std::chrono::steady_clock::now();
    const PathEnds ends = paintPattern(dc, f.scene);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    expectNearWindow(dc.lines, f.scene.clip);
    EXPECT_FALSE(dc.lines.empty()) << "the crossing line and the big arc are visible";
    EXPECT_EQ(ends.end, (Point{Min, Min})) << "saturated, not wrapped";
    EXPECT_EQ(ends.start, (Point{Min, 2200}));
    for (const RecordedEllipse& marker : markers.ellipses) {
        EXPECT_GE(marker.bounds.left, 990);
        EXPECT_LE(marker.bounds.right, 1810);
    }
}

} // namespace
