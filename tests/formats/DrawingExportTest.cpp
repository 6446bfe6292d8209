// SVG and DXF written for other programs read back to the same stitch path.

#include "formats/DrawingExport.h"
#include "formats/DxfImport.h"
#include "oracles/FixedLayoutDxfReader.h"
#include "formats/SvgReader.h"
#include "model/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace korva;

namespace {

std::vector<PatternElement> elementsOf(const ElementList& list) {
    std::vector<PatternElement> out;
    for (const Entry& entry : list) {
        if (const PatternElement* e = liveDrawable(entry)) out.push_back(*e);
    }
    return out;
}

// A path with lines, arcs turning both ways (a flat one, a near-full one), steps and a
// crosshead step, and elements that revisit earlier points, which chaining would reorder.
ElementList pattern() {
    ElementList list;
    const auto add = [&](PatternElement e) {
        e.id = static_cast<std::int32_t>(list.size()) + 1;
        list.emplace_back(e);
    };
    add(PatternElement::line({0, 0}, {640, 0}, 0x00BE00));
    add(PatternElement::curve(ElementKind::Arc, {640, 0}, {740, 100}, {640, 200}, 0x8000FF));    // turns one way
    add(PatternElement::curve(ElementKind::Arc, {640, 200}, {540, 300}, {640, 400}, 0x8000FF));  // and the other
    add(PatternElement::curve(ElementKind::WLine, {640, 400}, {700, 403}, {760, 400}, 0x8000FF)); // flat
    add(PatternElement::line({760, 400}, {0, 0}, 0x00BE00));                                        // back to the start
    add(PatternElement::step(ElementKind::Step, {0, 0}, {100, 1000}, 0xFF0000));
    add(PatternElement::curve(ElementKind::Arc, {100, 1000}, {0, 1101}, {101, 1200}, 0x8000FF)); // nearly a circle
    add(PatternElement::line({101, 1200}, {640, 0}, 0x00BE00));                                    // revisits a vertex
    add(PatternElement::step(ElementKind::CStep, {640, 0}, {-64, -64}, 0xFF0000));
    add(PatternElement::line({-64, -64}, {-1, 7}, 0x00BE00));
    PatternElement hidden = PatternElement::line({5, 5}, {9, 9}, 0x00BE00);
    hidden.state = ElementState::Undone;
    list.emplace_back(hidden);
    return list;
}

// The same path: kinds (curves read back as arcs, crosshead steps as steps where the format
// has no such kind), ends exactly, through points on the same circle.
void expectSamePath(const std::vector<PatternElement>& read, const std::vector<PatternElement>& written,
                    bool keepsCrossheadSteps, const std::string& what) {
    ASSERT_EQ(read.size(), written.size()) << what;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const PatternElement& w = written[i];
        const PatternElement& r = read[i];
        ElementKind kind = isCurve(w.kind) ? ElementKind::Arc : w.kind;
        if (kind == ElementKind::CStep && !keepsCrossheadSteps) kind = ElementKind::Step;
        EXPECT_EQ(r.kind, kind) << what << " " << i;
        EXPECT_EQ(r.start(), w.start()) << what << " " << i;
        EXPECT_EQ(r.end(), w.end()) << what << " " << i;
        if (isCurve(w.kind)) {
            const double xs[3] = {double(w.points[0].x), double(w.points[1].x), double(w.points[2].x)};
            const double ys[3] = {double(w.points[0].y), double(w.points[1].y), double(w.points[2].y)};
            const Circle c = circleThrough3(xs, ys);
            EXPECT_NEAR(std::hypot(r.points[1].x - c.cx, r.points[1].y - c.cy), c.r, 1.0) << what << " " << i;
            // On the written arc, not on the rest of its circle.
            const double sweepWritten = arcSweep(w.points[0].x, w.points[0].y, w.points[1].x, w.points[1].y, w.points[2].x, w.points[2].y);
            const double sweepRead = arcSweep(r.points[0].x, r.points[0].y, r.points[1].x, r.points[1].y, r.points[2].x, r.points[2].y);
            EXPECT_NEAR(sweepRead, sweepWritten, 0.05) << what << " " << i;
        }
    }
}

} // namespace

TEST(DrawingExport, APatternSavedAsSvgOrDxfReadsBackToTheSamePath) {
    struct Setting {
        int machine;
        GridSystem grid;
    };
    for (const Setting setting : {Setting{MachineType::MultiNeedle, GridSystem::English},
                                  Setting{MachineType::MultiNeedle, GridSystem::Metric},
                                  Setting{MachineType::SingleHead, GridSystem::English},
                                  Setting{MachineType::RotatingHead, GridSystem::Metric}}) {
        const PatternSettings settings = PatternSettings::newWindow(setting.machine, setting.grid);
        ReadRequest request;
        request.settings = settings;
        const ElementList list = pattern();
        const std::vector<PatternElement> written = elementsOf(list);

        const LoadResult svg = readSvg(svgText(list, settings), request);
        ASSERT_TRUE(svg.ok());
        EXPECT_TRUE(svg.skipped.empty());
        expectSamePath(elementsOf(svg.elements), written, true, "svg");

        // DXF holds no steps: the gaps give them back.
        const std::string dxf = dxfText(list, settings);
        const LoadResult back = readDxf(dxf, request);
        ASSERT_TRUE(back.ok());
        expectSamePath(elementsOf(back.elements), written, false, "dxf");

        // The fixed R12 layout rule finds every entity of the file too, in the file's units.
        EXPECT_EQ(readFixedLayoutDxf(dxf, ElementColours{}).elements.size(), written.size() - 2);
    }
}

TEST(DrawingExport, TrueSizeAndLayout) {
    const PatternSettings settings = PatternSettings::newWindow(MachineType::MultiNeedle, GridSystem::English);
    ElementList list;
    list.emplace_back(PatternElement::line({0, 0}, {640, 320}, 0x00BE00));
    const std::string svg = svgText(list, settings);
    // 640 units of 1/64 inch are 254 mm.
    EXPECT_NE(svg.find("width=\"254mm\" height=\"127mm\" viewBox=\"0 0 640 320\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("<path stroke=\"#00BE00\" d=\"M0 0 L640 320\"/>"), std::string::npos) << svg;
    const std::string dxf = dxfText(list, settings);
    EXPECT_NE(dxf.find("  9\r\n$INSUNITS\r\n 70\r\n     1\r\n"), std::string::npos);
    // y points up in DXF.
    EXPECT_NE(dxf.find("  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0\r\n 20\r\n0\r\n 30\r\n0.0\r\n 11\r\n10\r\n 21\r\n-5\r\n"), std::string::npos)
        << dxf;
    // An empty pattern is still a drawing, one that holds nothing to import.
    const LoadResult empty = readSvg(svgText(ElementList{}, settings), ReadRequest{});
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.error->code, FormatErrorCode::NothingImported);
    EXPECT_TRUE(empty.elements.empty());
}

TEST(DrawingExport, RandomPatternsReadBackTheSameFromSvgAndDxf) {
    // Paths of lines and arcs (flat ones with radii up to some 1e9 units, zero-length lines)
    // with steps between runs, in every machine and grid: read back, each gives the same
    // elements; an arc that the grid makes straight may come back as a line, but then from
    // both formats alike.
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    const auto random = [&](std::int64_t from, std::int64_t to) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return from + static_cast<std::int64_t>(state % static_cast<std::uint64_t>(to - from + 1));
    };
    const std::pair<int, GridSystem> settingsChoices[] = {{MachineType::MultiNeedle, GridSystem::English},
                                                          {MachineType::MultiNeedle, GridSystem::Metric},
                                                          {MachineType::SingleHead, GridSystem::English},
                                                          {MachineType::RotatingHead, GridSystem::Metric}};
    for (int round = 0; round < 300; ++round) {
        const auto& [machine, grid] = settingsChoices[round % 4];
        const PatternSettings settings = PatternSettings::newWindow(machine, grid);
        ElementList list;
        Point at{static_cast<std::int32_t>(random(-5000, 5000)), static_cast<std::int32_t>(random(-5000, 5000))};
        const int count = static_cast<int>(random(1, 12));
        for (int i = 0; i < count; ++i) {
            PatternElement e;
            const std::int64_t kind = random(0, 9);
            if (kind == 0 && i > 0) {
                const Point to{static_cast<std::int32_t>(at.x + random(-900, 900)), static_cast<std::int32_t>(at.y + random(-900, 900))};
                e = PatternElement::step(ElementKind::Step, at, to, 0xFF0000);
                at = to;
            } else if (kind <= 3) {
                const Point to = kind == 1 ? at : Point{static_cast<std::int32_t>(at.x + random(-3000, 3000)),
                                                         static_cast<std::int32_t>(at.y + random(-3000, 3000))};
                e = PatternElement::line(at, to, 0x00BE00);
                at = to;
            } else {
                // An arc from its chord and its height over the middle: some nearly flat and wide.
                const double half = static_cast<double>(kind == 9 ? random(20000, 40000) : random(2, 2000));
                const double angle = static_cast<double>(random(0, 359)) * Pi / 180.0;
                const double height = static_cast<double>(kind >= 8 ? random(-3, 3) : random(-static_cast<std::int64_t>(half), static_cast<std::int64_t>(half)));
                const double ux = std::cos(angle), uy = std::sin(angle);
                const Point to{static_cast<std::int32_t>(std::lround(at.x + 2.0 * half * ux)),
                               static_cast<std::int32_t>(std::lround(at.y + 2.0 * half * uy))};
                const Point through{static_cast<std::int32_t>(std::lround(at.x + half * ux - height * uy)),
                                    static_cast<std::int32_t>(std::lround(at.y + half * uy + height * ux))};
                if (to == at || collinear(at.x, at.y, through.x, through.y, to.x, to.y)) continue;
                e = PatternElement::curve(ElementKind::Arc, at, through, to, 0x8000FF);
                at = to;
            }
            e.id = static_cast<std::int32_t>(list.size()) + 1;
            list.emplace_back(e);
        }
        const std::vector<PatternElement> written = elementsOf(list);
        // A pattern of nothing but points is no drawing to read back (it is refused as such).
        if (std::none_of(written.begin(), written.end(),
                         [](const PatternElement& e) { return !isStep(e.kind) && e.start() != e.end(); })) {
            continue;
        }
        ReadRequest request;
        request.settings = settings;
        const LoadResult svg = readSvg(svgText(list, settings), request);
        const LoadResult dxf = readDxf(dxfText(list, settings), request);
        ASSERT_TRUE(svg.ok()) << round << ": " << svg.error->englishText();
        ASSERT_TRUE(dxf.ok()) << round << ": " << dxf.error->englishText();
        const std::vector<PatternElement> fromSvg = elementsOf(svg.elements);
        const std::vector<PatternElement> fromDxf = elementsOf(dxf.elements);
        // DXF holds no steps; its gaps give them back, and a step where the path meets
        // itself has no gap to show.
        std::vector<PatternElement> sewn;
        for (const PatternElement& w : written) {
            if (!isStep(w.kind)) sewn.push_back(w);
        }
        std::vector<PatternElement> dxfSewn;
        for (const PatternElement& r : fromDxf) {
            if (!isStep(r.kind)) dxfSewn.push_back(r);
        }
        ASSERT_EQ(fromSvg.size(), written.size()) << round;
        ASSERT_EQ(dxfSewn.size(), sewn.size()) << round;
        std::size_t k = 0;
        for (std::size_t i = 0; i < written.size(); ++i) {
            const PatternElement& w = written[i];
            const PatternElement& s = fromSvg[i];
            EXPECT_EQ(s.start(), w.start()) << round << " svg " << i;
            EXPECT_EQ(s.end(), w.end()) << round << " svg " << i;
            if (isStep(w.kind)) {
                EXPECT_EQ(s.kind, w.kind) << round << " " << i;
                continue;
            }
            const PatternElement& d = dxfSewn[k++];
            EXPECT_EQ(d.start(), w.start()) << round << " dxf " << i;
            EXPECT_EQ(d.end(), w.end()) << round << " dxf " << i;
            EXPECT_EQ(d.kind, s.kind) << round << " " << i;
            if (w.kind == ElementKind::Line) {
                EXPECT_EQ(s.kind, ElementKind::Line) << round << " " << i;
                continue;
            }
            const double xs[3] = {double(w.points[0].x), double(w.points[1].x), double(w.points[2].x)};
            const double ys[3] = {double(w.points[0].y), double(w.points[1].y), double(w.points[2].y)};
            const Circle c = circleThrough3(xs, ys);
            for (const PatternElement* r : {&s, &d}) {
                if (r->kind == ElementKind::Line) {
                    // Only an arc whose middle lies within a unit of its chord comes back straight.
                    EXPECT_LT(std::fabs(c.r - std::sqrt(c.r * c.r - std::pow(std::hypot(xs[2] - xs[0], ys[2] - ys[0]) / 2, 2))), 1.0)
                        << round << " " << i;
                    continue;
                }
                EXPECT_NEAR(std::hypot(r->points[1].x - c.cx, r->points[1].y - c.cy), c.r, 1.0) << round << " " << i;
            }
        }
    }
}
