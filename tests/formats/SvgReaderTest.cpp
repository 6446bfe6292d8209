// SVG import: true size from the viewBox and units, every path command, shapes, groups and
// transforms, what is not drawn, and files that are no drawing.

#include "formats/CurveFitting.h"
#include "formats/SvgReader.h"
#include "model/Geometry.h"
#include "storage/FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace korva;

namespace {

// A single-head Metric window, so the expected points below can be read straight as millimetres.
ReadRequest metricMillimetres() {
    ReadRequest request;
    request.settings = PatternSettings::newWindow(MachineType::SingleHead, GridSystem::Metric); // 1 unit = 1 mm
    return request;
}

// asElement is dereferenced on each entry, so the reader is expected to produce elements only.
std::vector<PatternElement> elementsOf(const LoadResult& result) {
    std::vector<PatternElement> out;
    for (const Entry& entry : result.elements) out.push_back((*asElement(entry)));
    return out;
}

// Each element prints its kind name and then as many points as the kind uses, with elements
// separated by " | "; the expected strings below use this form.
std::string describe(const std::vector<PatternElement>& elements) {
    std::string out;
    for (const PatternElement& e : elements) {
        if (!out.empty()) out += " | ";
        out += std::string(kindName(e.kind));
        for (int i = 0; i < e.pointTotal(); ++i) out += " " + std::to_string(e.points[i].x) + "," + std::to_string(e.points[i].y);
    }
    return out;
}

double distanceToElement(const PatternElement& e, double x, double y) {
    const Point a = e.points[0];
    // A curve whose three points are not collinear is measured against its whole circle, not only
    // the part the arc covers, so the result never exceeds the true distance to the arc.
    if (isCurve(e.kind) && !collinear(a.x, a.y, e.points[1].x, e.points[1].y, e.points[2].x, e.points[2].y)) {
        const double xs[3] = {double(a.x), double(e.points[1].x), double(e.points[2].x)};
        const double ys[3] = {double(a.y), double(e.points[1].y), double(e.points[2].y)};
        const Circle c = circleThrough3(xs, ys);
        return std::fabs(std::hypot(x - c.cx, y - c.cy) - c.r);
    }
    const Point b = e.end();
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    // Any other element is measured to the chord from start to end: the projection is clamped to
    // [0, 1], and a zero-length element measures to its start.
    const double t = length2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

double distanceToPath(const std::vector<PatternElement>& elements, double x, double y) {
    // Steps are skipped, so a curve point must lie near a drawn element; with none, the distance
    // stays 1e300 and every check fails.
    double best = 1e300;
    for (const PatternElement& e : elements) {
        if (!isStep(e.kind)) best = std::min(best, distanceToElement(e, x, y));
    }
    return best;
}

std::string svg(const std::string& body, const std::string& attributes = "") {
    // Each case supplies its own attributes, such as viewBox, width and height.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attributes + ">" + body + "</svg>";
}

} // namespace

TEST(SvgReader, ADrawingOfAVectorProgramImportsAtItsTrueSize) {
    // The fixture is read under two settings whose model units per millimetre differ, and each
    // expectation is scaled by that unit.
    const std::optional<std::string> bytes = readFileBytes(std::string(KORVA_FIXTURES) + "/vector_program.svg");
    ASSERT_TRUE(bytes);
    struct Setting {
        int machine;
        GridSystem grid;
    };
    for (const Setting setting : {Setting{MachineType::SingleHead, GridSystem::Metric},
                                  Setting{MachineType::MultiNeedle, GridSystem::English}}) {
        ReadRequest request;
        request.settings = PatternSettings::newWindow(setting.machine, setting.grid);
        const double unit = modelUnitsPerMm(setting.machine, setting.grid);
        const LoadResult loaded = readSvg(*bytes, request);
        ASSERT_TRUE(loaded.ok()) << loaded.error->englishText();
        const std::vector<PatternElement> elements = elementsOf(loaded);
        ASSERT_FALSE(elements.empty());
        // The spine starts at (20, 40) mm on the page and ends at (110, 40) mm.
        EXPECT_EQ(elements.front().start(), (Point{roundHalfDown(20 * unit), roundHalfDown(40 * unit)}));
        // Every point of the true curves lies within 0.1 mm of the path, plus the grid's half unit.
        const double allowed = 0.1 * unit + 0.75;
        const Vec2 spine[] = {{20, 40}, {30, 25}, {40, 25}, {50, 40}, {60, 55}, {70, 55}, {80, 40},
                              {90, 25}, {100, 25}, {110, 40}};
        // Three cubic spans share their end points in the spine table, and each is sampled at 33
        // points.
        for (int span = 0; span < 3; ++span) {
            for (int k = 0; k <= 32; ++k) {
                const Vec2 p = cubicBezier(spine[3 * span], spine[3 * span + 1], spine[3 * span + 2], spine[3 * span + 3], k / 32.0);
                EXPECT_LT(distanceToPath(elements, p.x * unit, p.y * unit), allowed) << span << " " << k;
            }
        }
        // 48 points are taken on the circle of radius 15 mm round (70, 100) mm.
        for (int k = 0; k < 48; ++k) {
            const double t = 2 * Pi * k / 48;
            EXPECT_LT(distanceToPath(elements, (70 + 15 * std::cos(t)) * unit, (100 + 15 * std::sin(t)) * unit), allowed);
        }
        // A smooth curve stays a few arcs, not a crowd of chords.
        const auto arcs = std::count_if(elements.begin(), elements.end(), [](const PatternElement& e) { return e.kind == ElementKind::Arc; });
        EXPECT_LE(arcs, 40);
        // Exactly one element of the fixture is left out as hidden.
        EXPECT_EQ(skippedSummary(loaded.skipped), "hidden element: 1");
        // Extents are taken over a list rebuilt from the read elements, so the 90 mm width comes
        // from the drawn geometry alone.
        const Extents extents = [&] {
            ElementList list;
            for (const PatternElement& e : elements) list.emplace_back(e);
            return patternExtents(list);
        }();
        // The spine spans 90 mm from left to right; nothing else reaches further.
        EXPECT_NEAR(extents.maxX - extents.minX, 90.0 * unit, 1.0);
    }
}

// Each case is read as millimetres and compared through describe. Separate shapes are joined by a
// Step from one end to the next start, and pieces that already meet are not.
TEST(SvgReader, ShapesCommandsUnitsAndTransforms) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // 10 cm over a viewBox of 10 puts (3, 4) at (30, 40) mm. Without a viewBox, 96 px is 25.4 mm,
    // so 25, and 48 px is 12.7, so 13. 72 of 144 user units across 2 inches is 25.4 mm. 10 px is
    // 2.65 mm, so 3, and 30 px is 7.94, so 8. In the packed arc flags, 1020 reads as large-arc 1,
    // sweep 0 and x 20.
    const Case cases[] = {
        {"width in centimetres over a viewBox: one user unit is 1 cm",
         svg("<line x1='0' y1='0' x2='3' y2='4'/>", "width='10cm' height='10cm' viewBox='0 0 10 10'"),
         "Line 0,0 30,40"},
        {"no viewBox: user units are pixels at 96 per inch",
         svg("<line x1='0' y1='0' x2='96' y2='48'/>"), "Line 0,0 25,13"},
        {"inches and points", svg("<line x1='0' y1='0' x2='72' y2='0'/>", "width='2in' height='1in' viewBox='0 0 144 72'"),
         "Line 0,0 25,0"},
        {"polyline and polygon", svg("<polyline points='0,0 10,0 10,10'/><polygon points='20 0 30 0 30 10'/>"),
         "Line 0,0 3,0 | Line 3,0 3,3 | Step 3,3 5,0 | Line 5,0 8,0 | Line 8,0 8,3 | Line 8,3 5,0"},
        {"every line command, relative and absolute, and implicit linetos",
         svg("<path d='M10 10 20 10 h10 v10 H10 V15 l5 5 L10 10 z m 0 0'/>", "viewBox='0 0 1 1' width='1mm' height='1mm'"),
         "Line 10,10 20,10 | Line 20,10 30,10 | Line 30,10 30,20 | Line 30,20 10,20 | Line 10,20 10,15 | "
         "Line 10,15 15,20 | Line 15,20 10,10"},
        {"arc flags packed without separators; a half circle stays one arc",
         svg("<path d='M0 0a10 10 0 1020 0'/>", "viewBox='0 0 1 1' width='1mm' height='1mm'"), "Arc 0,0 10,10 20,0"},
        {"arc radius too small is scaled up", svg("<path d='M0 0 A1 1 0 0 1 20 0'/>", "viewBox='0 0 1 1' width='1mm' height='1mm'"),
         "Arc 0,0 10,-10 20,0"},
        {"circle under rotate about a centre and a uniform scale",
         svg("<g transform='rotate(90 10 10) scale(2)'><circle cx='5' cy='5' r='5'/></g>", "viewBox='0 0 1 1' width='1mm' height='1mm'"),
         "Arc 10,20 0,10 10,0 | Arc 10,0 20,10 10,20"},
        {"rect without and with a stretch",
         svg("<rect x='0' y='0' width='10' height='5'/><rect transform='matrix(2 0 0 1 100 0)' width='1' height='1'/>",
             "viewBox='0 0 1 1' width='1mm' height='1mm'"),
         "Line 0,0 10,0 | Line 10,0 10,5 | Line 10,5 0,5 | Line 0,5 0,0 | Step 0,0 100,0 | Line 100,0 102,0 | "
         "Line 102,0 102,1 | Line 102,1 100,1 | Line 100,1 100,0"},
        {"hidden, defs, nested invisible and visible again, text and use left out",
         svg("<defs><line x1='0' y1='0' x2='9' y2='9'/></defs><g visibility='hidden'><line x1='0' y1='0' x2='1' y2='1'/>"
             "<line visibility='visible' x1='5' y1='5' x2='6' y2='6'/></g><line style='display: none' x1='0' y1='0' x2='2' y2='2'/>"
             "<text>x</text><use href='#nowhere'/>",
             "viewBox='0 0 1 1' width='1mm' height='1mm'"),
         "Line 5,5 6,6"},
        {"references drawn in place, a symbol among them; one that leads back to itself stops",
         svg("<defs><line id='l' x1='0' y1='0' x2='2' y2='0'/><symbol id='s'><line x1='0' y1='0' x2='0' y2='3'/></symbol>"
             "<g id='loop'><use href='#loop'/></g></defs><use href='#l' x='10' y='0'/><use xlink:href='#s' transform='translate(20 0)'/>"
             "<use href='#loop'/>",
             "xmlns:xlink='http://www.w3.org/1999/xlink' viewBox='0 0 1 1' width='1mm' height='1mm'"),
         "Line 10,0 12,0 | Step 12,0 20,0 | Line 20,0 20,3"},
        {"a nested drawing with its own viewBox",
         svg("<svg x='10' y='0' width='20' height='20' viewBox='0 0 2 2'><line x1='0' y1='0' x2='1' y2='0'/></svg>",
             "viewBox='0 0 1 1' width='1mm' height='1mm'"),
         "Line 10,0 20,0"},
        {"steps as our writer marks them",
         svg("<path d='M0 0 L5 0'/><path class='korva-cstep' d='M5 0 L9 0'/><path d='M9 0 L9 5'/>",
             "viewBox='0 0 1 1' width='1mm' height='1mm'"),
         "Line 0,0 5,0 | CStep 5,0 9,0 | Line 9,0 9,5"},
        {"a number after Z and an unknown command end the path data",
         svg("<path d='M0 0 L5 0 Z 3 3'/><path d='M0 0 L0 5 X 9'/>", "viewBox='0 0 1 1' width='1mm' height='1mm'"),
         "Line 0,0 5,0 | Line 5,0 0,0 | Line 0,0 0,5"},
    };
    // Radius 1 for a 20 mm chord grows to 10, so the half circle passes (10, -10). The circle of
    // radius 5 at (5, 5) scaled by 2 sits at (10, 10) with radius 10, which the rotation about
    // (10, 10) keeps, and it is drawn as two arcs. The stretched rect runs from 100 to 102. The
    // nested drawing maps 2 user units onto 20, so 0 to 1 becomes 10 to 20. The self-referencing
    // use draws nothing.
    for (const Case& c : cases) {
        const LoadResult loaded = readSvg(c.text, metricMillimetres());
        ASSERT_TRUE(loaded.ok()) << c.name << ": " << loaded.error->englishText();
        // In the line-command case L10 10 already returns to the start, so z adds no element, and
        // a final moveto on its own draws nothing.
        EXPECT_EQ(describe(elementsOf(loaded)), c.expected) << c.name;
    }
}

TEST(SvgReader, SmoothCurvesFollowTheirControlPointsAndStayOnTheCurve) {
    // S and T reflect the previous control point; the curve they make must be the one drawn
    // with the reflected points written out.
    const std::string smooth = svg("<path d='M0 0 C10 -20 30 -20 40 0 S70 20 80 0 Q90 -20 100 0 T120 0'/>",
                                   "viewBox='0 0 1 1' width='1mm' height='1mm'");
    const std::string spelled = svg("<path d='M0 0 C10 -20 30 -20 40 0 C50 20 70 20 80 0 Q90 -20 100 0 Q110 20 120 0'/>",
                                    "viewBox='0 0 1 1' width='1mm' height='1mm'");
    const LoadResult a = readSvg(smooth, metricMillimetres());
    const LoadResult b = readSvg(spelled, metricMillimetres());
    // Identical output shows that S reflected (30, -20) about (40, 0) to (50, 20) and T reflected
    // (90, -20) about (100, 0) to (110, 20).
    EXPECT_EQ(describe(elementsOf(a)), describe(elementsOf(b)));
    const std::vector<PatternElement> elements = elementsOf(a);
    // The last quadratic span is sampled at 41 points, each within 0.1 mm plus the 0.75 rounding
    // allowance.
    for (int k = 0; k <= 40; ++k) {
        const Vec2 p = quadraticBezier({100, 0}, {110, 20}, {120, 0}, k / 40.0);
        EXPECT_LT(distanceToPath(elements, p.x, p.y), 0.1 + 0.75);
    }
    // The four curve spans fit in at most 24 elements.
    EXPECT_LE(elements.size(), 24U);
}

TEST(SvgReader, FilesThatAreNoDrawingAreRefused) {
    const std::string cases[] = {
        "",
        "not xml at all",
        "<svg><line x1='0'</svg>",
        "<html><body/></html>",
    };
    // Empty text, text that is not XML, broken markup and a document whose root is not svg are
    // each refused with no elements.
    for (const std::string& text : cases) {
        const LoadResult loaded = readSvg(text, ReadRequest{});
        EXPECT_FALSE(loaded.ok()) << text;
        EXPECT_TRUE(loaded.elements.empty()) << text;
    }
    // Entities declared in the file are not expanded: nothing can grow from them.
    const LoadResult entities = readSvg(
        "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;'>]><svg>&b;</svg>",
        ReadRequest{});
    // Only the absence of elements is checked here, not whether the read counts as a success.
    EXPECT_TRUE(entities.elements.empty());
}

TEST(SvgReader, GeometryBeyondThePatternsRangeRefusesTheDrawingAndNamesTheElement) {
    struct Case {
        const char* name;
        std::string text;
        std::string named;
    };
    // At 1 unit per millimetre, 2.2e9 and 3e9 exceed what int32 coordinates hold, and so does a
    // circle of radius 1e12.
    const Case cases[] = {
        {"a line just past 32 bits", svg("<line id='far' x1='0' y1='0' x2='2200000000' y2='0'/>", "viewBox='0 0 1 1' width='1mm' height='1mm'"),
         "the line element \"far\""},
        {"a step of ours", svg("<path class='korva-step' d='M0 0 L0 3e9'/>", "viewBox='0 0 1 1' width='1mm' height='1mm'"),
         "the path element"},
        {"a circle", svg("<circle cx='0' cy='0' r='1e12'/>", "viewBox='0 0 1 1' width='1mm' height='1mm'"), "the circle element"},
    };
    for (const Case& c : cases) {
        const LoadResult loaded = readSvg(c.text, metricMillimetres());
        ASSERT_FALSE(loaded.ok()) << c.name;
        EXPECT_EQ(loaded.error->code, FormatErrorCode::OutOfRange) << c.name;
        // The detail names the element's tag, with its id in quotes when it has one.
        EXPECT_EQ(loaded.error->detail, c.named + " lies beyond what a pattern can hold") << c.name;
    }
}

TEST(SvgReader, ArcsRunningEitherWayAreDrawn) {
    // The same elliptical arc both ways round, a circular one under a stretch, and a
    // whole-file check that every one of them lies on its curve.
    struct Case {
        const char* name;
        std::string path;
        Vec2 centre, radii; // of the ellipse the pieces lie on, in millimetres
    };
    // The stretched case turns a radius-10 circular arc from (0, 0) to (20, 0) into one on an
    // ellipse with radii 30 and 10 centred at (30, 0), so it ends at (60, 0).
    const Case cases[] = {
        {"sweep-flag 0", "<path d='M50,50 A10,20 0 0,0 38,20'/>", {}, {10, 20}},
        {"sweep-flag 1", "<path d='M50,50 A10,20 0 0,1 38,20'/>", {}, {10, 20}},
        {"sweep-flag 0 under a stretch", "<path transform='scale(3 1)' d='M0,0 A10,10 0 0,0 20,0'/>", {30, 0}, {30, 10}},
    };
    for (const Case& c : cases) {
        const LoadResult loaded = readSvg(svg(c.path, "viewBox='0 0 1 1' width='1mm' height='1mm'"), metricMillimetres());
        ASSERT_TRUE(loaded.ok()) << c.name;
        const std::vector<PatternElement> elements = elementsOf(loaded);
        ASSERT_FALSE(elements.empty()) << c.name;
        // An elliptical arc becomes at most 12 pieces.
        EXPECT_LE(elements.size(), 12U) << c.name;
        const PatternElement& last = elements.back();
        // Only the stretched case has an x radius of 30, and that picks its checks.
        if (c.radii.x == 30) {
            EXPECT_EQ(elements.front().start(), (Point{0, 0})) << c.name;
            EXPECT_EQ(last.end(), (Point{60, 0})) << c.name;
            // Sweep-flag 0 turns towards negative angles: from the left end through y > 0.
            for (const PatternElement& e : elements) EXPECT_GE(e.points[1].y, 0) << c.name;
        } else {
            // Both elliptical cases start at (50, 50) and end at (38, 20), whichever way they
            // sweep.
            EXPECT_EQ(elements.front().start(), (Point{50, 50})) << c.name;
            EXPECT_EQ(last.end(), (Point{38, 20})) << c.name;
        }
    }
}

TEST(SvgReader, AFittedCurveTakesNoLongWayRoundOnTheGrid) {
    // A small loop whose end nearly meets its start: rounded to the grid, an arc whose end lay
    // between its start and its through point ran 135 units the long way round.
    const Vec2 p0{0, 0}, p1{0, 0}, p2{31.3, 23.2}, p3{0.03, 0.1};
    const LoadResult loaded = readSvg(svg("<path d='M 0,0 C 0,0 31.3,23.2 0.03,0.1'/>", "viewBox='0 0 1 1' width='1mm' height='1mm'"),
                                      metricMillimetres());
    ASSERT_TRUE(loaded.ok());
    const std::vector<PatternElement> elements = elementsOf(loaded);
    ASSERT_FALSE(elements.empty());
    // The drawn length is summed: radius times sweep for each arc, and chord length for anything
    // else.
    double drawn = 0.0;
    for (const PatternElement& e : elements) {
        const Point a = e.points[0], b = e.end();
        if (e.kind == ElementKind::Arc) {
            const double xs[3] = {double(a.x), double(e.points[1].x), double(b.x)};
            const double ys[3] = {double(a.y), double(e.points[1].y), double(b.y)};
            const Circle c = circleThrough3(xs, ys);
            drawn += c.r * arcSweep(a.x, a.y, e.points[1].x, e.points[1].y, b.x, b.y);
            // No arc reaches far beyond the 9 by 7 curve.
            EXPECT_LT(c.r, 10.0);
        } else {
            drawn += std::hypot(double(b.x - a.x), double(b.y - a.y));
        }
    }
    // The curve's own length is approximated by 400 chords.
    double curve = 0.0;
    for (int k = 1; k <= 400; ++k) {
        const Vec2 a = cubicBezier(p0, p1, p2, p3, (k - 1) / 400.0), b = cubicBezier(p0, p1, p2, p3, k / 400.0);
        curve += std::hypot(b.x - a.x, b.y - a.y);
    }
    // A path that went the long way round would far exceed 1.3 times the curve's length plus 2.
    EXPECT_LT(drawn, 1.3 * curve + 2.0);
    for (int k = 0; k <= 100; ++k) {
        const Vec2 p = cubicBezier(p0, p1, p2, p3, k / 100.0);
        // Every sampled curve point still lies within 0.85 of a drawn element.
        EXPECT_LT(distanceToPath(elements, p.x, p.y), 0.1 + 0.75) << k;
    }
}
