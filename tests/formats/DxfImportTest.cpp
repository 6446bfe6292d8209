// The pair reader of DXF drawings: files of today's CAD programs (fixtures written by a
// current DXF library, made by fixtures/make_dxf_fixtures.py), hand-made layouts, and the
// conservation rule against the fixed R12 layout rule on a generated R12 drawing.

#include "formats/CurveFitting.h"
#include "formats/DxfImport.h"
#include "oracles/FixedLayoutDxfReader.h"
#include "storage/FileIO.h"
#include "model/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace korva;

namespace {

// Reads a fixture from the KORVA_FIXTURES directory; a missing file fails the calling test but
// hands back an empty string so the rest of it still runs.
std::string fixture(const std::string& name) {
    const std::optional<std::string> bytes = readFileBytes(std::string(KORVA_FIXTURES) + "/" + name);
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or("");
}

std::string describe(const PatternElement& e) {
    std::string out = std::string(kindName(e.kind));
    for (int i = 0; i < e.pointTotal(); ++i) out += " " + std::to_string(e.points[i].x) + "," + std::to_string(e.points[i].y);
    return out;
}

std::vector<std::string> describeAll(const std::vector<PatternElement>& elements) {
    std::vector<std::string> out;
    for (const PatternElement& e : elements) out.push_back(describe(e));
    return out;
}

// The lines, in order, with "\n" breaks; a code is written as given.
std::string pairs(std::initializer_list<std::string> lines) {
    // Each line ends in a bare \n; the CR LF case builds its text by hand instead.
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Count of the first entry whose kind text matches exactly; a kind not in the list reads as 0.
std::int64_t skippedCount(const DxfDrawing& drawing, const std::string& kind) {
    for (const SkippedKind& s : drawing.skipped) {
        if (s.kind == kind) return s.count;
    }
    return 0;
}

// Distance of a point from a curve element (a line, or the arc through its three points).
double distanceToElement(const PatternElement& e, double x, double y) {
    const Point a = e.points[0];
    // An arc whose three points are collinear has no circle, so it is measured as the segment from
    // its first point to its end, like a line.
    if (e.kind == ElementKind::Arc && !collinear(a.x, a.y, e.points[1].x, e.points[1].y, e.points[2].x, e.points[2].y)) {
        const double xs[3] = {double(a.x), double(e.points[1].x), double(e.points[2].x)};
        const double ys[3] = {double(a.y), double(e.points[1].y), double(e.points[2].y)};
        const Circle c = circleThrough3(xs, ys);
        // Distance to the whole circle, not to the swept part, so a point near the circle's
        // unswept side also counts as near.
        return std::fabs(std::hypot(x - c.cx, y - c.cy) - c.r);
    }
    const Point b = e.end();
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // t is the point's projection onto the segment, clamped to [0, 1] so the nearest point stays
    // between the ends; a zero-length segment measures from its start. For (0,0)-(10,0) and the
    // point (15, 3), t = 1.5 clamps to 1, giving hypot(5, 3), about 5.83.
    const double t = length2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

// The nearest any drawn element comes to the point; steps draw nothing and are passed over, and
// with no drawn element the result stays 1e300, which fails every closeness check.
double distanceToPath(const std::vector<PatternElement>& elements, double x, double y) {
    double best = 1e300;
    for (const PatternElement& e : elements) {
        if (!isStep(e.kind)) best = std::min(best, distanceToElement(e, x, y));
    }
    return best;
}

} // namespace

TEST(DxfImport, DrawingsOfACurrentDxfLibraryImportEveryEntity) {
    // In reading order: LINE; ARC; CIRCLE as two half circles; open POLYLINE; closed
    // POLYLINE with its bulged first segment as a half circle; then the block references.
    // Turned over: y points up in the drawing, down in the pattern.
    const std::vector<std::string> r12 = describeAll(readDxfDrawing(fixture("ezdxf_r12.dxf"), ReadRequest{}).entities.elements);
    // For the first SQUARE corner: (0, 0) less base (5, 5) is (-5, -5); scaled 2, (-10, -10); a
    // quarter turn counterclockwise, (10, -10); placed at (500, 500), (510, 490); turned over,
    // 510,-490, the start of the first square line.
    const std::vector<std::string> expected = {
        "Line 0,0 100,0",
        "Arc 100,0 150,-50 100,-100",
        "Arc 340,-300 300,-340 260,-300",
        "Arc 260,-300 300,-260 340,-300",
        "Line 0,-200 50,-200",
        "Line 50,-200 50,-250",
        "Arc 200,0 230,30 260,0",
        "Line 260,0 260,-60",
        "Line 260,-60 200,0",
        // SQUARE (0,0)-(10,10) with base (5,5), scaled 2, turned a quarter, at (500,500).
        "Line 510,-490 510,-510",
        "Line 510,-510 490,-510",
        "Line 490,-510 490,-490",
        "Line 490,-490 510,-490",
        // NEST holds SQUARE at (5,5): the square lands on (800,800)-(810,810).
        "Line 800,-800 810,-800",
        "Line 810,-800 810,-810",
        "Line 810,-810 800,-810",
        "Line 800,-810 800,-800",
    };
    EXPECT_EQ(r12, expected);

    // The R2000 drawing is in millimetres: 1 mm is 64 / 25.4 units of 1/64 inch.
    const DxfDrawing r2000 = readDxfDrawing(fixture("ezdxf_r2000.dxf"), ReadRequest{});
    // error is set on a failed read; the drawing must read cleanly before its elements are
    // indexed.
    ASSERT_FALSE(r2000.error);
    const std::vector<PatternElement>& elements = r2000.entities.elements;
    const std::vector<std::string> described = describeAll(elements);
    // With unit about 2.5197, the at helper maps (100, 0) mm to 252,0: 100 × 2.5197 = 251.97,
    // rounded by roundHalfDown, with y negated for the turn-over.
    const double unit = 64.0 / 25.4;
    const auto at = [&](double mmX, double mmY) {
        return std::to_string(roundHalfDown(mmX * unit)) + "," + std::to_string(roundHalfDown(-mmY * unit));
    };
    // At least twelve elements, so the indices 0 to 11 used below exist.
    ASSERT_GE(described.size(), 12U);
    EXPECT_EQ(described[0], "Line " + at(0, 0) + " " + at(100, 0));
    EXPECT_EQ(described[2], "Arc " + at(340, 300) + " " + at(300, 340) + " " + at(260, 300));
    // The LWPOLYLINE: a clockwise half circle from (400,0) to (450,0), then a line.
    EXPECT_EQ(described[9], "Arc " + at(400, 0) + " " + at(425, 25) + " " + at(450, 0));
    EXPECT_EQ(described[10], "Line " + at(450, 0) + " " + at(450, 50));
    // The ellipse (80 by 40 mm around (600,100)) and the spline through (700,0), (720,40),
    // (760,40), (780,0) become a few arcs that stay on the curve.
    std::size_t curvePieces = 0;
    // Counts elements from index 11 on whose start lies between 520 and 780 mm in x, stopping at
    // the first whose start reaches 400 mm up in the drawing (pattern y at or below the negated
    // value); the ellipse and spline pieces must fall in that run.
    for (std::size_t i = 11; i < elements.size() && elements[i].points[0].y > roundHalfDown(-400 * unit); ++i) {
        if (elements[i].points[0].x >= roundHalfDown(520 * unit) && elements[i].points[0].x <= roundHalfDown(780 * unit)) ++curvePieces;
    }
    // Between 8 and 40 pieces: a fit far coarser or finer for curves of this size fails.
    EXPECT_GE(curvePieces, 8U);
    EXPECT_LE(curvePieces, 40U);
    // 64 ellipse samples, each within 0.1 × 2.5197 + 0.75, about 1.0 unit, of some drawn element.
    for (int k = 0; k < 64; ++k) {
        const double t = 2.0 * Pi * k / 64;
        const double x = (600 + 80 * std::cos(t)) * unit, y = -(100 + 40 * std::sin(t)) * unit;
        // 0.1 mm of fitting plus half a unit of the grid, per axis.
        EXPECT_LT(distanceToPath(elements, x, y), 0.1 * unit + 0.75) << "ellipse at " << k;
    }
    // Skipped kinds are checked on the R2000 drawing only: one TEXT and two entities on hidden
    // layers.
    for (const DxfDrawing* drawing : {&r2000}) {
        EXPECT_EQ(skippedCount(*drawing, "TEXT"), 1);
        EXPECT_EQ(skippedCount(*drawing, "on a layer that is off or frozen"), 2);
    }
}

TEST(DxfImport, LayoutsAndEntitiesWrittenByHand) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    };
    // Inches case: 0.5 in gives 32 and -1.25 in, turned over, 80; 0.0078125 in is 0.5 unit, turned
    // over -0.5, which rounds down to -1. Block case: the line (1,1)-(11,1) less base (1,1) runs
    // (0,0)-(10,0); x scale 2 makes it 20 long, the quarter turn points it up, the insert point
    // puts it at (100,0)-(100,20), turned over 100,-20. Layer case: HIDDEN and Dark differ in case
    // from the table's Hidden and dark yet are hidden.
    const Case cases[] = {
        {"codes without padding, CR LF",
         "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\n0\r\n10\r\n1.9\r\n20\r\n2\r\n11\r\n3\r\n21\r\n4\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n",
         {"Line 1,-2 3,-4"}},
        {"codes padded with zeros and blanks",
         pairs({"0", "LINE", "010", "5", " 20 ", "6", "11", "7", "21", "8"}),
         {"Line 5,-6 7,-8"}},
        {"a negative code and a code of five digits",
         pairs({"0", "LINE", "-5", "ignored", "00010", "5", "20", "6", "11", "7", "21", "8"}),
         {"Line 5,-6 7,-8"}},
        {"LWPOLYLINE closed with a bulge of 1 on the closing segment",
         pairs({"0", "LWPOLYLINE", "90", "2", "70", "1", "10", "0", "20", "0", "10", "100", "20", "0", "42", "1"}),
         {"Line 0,0 100,0", "Arc 100,0 50,-50 0,0"}},
        {"LWPOLYLINE with a negative bulge, mirrored object coordinates",
         pairs({"0", "LWPOLYLINE", "90", "2", "10", "0", "20", "0", "42", "-1", "10", "100", "20", "0", "230", "-1"}),
         {"Arc 0,0 -50,-50 -100,0"}},
        {"ARC with mirrored object coordinates",
         pairs({"0", "ARC", "10", "0", "20", "0", "40", "100", "50", "0", "51", "90", "230", "-1.0"}),
         {"Arc -100,0 -70,-70 0,-100"}},
        {"CIRCLE as two half circles",
         pairs({"0", "CIRCLE", "10", "10", "20", "20", "40", "5"}),
         {"Arc 15,-20 10,-25 5,-20", "Arc 5,-20 10,-15 15,-20"}},
        {"POLYLINE without handles, bulged vertex, 2D flags",
         pairs({"0", "POLYLINE", "66", "1", "70", "0", "0", "VERTEX", "10", "0", "20", "0", "42", "1", "0", "VERTEX",
                "10", "0", "20", "100", "0", "VERTEX", "10", "50", "20", "100", "0", "SEQEND"}),
         {"Arc 0,0 50,-50 0,-100", "Line 0,-100 50,-100"}},
        {"polyface mesh left out",
         pairs({"0", "POLYLINE", "70", "64", "0", "VERTEX", "10", "0", "20", "0", "70", "192", "0", "SEQEND", "0",
                "LINE", "10", "0", "20", "0", "11", "1", "21", "1"}),
         {"Line 0,0 1,-1"}},
        {"block defined after its reference, with base point, scale and rotation",
         pairs({"0", "SECTION", "2", "ENTITIES", "0", "INSERT", "2", "B", "10", "100", "20", "0", "41", "2", "42", "3",
                "50", "90", "0", "ENDSEC", "0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "B", "10", "1", "20", "1",
                "0", "LINE", "10", "1", "20", "1", "11", "11", "21", "1", "0", "ENDBLK", "0", "ENDSEC", "0", "EOF"}),
         {"Line 100,0 100,-20"}},
        {"a block array (rows and columns)",
         pairs({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "P", "0", "LINE", "10", "0", "20", "0", "11", "1", "21",
                "0", "0", "ENDBLK", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "INSERT", "2", "P", "70", "2",
                "71", "2", "44", "10", "45", "20", "0", "ENDSEC"}),
         {"Line 0,0 1,0", "Line 10,0 11,0", "Line 0,-20 1,-20", "Line 10,-20 11,-20"}},
        {"drawing units: inches into 1/64 inch, turned over (half a unit rounds down)",
         pairs({"0", "SECTION", "2", "HEADER", "9", "$INSUNITS", "70", "1", "0", "ENDSEC", "0", "LINE", "10", "0.5",
                "20", "-1.25", "11", "2", "21", "0.0078125"}),
         {"Line 32,80 128,-1"}},
        {"frozen layer and layer that is off; a block on layer 0 takes the reference's layer",
         pairs({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "Hidden", "70", "1", "62",
                "7", "0", "LAYER", "2", "dark", "70", "0", "62", "-3", "0", "ENDTAB", "0", "ENDSEC", "0", "SECTION", "2",
                "BLOCKS", "0", "BLOCK", "2", "Q", "0", "LINE", "8", "0", "10", "0", "20", "0", "11", "5", "21", "5", "0",
                "ENDBLK", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "HIDDEN", "10", "0", "20",
                "0", "11", "1", "21", "1", "0", "INSERT", "8", "Dark", "2", "Q", "0", "INSERT", "8", "shown", "2", "Q",
                "10", "100", "20", "0", "0", "ENDSEC"}),
         {"Line 100,0 105,-5"}},
    };
    for (const Case& c : cases) {
        const DxfDrawing drawing = readDxfDrawing(c.text, ReadRequest{});
        // A case that fails to read ends the test, naming the case and the reader's error text.
        ASSERT_FALSE(drawing.error) << c.name << ": " << drawing.error->englishText();
        EXPECT_EQ(describeAll(drawing.entities.elements), c.expected) << c.name;
    }
}

TEST(DxfImport, WhatIsLeftOutIsCountedAndWhatCannotBeReadIsRefused) {
    // One drawing holding each kind of left-out entity: two TEXT, a HATCH with no boundary, a LINE
    // with no end point, an INSERT of an undefined block, and a block that inserts itself.
    const DxfDrawing drawing = readDxfDrawing(
        pairs({"0", "TEXT", "1", "hello", "0", "TEXT", "0", "HATCH", "0", "LINE", "10", "1", "20", "1", "0", "INSERT",
               "2", "NOWHERE", "0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "SELF", "0", "INSERT", "2", "SELF", "0",
               "ENDBLK", "0", "ENDSEC", "0", "INSERT", "2", "SELF"}),
        ReadRequest{});
    // Left-out entities are counted, not errors: the drawing still reads.
    ASSERT_FALSE(drawing.error);
    // A hatch without its boundary paths has no outline to draw.
    const std::vector<SkippedKind> expected = {{"TEXT", 2},
                                               {"HATCH (incomplete or out of range)", 1},
                                               {"LINE (incomplete or out of range)", 1},
                                               {"INSERT (block refers to itself)", 1},
                                               {"INSERT (block not defined)", 1}};
    // Kinds, counts and their order must all match; skippedSummary joins the same list as kind:
    // count with commas.
    EXPECT_EQ(drawing.skipped, expected);
    EXPECT_EQ(skippedSummary(drawing.skipped),
              "TEXT: 2, HATCH (incomplete or out of range): 1, LINE (incomplete or out of range): 1, INSERT (block refers to itself): 1, "
              "INSERT (block not defined): 1");

    struct Refusal {
        const char* name;
        std::string text;
    };
    // Each block holds the next one ten times: 10^12 lines from a few hundred bytes.
    std::string bomb = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB0\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n";
    // Block B0 holds one line and each level above it ten inserts of the level below, so the
    // single insert of B12 at the end stands for twelve levels of tenfold copies.
    for (int level = 1; level <= 12; ++level) {
        bomb += "0\nBLOCK\n2\nB" + std::to_string(level) + "\n";
        for (int i = 0; i < 10; ++i) bomb += "0\nINSERT\n2\nB" + std::to_string(level - 1) + "\n";
        bomb += "0\nENDBLK\n";
    }
    bomb += "0\nENDSEC\n0\nINSERT\n2\nB12\n";
    // Each must be refused outright with no elements; the array of an empty block still stands for
    // 30000 × 30000 = 9 × 10^8 copies. The binary sentinel is built with length 22 so its trailing
    // NUL byte stays in the string.
    const Refusal refusals[] = {
        {"a code line that is no number", pairs({"0", "LINE", "ten", "1"})},
        {"a code line with a fraction", pairs({"0", "LINE", "10.5", "1"})},
        {"a code line with digits and then letters", pairs({"0", "LINE", "10x", "1"})},
        {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22)},
        {"block references that multiply beyond the file's size", bomb},
        {"an array of 30000 by 30000 copies", pairs({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "A", "0", "ENDBLK",
                                                     "0", "ENDSEC", "0", "INSERT", "2", "A", "70", "30000", "71", "30000"})},
    };
    for (const Refusal& r : refusals) {
        const LoadResult loaded = readDxf(r.text, ReadRequest{});
        EXPECT_FALSE(loaded.ok()) << r.name;
        EXPECT_TRUE(loaded.elements.empty()) << r.name;
    }
}

namespace {

// The generated R12 drawing with what the fixed layout rule cannot read taken out: the bulges
// of POLYLINE vertices and the flag group of open POLYLINEs (it reads only the closed flag).
std::string withoutBulgesAndOpenFlags(const std::string& text) {
    // The text is split into lines; a line's trailing CR is dropped only for the comparisons, and
    // each kept line is written back as it was, CR included, followed by \n.
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::string out;
    bool polylineHeader = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string l = lines[i];
        if (!l.empty() && l.back() == '\r') l.pop_back();
        // polylineHeader holds from a POLYLINE until its first VERTEX, so only a POLYLINE's own 70
        // group can be dropped, never a vertex's.
        if (l == "POLYLINE") polylineHeader = true;
        if (l == "VERTEX") polylineHeader = false;
        // A code line of exactly " 42" and the value after it are dropped; the match relies on the
        // generated file padding its codes to three characters.
        if (i + 1 < lines.size() && l == " 42") {
            ++i;
            continue;
        }
        // Inside a POLYLINE header, a 70 group whose value begins with five blanks and a 0 is
        // dropped with its value; any other 70 value, such as the closed flag, keeps its group.
        if (polylineHeader && l == " 70" && i + 1 < lines.size() && lines[i + 1].rfind("     0", 0) == 0) {
            ++i;
            continue;
        }
        out += lines[i] + "\n";
    }
    return out;
}

// The fixed layout rule's elements as the pair reader gives them: turned over, and an arc that
// is straight on the grid a line.
DxfEntities turnedOver(DxfEntities entities) {
    // Negates y of every point, as the pair reader turns drawings over.
    for (PatternElement& e : entities.elements) {
        for (int i = 0; i < e.pointTotal(); ++i) e.points[i].y = -e.points[i].y;
        const Point a = e.points[0], m = e.points[1], b = e.points[2];
        // An arc whose distinct ends and middle lie on one line becomes a line between its ends in
        // the same colour; an arc whose ends meet stays an arc.
        if (e.kind == ElementKind::Arc && a != b && collinear(a.x, a.y, m.x, m.y, b.x, b.y)) {
            e = PatternElement::line(a, b, e.colour);
        }
    }
    // currentPoint is optional; only a present one is turned over.
    if (entities.currentPoint) entities.currentPoint->y = -entities.currentPoint->y;
    return entities;
}

} // namespace

TEST(DxfImport, FilesTheFixedLayoutRuleReadsInFullGiveTheSameElements) {
    // Both texts must give the fixed layout rule more than 450 elements; only the plain one, which
    // it reads in full, is compared element for element.
    const std::string generated = fixture("gen_r12_500.dxf");
    const std::string plain = withoutBulgesAndOpenFlags(generated);
    for (const std::string* text : {&generated, &plain}) {
        const DxfEntities before = readFixedLayoutDxf(*text, ElementColours{});
        ASSERT_GT(before.elements.size(), 450U);
        if (text == &plain) {
            const DxfDrawing drawing = readDxfDrawing(*text, ReadRequest{});
            ASSERT_FALSE(drawing.error);
            // The same elements in the same order, ids and current point included.
            EXPECT_EQ(describeAll(drawing.entities.elements), describeAll(turnedOver(before).elements));
            EXPECT_EQ(drawing.entities.elementCounter, before.elementCounter);
            EXPECT_EQ(drawing.entities.currentPoint, turnedOver(before).currentPoint);
            EXPECT_TRUE(drawing.skipped.empty());
            // And after chaining: the same reversals and steps.
            DxfEntities chained = turnedOver(before);
            // chainElements works on a copy, so the unchained comparison above is untouched;
            // readDxf's elements must then match the chained ones.
            chainElements(chained.elements, chained.elementCounter, ElementColours{});
            std::vector<PatternElement> loaded;
            for (const Entry& entry : readDxf(*text, ReadRequest{}).elements) loaded.push_back((*asElement(entry)));
            EXPECT_EQ(describeAll(loaded), describeAll(chained.elements));
        }
    }
    // With the bulges and open polylines back, the pair reader gives what it gives without
    // them, except that each bulged segment is the arc it describes, between the same ends.
    const std::vector<PatternElement> straight = readDxfDrawing(plain, ReadRequest{}).entities.elements;
    const DxfDrawing bulged = readDxfDrawing(generated, ReadRequest{});
    // Bulges add no elements: element i of one read lines up with element i of the other, ends
    // equal, and the only kind change allowed is Line to Arc, with at least one such change.
    ASSERT_EQ(bulged.entities.elements.size(), straight.size());
    std::size_t arcsFromBulges = 0;
    for (std::size_t i = 0; i < straight.size(); ++i) {
        const PatternElement& a = straight[i];
        const PatternElement& b = bulged.entities.elements[i];
        EXPECT_EQ(a.start(), b.start()) << i;
        EXPECT_EQ(a.end(), b.end()) << i;
        if (a.kind != b.kind) {
            EXPECT_EQ(a.kind, ElementKind::Line) << i;
            EXPECT_EQ(b.kind, ElementKind::Arc) << i;
            ++arcsFromBulges;
        }
    }
    EXPECT_GT(arcsFromBulges, 0U);
}

TEST(DxfImport, ModelSpaceAsDrawnWithItsLayersAndUnits) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
        std::vector<SkippedKind> skipped;
    };
    // A layer table where layer 0 is off and layer "shown" is on.
    const auto layerZeroOff = [](std::initializer_list<std::string> rest) {
        std::string text = pairs({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "0", "70",
                                  "0", "62", "-7", "0", "LAYER", "2", "shown", "70", "0", "62", "7", "0", "ENDTAB", "0",
                                  "ENDSEC"});
        return text + pairs(rest);
    };
    // $INSUNITS case: the group comes after the header's ENDSEC yet still applies, so (1, -2) in
    // inches is (64, -128), turned over to 64,128. Paper-space case: LINE counts 2, the one with
    // group 67 and the one in the *Paper_Space0 block, and the VIEWPORT appears in no count.
    // Layer-0 case: three are hidden, the LINE on layer 0, the LINE with no layer group and the
    // INSERT on layer 0.
    const Case cases[] = {
        {"y points up in the drawing and down in the pattern",
         pairs({"0", "LINE", "10", "0", "20", "0", "11", "10", "21", "20", "0", "ARC", "10", "0", "20", "0", "40", "100",
                "50", "0", "51", "90"}),
         {"Line 0,0 10,-20", "Arc 100,0 70,-70 0,-100"},
         {}},
        {"$INSUNITS after a stray end of the header",
         pairs({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015", "0", "ENDSEC", "9", "$INSUNITS", "70", "1",
                "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "LINE", "10", "0", "20", "0", "11", "1", "21", "-2",
                "0", "ENDSEC"}),
         {"Line 0,0 64,128"},
         {}},
        {"paper space: entities marked so and the blocks of layouts",
         pairs({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "*Paper_Space0", "0", "LINE", "10", "0", "20", "0", "11",
                "500", "21", "500", "0", "CIRCLE", "10", "0", "20", "0", "40", "9", "0", "ENDBLK", "0", "ENDSEC", "0",
                "SECTION", "2", "ENTITIES", "0", "LINE", "67", "1", "10", "0", "20", "0", "11", "500", "21", "500", "0",
                "VIEWPORT", "67", "1", "0", "LINE", "10", "1", "20", "1", "11", "2", "21", "2", "0", "INSERT", "2",
                "*Paper_Space0", "0", "ENDSEC"}),
         {"Line 1,-1 2,-2"},
         {{"LINE in paper space", 2}, {"CIRCLE in paper space", 1}, {"INSERT in paper space", 1}}},
        {"layer 0 off: its own entities are hidden, a block's inherit the reference's layer",
         layerZeroOff({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "Q", "0", "LINE", "8", "0", "10", "0", "20", "0",
                       "11", "5", "21", "5", "0", "ENDBLK", "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "LINE",
                       "8", "0", "10", "0", "20", "0", "11", "1", "21", "1", "0", "LINE", "10", "0", "20", "0", "11", "2",
                       "21", "2", "0", "INSERT", "8", "0", "2", "Q", "0", "INSERT", "8", "shown", "2", "Q", "10", "100",
                       "20", "0", "0", "ENDSEC"}),
         {"Line 100,0 105,-5"},
         {{"on a layer that is off or frozen", 3}}},
        {"an ELLIPSE with parameters of hostile size",
         pairs({"0", "ELLIPSE", "10", "0", "20", "0", "11", "100", "21", "0", "40", "0.5", "41", "1e16", "42", "-1e38"}),
         {},
         {}},
    };
    for (const Case& c : cases) {
        const DxfDrawing drawing = readDxfDrawing(c.text, ReadRequest{});
        ASSERT_FALSE(drawing.error) << c.name << ": " << drawing.error->englishText();
        // The ELLIPSE case skips the exact comparison, and its skipped list goes unchecked too.
        if (std::string(c.name).rfind("an ELLIPSE", 0) == 0) {
            // Whatever the parameters stand for, the import ends with a few arcs of the ellipse.
            EXPECT_GT(drawing.entities.elements.size(), 0U) << c.name;
            // More than none and fewer than 64 pieces: the hostile parameters neither fail the
            // read nor yield a flood of arcs.
            EXPECT_LT(drawing.entities.elements.size(), 64U) << c.name;
            continue;
        }
        EXPECT_EQ(describeAll(drawing.entities.elements), c.expected) << c.name;
        EXPECT_EQ(drawing.skipped, c.skipped) << c.name;
    }
}

TEST(DxfImport, GeometryBeyondThePatternsRangeRefusesTheDrawingAndNamesTheEntity) {
    struct Case {
        const char* name;
        std::string text;
        std::string named;
    };
    // Group 5 gives the handle, so the first LINE is named by it; without one only the kind is
    // named, and an entity reached through a block says so. 2200000000 and a radius of 3e9 pass
    // 2147483647, the largest 32-bit int; the CIRCLE of radius 1 does so only once scaled 3e9 by
    // its insert.
    const Case cases[] = {
        {"LINE at 1e308", pairs({"0", "LINE", "5", "2A", "10", "1e308", "20", "0", "11", "0", "21", "0"}),
         "the LINE of handle 2A"},
        {"LINE just past 32 bits", pairs({"0", "LINE", "10", "0", "20", "0", "11", "2200000000", "21", "0"}), "the LINE"},
        {"ARC whose circle reaches past", pairs({"0", "ARC", "10", "0", "20", "0", "40", "3e9", "50", "0", "51", "10"}),
         "the ARC"},
        {"CIRCLE in a block", pairs({"0", "SECTION", "2", "BLOCKS", "0", "BLOCK", "2", "B", "0", "CIRCLE", "10", "0", "20",
                                     "0", "40", "1", "0", "ENDBLK", "0", "ENDSEC", "0", "INSERT", "2", "B", "41", "3e9",
                                     "42", "3e9"}),
         "the CIRCLE in a block"},
    };
    for (const Case& c : cases) {
        const LoadResult loaded = readDxf(c.text, ReadRequest{});
        ASSERT_FALSE(loaded.ok()) << c.name;
        EXPECT_EQ(loaded.error->code, FormatErrorCode::OutOfRange) << c.name;
        EXPECT_EQ(loaded.error->detail, c.named + " lies beyond what a pattern can hold") << c.name;
        EXPECT_TRUE(loaded.elements.empty()) << c.name;
    }
    // Just inside the range is read as it stands.
    const DxfDrawing inside = readDxfDrawing(pairs({"0", "LINE", "10", "-2147483647", "20", "0", "11", "2147483647", "21", "0"}),
                                             ReadRequest{});
    ASSERT_FALSE(inside.error);
    EXPECT_EQ(describeAll(inside.entities.elements), std::vector<std::string>{"Line -2147483647,0 2147483647,0"});
}

TEST(DxfImport, ASplineIsDrawnWholeOrReportedLeftOut) {
    // Four cubic spans; the weight of one control point overflows the spans it touches.
    const auto spline = [](const std::string& weight) {
        // Degree 3 (group 71), eleven knots and seven control points: 11 = 7 + 3 + 1, and the
        // fourfold end knots leave the four spans [0,1] to [3,4]. Control points run every 100 in
        // x, alternating 0 and 100 in y; the one at index 5 takes the tested weight.
        std::vector<std::string> lines = {"0", "SPLINE", "71", "3"};
        for (const char* k : {"0", "0", "0", "0", "1", "2", "3", "4", "4", "4", "4"}) lines.insert(lines.end(), {"40", k});
        for (int i = 0; i < 7; ++i) {
            lines.insert(lines.end(), {"10", std::to_string(i * 100), "20", std::to_string(i % 2 * 100)});
        }
        for (int i = 0; i < 7; ++i) lines.insert(lines.end(), {"41", i == 5 ? weight : "1"});
        std::string out;
        for (const std::string& l : lines) out += l + "\n";
        return out;
    };
    // With every weight 1 the spline is drawn, in more than four pieces, with nothing left out.
    const DxfDrawing whole = readDxfDrawing(spline("1"), ReadRequest{});
    EXPECT_GT(whole.entities.elements.size(), 4U);
    EXPECT_TRUE(whole.skipped.empty());
    // A weight of 1e306 drops the whole spline, keeping no partial pieces, and counts it once.
    const DxfDrawing broken = readDxfDrawing(spline("1e306"), ReadRequest{});
    EXPECT_TRUE(broken.entities.elements.empty());
    EXPECT_EQ(broken.skipped, (std::vector<SkippedKind>{{"SPLINE (incomplete or out of range)", 1}}));
}

TEST(DxfImport, HatchOutlinesAreDrawnAndOnlyTheirFillIsLeftOut) {
    const DxfDrawing drawing = readDxfDrawing(fixture("ezdxf_hatch.dxf"), ReadRequest{});
    ASSERT_FALSE(drawing.error);
    // Three hatch fills and one TEXT are left out, while the hatch boundaries are still drawn.
    EXPECT_EQ(drawing.skipped, (std::vector<SkippedKind>{{"HATCH fill", 3}, {"TEXT", 1}}));
    const std::vector<PatternElement>& elements = drawing.entities.elements;
    // The outlines as make_dxf_fixtures.py draws them, in millimetres with y up.
    std::vector<Vec2> outline;
    // Samples a curve at 41 evenly spaced parameter values from from to to, both included, adding
    // each point to outline.
    const auto along = [&](auto point, double from, double to) {
        for (int k = 0; k <= 40; ++k) outline.push_back(point(from + (to - from) * k / 40.0));
    };
    const auto circle = [](double cx, double cy, double r) {
        return [=](double degrees) { return Vec2{cx + r * std::cos(degrees * Pi / 180), cy + r * std::sin(degrees * Pi / 180)}; };
    };
    const auto segment = [](Vec2 a, Vec2 b) { return [=](double f) { return a + f * (b - a); }; };
    along(segment({0, 0}, {100, 0}), 0, 1);
    along(circle(100, 50, 50), -90, 90); // the bulge of 1 from (100,0) to (100,100)
    along(segment({100, 100}, {0, 100}), 0, 1);
    along(segment({0, 100}, {0, 0}), 0, 1);
    along(segment({200, 0}, {300, 0}), 0, 1);
    along(circle(300, 50, 50), -90, 90);
    along(segment({300, 100}, {200, 100}), 0, 1);
    along(circle(200, 50, 50), 90, 270);
    along(circle(500, 0, 40), 0, 90);
    // Half an ellipse of 60 by 30 mm around (600, 0), by its angle parameter from 0 to π.
    along([](double t) { return Vec2{600 + 60 * std::cos(t), 30 * std::sin(t)}; }, 0, Pi);
    const double unit = 64.0 / 25.4;
    for (const Vec2& p : outline) {
        // Each outline sample must lie within the ellipse test's tolerance, about 1.0 unit, of a
        // drawn element.
        EXPECT_LT(distanceToPath(elements, p.x * unit, -p.y * unit), 0.1 * unit + 0.75) << p.x << "," << p.y;
    }
    // The spline's ends and its height between them.
    const auto near = [&](Vec2 p) { return distanceToPath(elements, p.x * unit, -p.y * unit) < 0.1 * unit + 0.75; };
    EXPECT_TRUE(near({700, 0}));
    EXPECT_TRUE(near({780, 0}));
    // The spline's middle may lie 30, 31 or 32 mm up; any one passes.
    EXPECT_TRUE(near({740, 30}) || near({740, 31}) || near({740, 32}));
    // Nothing but the outlines: every drawn point lies on one of them (or on the spline).
    for (const PatternElement& e : elements) {
        for (int i = 0; i < e.pointTotal(); ++i) {
            const double x = e.points[i].x / unit, y = -e.points[i].y / unit;
            if (x >= 690) continue;
            double best = 1e300;
            for (const Vec2& p : outline) best = std::min(best, std::hypot(p.x - x, p.y - y));
            EXPECT_LT(best, 4.0) << describe(e);
        }
    }
}
