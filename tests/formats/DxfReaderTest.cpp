/*
 * Tests the text line reader and number parser, the group-code pair DXF reader, the fixed R12
 * layout reader, and the element chaining step. DXF text is assembled by the Dxf builder and fed
 * either to readDxf or to readFixedLayout, which chains the fixed layout reader's output and packs
 * it into a LoadResult. Both results are unpacked by elementsOf and checked by expectElements,
 * which compares kinds and point lists. chainElements is checked against hand-traced cases and
 * against chainByList, a literal linked-list form of the same rule, on random drawings.
 */
#include "formats/DxfImport.h"
#include "oracles/FixedLayoutDxfReader.h"
#include "formats/TextLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <list>
#include <string>
#include <string_view>
#include <vector>

using namespace korva;

namespace {

// DXF text is built line by line in the layout AutoCAD R12 writes: group codes
// right-justified in three characters, entities with handles (group 5) and layers (group 8).
struct Dxf {
    // Entity lines only. text() wraps them in the SECTION/ENTITIES header and the ENDSEC/EOF
    // trailer, so a test that needs a bare or cut-off file builds its text from this vector
    // directly.
    std::vector<std::string> lines;

    // Appends in the given order and returns *this, so entity builders can be chained in one
    // expression.
    Dxf& add(std::initializer_list<std::string> more) {
        lines.insert(lines.end(), more);
        return *this;
    }
    // Coordinates are passed as text, so tests can feed truncating decimals, huge values or
    // non-numbers. Every LINE gets handle 1F, layer 0 and z 0.0.
    Dxf& line(const std::string& x1, const std::string& y1, const std::string& x2, const std::string& y2) {
        return add({"  0", "LINE", "  5", "1F", "  8", "0", " 10", x1, " 20", y1, " 30", "0.0", " 11", x2,
                    " 21", y2, " 31", "0.0"});
    }
    // Start and end angles are in degrees (groups 50 and 51). The arc runs from start to end, as
    // in the 350 to 10 case that crosses 0.
    Dxf& arc(const std::string& cx, const std::string& cy, const std::string& r, const std::string& start,
             const std::string& end) {
        return add({"  0", "ARC", "  5", "20", "  8", "0", " 10", cx, " 20", cy, " 30", "0.0", " 40", r,
                    " 50", start, " 51", end});
    }
    // POLYLINE header up to its flag group; `layer` lets a test lengthen a line of the header.
    Dxf& polylineHeader(bool closed, const std::string& layer = "0") {
        // Fourteen lines: the entity name and twelve header lines after it. Tests that rebuild a
        // header by hand count on this exact length.
        add({"  0", "POLYLINE", "  5", "21", "  8", layer, " 66", "     1", " 10", "0.0", " 20", "0.0", " 30",
             "0.0"});
        // An open polyline has no group 70 at all, so its first VERTEX follows the header
        // directly.
        if (closed) add({" 70", "     1"});
        return *this;
    }
    // All vertices share handle 22; the readers under test are not expected to tell vertices apart
    // by handle.
    Dxf& vertex(const std::string& x, const std::string& y) {
        return add({"  0", "VERTEX", "  5", "22", "  8", "0", " 10", x, " 20", y, " 30", "0.0"});
    }
    Dxf& seqend() { return add({"  0", "SEQEND", "  5", "23", "  8", "0"}); }
    Dxf& polyline(bool closed, const std::vector<std::pair<std::string, std::string>>& vertices) {
        polylineHeader(closed);
        for (const auto& [x, y] : vertices)
            vertex(x, y);
        return seqend();
    }

    // lineBreak follows every line, including the last one, so passing "\r\n" yields a file with
    // Windows line breaks throughout.
    std::string text(const std::string& lineBreak = "\n") const {
        std::string out;
        for (const std::string& l :
             {std::string("  0"), std::string("SECTION"), std::string("  2"), std::string("ENTITIES")}) {
            out += l + lineBreak;
        }
        for (const std::string& l : lines)
            out += l + lineBreak;
        out += "  0" + lineBreak + "ENDSEC" + lineBreak + "  0" + lineBreak + "EOF" + lineBreak;
        return out;
    }
};

struct Expected {
    ElementKind kind;
    std::vector<Point> points;
};

std::vector<Point> pointsOf(const PatternElement& e) {
    // Only the first pointTotal() entries are copied, so slots an element does not use take no
    // part in comparisons.
    std::vector<Point> points(e.points.begin(), e.points.begin() + e.pointTotal());
    return points;
}

// Formats the points as "(x,y)(x,y)…" so that a single string comparison checks count, order and
// values, and a failure prints the whole list.
std::string describe(const std::vector<Point>& points) {
    std::string out;
    for (const Point& p : points)
        out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return out;
}

void expectElements(const std::vector<PatternElement>& actual, const std::vector<Expected>& expected,
                    const std::string& context) {
    // An ASSERT here returns from this helper only. It keeps the indexing below in range when the
    // counts differ.
    ASSERT_EQ(actual.size(), expected.size()) << context;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Only kind and points are compared. Ids, colours and pen fields are checked by the tests
        // that care about them.
        EXPECT_EQ(actual[i].kind, expected[i].kind) << context << " element " << i;
        EXPECT_EQ(describe(pointsOf(actual[i])), describe(expected[i].points)) << context << " element " << i;
    }
}

std::vector<PatternElement> elementsOf(const LoadResult& result) {
    std::vector<PatternElement> out;
    for (const Entry& entry : result.elements)
        out.push_back((*asElement(entry)));
    return out;
}

LoadResult read(const std::string& text) { return readDxf(text, ReadRequest{}); }

// The fixed R12 layout rule as it stood before drawings were read as group-code pairs: kept
// as the reference the pair reader must agree with on every file that rule reads in full.
LoadResult readFixedLayout(const std::string& text) {
    // Uses default colours for reading and chaining. The copy into a LoadResult lets both readers
    // go through the same elementsOf and expectElements helpers.
    DxfEntities entities = readFixedLayoutDxf(text, ElementColours{});
    chainElements(entities.elements, entities.elementCounter, ElementColours{});
    LoadResult result;
    for (const PatternElement& element : entities.elements) result.elements.emplace_back(element);
    result.elementCounter = entities.elementCounter;
    result.currentPoint = entities.currentPoint;
    return result;
}

// What the pair reader gives where the fixed layout rule gives `expected`: the drawing turned
// over, as DXF's y axis points up and the pattern's down.
std::vector<Expected> turnedOver(std::vector<Expected> expected) {
    for (Expected& e : expected) {
        // Only y is negated, for every point including an arc's through point; for example
        // (98,-17) becomes (98,17).
        for (Point& p : e.points) p.y = -p.y;
    }
    return expected;
}

// The colours given here are never compared by expectElements.
PatternElement line(Point a, Point b) { return PatternElement::line(a, b, 0x00BE00); }
PatternElement step(Point a, Point b) { return PatternElement::step(ElementKind::Step, a, b, 0xFF0000); }

} // namespace

TEST(TextLines, ReadsAtMost29CharactersAndTreatsCrLfAsLineFeed) {
    const std::string l28(28, 'a');
    const std::string l29(29, 'b');
    const std::string l30(30, 'c');
    struct Case {
        std::string input;
        std::vector<std::string> reads;
    };
    // Reads hold at most 29 characters. A 30-character line gives 29 characters and then the rest,
    // and a line of exactly 29 leaves its break to be read as an empty line.
    const Case cases[] = {
        {"ab\ncd\n", {"ab", "cd"}},
        {"ab\r\ncd\r\n", {"ab", "cd"}},
        {"ab\rcd\n", {"ab\rcd"}},       // a lone carriage return is an ordinary character
        {"ab\r\r\ncd", {"ab\r", "cd"}}, // only the one before the line feed is a break
        {"\n\r\n", {"", ""}},
        {l28 + "\r\nx", {l28, "x"}},
        {l29 + "\r\nx", {l29, "", "x"}}, // the break of a 29-character line is a read of its own
        {l30 + "\nx", {std::string(29, 'c'), "c", "x"}},
        {"end without break", {"end without break"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        TextLines lines(c.input);
        std::vector<std::string> reads;
        while (lines.next())
            reads.emplace_back(lines.line());
        // Every read is collected until next() first returns false; the following check makes sure
        // it stays false after the end.
        EXPECT_EQ(reads, c.reads) << testing::PrintToString(c.input);
        EXPECT_FALSE(lines.next());
    }
}

TEST(TextLines, ParsesNumbersLikeTheCLibraryInAnyLocale) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double value;
    };
    // Leading blanks and a leading sign are accepted and trailing text is ignored ("7abc" gives 7,
    // "1.2.3" gives 1.2). A comma never acts as a decimal point. Overflow gives ±infinity and
    // underflow gives 0. "9007199254740993" has no exact double and comes out as 9007199254740992.
    const Case cases[] = {
        {"12.9", 12.9},  {"  -12.9", -12.9},  {"+5", 5.0},    {"1e3", 1000.0}, {".5", 0.5},
        {"5.", 5.0},     {"7abc", 7.0},       {"1e", 1.0},    {"abc", 0.0},    {"", 0.0},
        {"--5", 0.0},    {"-+5", 0.0},        {"0x1A", 0.0},  {"1e999", inf},  {"-1e999", -inf},
        {"1e-999", 0.0}, {"0.0000e400", 0.0}, {"\t\v3", 3.0}, {"12,5", 12.0},
        {"2400.123456", 2400.123456}, {"123456789012345", 123456789012345.0}, {"1.5e2", 150.0},
        {"1.2.3", 1.2}, {"0.30000000000000004", 0.30000000000000004}, {"9007199254740993", 9007199254740992.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseLeadingDouble(c.text), c.value) << c.text;
    EXPECT_TRUE(std::isnan(parseLeadingDouble("nan")));
    // -0.0 must keep its sign bit. EXPECT_EQ alone could not check this, since -0.0 == 0.0.
    EXPECT_TRUE(std::signbit(parseLeadingDouble("-0.0")));
}

// Decimals of every length up to twenty digits, with the point anywhere, come out exactly
// as the standard conversion gives them: short ones take a quicker way there.
TEST(TextLines, ParsesDecimalsOfEveryLengthAsTheStandardConversion) {
    // A fixed seed makes every run test the same 20000 strings.
    std::uint64_t state = 20261216;
    const auto next = [&state](std::uint64_t range) {
        // A 64-bit linear congruential step. Only the upper bits (>> 33) are used, because the low
        // bits of such a generator repeat with short periods.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state >> 33) % range;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string text = next(4) == 0 ? "-" : "";
        const std::uint64_t digits = 1 + next(20);
        // For example, with three digits: point 0 gives ".123", point 3 gives "123." (added after
        // the loop) and point 4 gives "123".
        const std::uint64_t point = next(digits + 2); // past the digits: no point
        for (std::uint64_t d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + next(10));
        }
        if (point == digits) text += '.';
        double expected = 0.0;
        // At least one digit is always written, so the view passed to from_chars is never empty.
        // from_chars ignores the locale, which makes it the reference here.
        const std::string_view number = text.front() == '-' ? std::string_view(text).substr(1) : std::string_view(text);
        std::from_chars(number.data(), number.data() + number.size(), expected);
        if (text.front() == '-') expected = -expected;
        // ASSERT stops at the first mismatch, so one bad string is reported rather than thousands.
        ASSERT_EQ(parseLeadingDouble(text), expected) << text;
    }
}

TEST(DxfReader, WorkedExamplesChainIntoOnePath) {
    struct Case {
        const char* name;
        Dxf dxf;
        std::vector<Expected> expected;
    };
    // Arcs are stored as start, through point at the middle angle, and end, truncated toward zero.
    // For centre (10,20), radius 100, 0 to 90 degrees, the through point at 45 degrees is
    // (80.7,90.7), which gives (80,90). From 350 to 10 degrees the start is (98.48,-17.36), which
    // gives (98,-17).
    const Case cases[] = {
        {"second line reversed, no step",
         Dxf().line("0", "0", "100", "0").line("100", "50", "100", "0"),
         {{ElementKind::Line, {{0, 0}, {100, 0}}}, {ElementKind::Line, {{100, 0}, {100, 50}}}}},
        {"gap bridged by a step",
         Dxf().line("0", "0", "10", "0").line("50", "0", "60", "0"),
         {{ElementKind::Line, {{0, 0}, {10, 0}}},
          {ElementKind::Step, {{10, 0}, {50, 0}}},
          {ElementKind::Line, {{50, 0}, {60, 0}}}}},
        {"arc across 0 degrees",
         Dxf().arc("0", "0", "100", "350", "10"),
         {{ElementKind::Arc, {{98, -17}, {100, 0}, {98, 17}}}}},
        {"arc of a quarter circle",
         Dxf().arc("10", "20", "100", "0", "90"),
         {{ElementKind::Arc, {{110, 20}, {80, 90}, {10, 120}}}}},
        {"values truncate toward zero",
         Dxf().line("12.9", "-12.9", "0.99", "-0.99"),
         {{ElementKind::Line, {{12, -12}, {0, 0}}}}},
        {"huge and non-numeric values saturate or read as 0",
         Dxf().line("1e300", "-1e300", "inf", "abc"),
         {{ElementKind::Line, {{2147483647, -2147483647 - 1}, {2147483647, 0}}}}},
        {"closed polyline returns to its first vertex",
         Dxf().polyline(true, {{"0", "0"}, {"100", "0"}, {"100", "100"}, {"0", "100"}}),
         {{ElementKind::Line, {{0, 0}, {100, 0}}},
          {ElementKind::Line, {{100, 0}, {100, 100}}},
          {ElementKind::Line, {{100, 100}, {0, 100}}},
          {ElementKind::Line, {{0, 100}, {0, 0}}}}},
        {"open polyline",
         Dxf().polyline(false, {{"0", "0"}, {"30", "0"}, {"30", "40"}}),
         {{ElementKind::Line, {{0, 0}, {30, 0}}}, {ElementKind::Line, {{30, 0}, {30, 40}}}}},
    };
    // The pair reader gives what the fixed layout rule gives, turned over; values the pattern
    // cannot hold it refuses instead of saturating them.
    for (const Case& c : cases) {
        // The fixed layout rule must give the expected list exactly as written. It saturates 1e300
        // and inf to 2147483647, -1e300 to -2147483648, and reads "abc" as 0.
        expectElements(elementsOf(readFixedLayout(c.dxf.text())), c.expected, std::string("fixed layout: ") + c.name);
        const LoadResult result = read(c.dxf.text());
        // rfind at position 0 is a prefix test: only the case whose name starts with "huge" must
        // be refused.
        if (std::string(c.name).rfind("huge", 0) == 0) {
            ASSERT_FALSE(result.ok()) << c.name;
            EXPECT_EQ(result.error->code, FormatErrorCode::OutOfRange) << c.name;
            continue;
        }
        ASSERT_TRUE(result.ok()) << c.name;
        expectElements(elementsOf(result), turnedOver(c.expected), c.name);
    }
}

TEST(DxfReader, ElementsTakeTheirColoursPensAndIdsStepsComeLast) {
    ReadRequest request;
    request.colours = {0x000011, 0x000022, 0x000033};
    request.settings.machineType = MachineType::SingleHead;
    // Read order: line 1, arc 2, line 3. The arc ends at (0,100), far from both lines.
    const std::string text =
        Dxf().line("0", "0", "10", "0").arc("0", "0", "100", "0", "90").line("50", "0", "60", "0").text();
    const LoadResult result = readDxf(text, request);
    ASSERT_TRUE(result.ok());
    // The machine type given in the request comes back unchanged in the result's settings.
    EXPECT_EQ(result.settings.machineType, MachineType::SingleHead);
    const std::vector<PatternElement> elements = elementsOf(result);
    // From (10,0): the arc's start (100,0) is 90 away, line 3's start 40: line 3 comes next;
    // from (60,0) the arc's start is 40 away.
    expectElements(elements,
                   {{ElementKind::Line, {{0, 0}, {10, 0}}},
                    {ElementKind::Step, {{10, 0}, {50, 0}}},
                    {ElementKind::Line, {{50, 0}, {60, 0}}},
                    {ElementKind::Step, {{60, 0}, {100, 0}}},
                    {ElementKind::Arc, {{100, 0}, {70, -70}, {0, -100}}}},
                   "mixed");
    struct Fields {
        std::int32_t id;
        Colour colour;
        std::int32_t penStyle;
    };
    const Fields fields[] = {{1, 0x11, 0}, {4, 0x33, 1}, {3, 0x11, 0}, {5, 0x33, 1}, {2, 0x22, 0}};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        EXPECT_EQ(elements[i].id, fields[i].id) << i;
        EXPECT_EQ(elements[i].colour, fields[i].colour) << i;
        EXPECT_EQ(elements[i].penStyle, fields[i].penStyle) << i;
        EXPECT_EQ(elements[i].penWidth, 1) << i;
        EXPECT_EQ(elements[i].state, ElementState::Normal) << i;
    }
    EXPECT_EQ(result.elementCounter, 5);
    // The current point stays where reading left it, at the end of line 3.
    ASSERT_TRUE(result.currentPoint.has_value());
    EXPECT_EQ(*result.currentPoint, (Point{60, 0}));
}

TEST(DxfReader, CurrentPointIsTheReadEndEvenWhenChainingReversesTheElement) {
    // The second line is read from (100,50) to (100,0) and chaining reverses it, yet the current
    // point stays at its read end (100,0).
    const LoadResult result = read(Dxf().line("0", "0", "100", "0").line("100", "50", "100", "0").text());
    ASSERT_TRUE(result.currentPoint.has_value());
    EXPECT_EQ(*result.currentPoint, (Point{100, 0}));
    // Empty text yields no current point at all, rather than the origin.
    EXPECT_FALSE(read("").currentPoint.has_value());
}

TEST(DxfReader, WindowsLineBreaksReadExactlyLikeLineFeeds) {
    Dxf dxf;
    dxf.line("0", "0", "10.5", "0")
        .arc("0", "0", "100", "350", "10")
        .polyline(true, {{"5", "5"}, {"25", "5"}, {"25", "25"}})
        .line("300", "300", "-7.9", "12");
    const std::vector<PatternElement> lf = elementsOf(read(dxf.text("\n")));
    const std::vector<PatternElement> crlf = elementsOf(read(dxf.text("\r\n")));
    // The line, the arc, the closed three-vertex polyline's three lines and the last line make
    // six; chaining adds three steps.
    ASSERT_EQ(lf.size(), 9U); // six read, three steps
    ASSERT_EQ(crlf.size(), lf.size());
    for (std::size_t i = 0; i < lf.size(); ++i) {
        EXPECT_EQ(crlf[i].kind, lf[i].kind) << i;
        EXPECT_EQ(crlf[i].id, lf[i].id) << i;
        EXPECT_EQ(describe(pointsOf(crlf[i])), describe(pointsOf(lf[i]))) << i;
    }
}

TEST(DxfFixedLayout, GroupCodesMustBePaddedAndFoundWithinThirtyLines) {
    struct Case {
        const char* name;
        Dxf dxf;
        std::size_t count;
    };
    const auto withCode = [](const std::string& code) {
        // Only the code line for x1 varies; every other group is written in the padded form.
        return Dxf().add({"  0", "LINE", "  8", "0", code, "1", " 20", "2", " 11", "3", " 21", "4"});
    };
    // After LINE the next line is read; the search for " 10" then examines that line and
    // the following ones, 30 in all.
    const auto withFiller = [](int fillers) {
        Dxf dxf;
        dxf.add({"  0", "LINE"});
        for (int i = 0; i < fillers; ++i)
            dxf.add({"999"});
        // With 29 fillers, " 10" is the 30th line examined and is still found; with 30 it falls
        // outside the window.
        return dxf.add({" 10", "1", " 20", "2", " 11", "3", " 21", "4"});
    };
    const Case cases[] = {
        {"padded", withCode(" 10"), 1},
        {"unpadded", withCode("10"), 0},
        {"zero-padded", withCode("010"), 0},
        {"trailing blanks after the code", withCode(" 10  "), 1},
        {"code on the 30th line searched", withFiller(29), 1},
        {"code on the 31st line searched", withFiller(30), 0},
    };
    for (const Case& c : cases) {
        // A code line must match " 10" with only trailing blanks allowed after it: "10" and "010"
        // are not found, and then the LINE gives nothing.
        EXPECT_EQ(elementsOf(readFixedLayout(c.dxf.text())).size(), c.count) << c.name;
    }
}

TEST(DxfFixedLayout, PolylineLayoutIsCountedInReadsOf29Characters) {
    // A layer name of 29 characters or more takes two reads, which shifts the fixed layout
    // so that the flag group is not where it must be.
    struct Case {
        std::size_t layerLength;
        std::size_t count;
    };
    // 28 characters fit one read and the closed triangle gives 3 lines. At 29 and 40 the layer
    // takes two reads and the polyline gives nothing.
    for (const Case c : {Case{28, 3}, Case{29, 0}, Case{40, 0}}) {
        Dxf dxf;
        dxf.polylineHeader(true, std::string(c.layerLength, 'L'))
            .vertex("0", "0")
            .vertex("9", "0")
            .vertex("9", "9");
        dxf.seqend();
        EXPECT_EQ(elementsOf(readFixedLayout(dxf.text())).size(), c.count) << c.layerLength;
    }
}

TEST(DxfFixedLayout, PolylineLayoutViolationsDropOnlyThePolyline) {
    // Three vertices (0,0), (10,0), (10,10), then a LINE far away that the scan still reads:
    // a polyline read whole gives its lines, a step and the far line.
    struct Case {
        const char* name;
        // A closed polyline gives three lines, a step and the far line, 5 in all; an open one
        // gives two lines, a step and the far line, 4. In the other cases only the far line
        // survives, 1.
        std::vector<std::string> flagAndFirstName; // what follows the 12 header lines
        std::size_t count;
    };
    const Case cases[] = {
        {"open", {"  0", "VERTEX"}, 4},
        {"closed", {" 70", "     1", "  0", "VERTEX"}, 5},
        {"flag other than closed", {" 70", "     0", "  0", "VERTEX"}, 1},
        {"neither flag nor entity", {" 66", "     1", "  0", "VERTEX"}, 1},
        {"first entity not a vertex", {"  0", "SEQEND"}, 1},
    };
    for (const Case& c : cases) {
        Dxf dxf;
        dxf.add({"  0", "POLYLINE", "  5", "21", "  8", "0", " 66", "     1", " 10", "0.0", " 20", "0.0",
                 " 30", "0.0"});
        for (const std::string& l : c.flagAndFirstName)
            dxf.add({l});
        // The first vertex's "  0"/"VERTEX" pair comes from flagAndFirstName, so only its body is
        // added here.
        dxf.add({"  5", "22", "  8", "0", " 10", "0", " 20", "0", " 30", "0.0"}); // the first vertex's body
        dxf.vertex("10", "0").vertex("10", "10").seqend();
        dxf.line("500", "500", "600", "500");
        EXPECT_EQ(elementsOf(readFixedLayout(dxf.text())).size(), c.count) << c.name;
    }
}

TEST(DxfFixedLayout, PolylineWithoutSeqendEndsWithTheData) {
    for (const bool closed : {false, true}) {
        Dxf dxf;
        dxf.polylineHeader(closed).vertex("0", "0").vertex("10", "0").vertex("10", "10");
        // Built with no SECTION header and no trailer, so the data ends inside the cut-off vertex
        // and the polyline has no SEQEND.
        std::string text;
        for (const std::string& l : dxf.lines)
            text += l + "\n";
        text += "  0\nVERTEX\n  5\n25\n  8\n0\n 10\n99"; // a vertex cut off before its y
        const std::vector<PatternElement> elements = elementsOf(readFixedLayout(text));
        std::vector<Expected> expected = {{ElementKind::Line, {{0, 0}, {10, 0}}},
                                          {ElementKind::Line, {{10, 0}, {10, 10}}}};
        // The half-read vertex at x 99 is dropped. A closed polyline still returns from (10,10) to
        // its first vertex (0,0).
        if (closed) expected.push_back({ElementKind::Line, {{10, 10}, {0, 0}}});
        expectElements(elements, expected, closed ? "closed" : "open");
    }
    // A vertex list that never ends: every line is "VERTEX".
    std::string endless = "POLYLINE\n";
    for (int i = 0; i < 12; ++i)
        endless += "0\n";
    endless += "  0\n";
    for (int i = 0; i < 5000; ++i)
        endless += "VERTEX\n";
    EXPECT_TRUE(readFixedLayout(endless).ok());
}

TEST(DxfReader, EveryTruncationOfASmallFileReadsWithoutFault) {
    Dxf dxf;
    dxf.line("0", "0", "10", "0")
        .arc("0", "0", "100", "350", "10")
        .polyline(true, {{"5", "5"}, {"25", "5"}, {"25", "25"}})
        .line("1", "1", "2", "2");
    const std::string full = dxf.text("\r\n");
    const std::size_t fullCount = elementsOf(read(full)).size();
    // Every prefix, from empty to the whole file, including cuts inside a "\r\n" pair and inside
    // numbers.
    for (std::size_t length = 0; length <= full.size(); ++length) {
        // A copy of exactly `length` bytes, so the sanitizer sees any read past the end.
        const std::vector<char> bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        const LoadResult result = readDxf(std::string_view(bytes.data(), bytes.size()), ReadRequest{});
        // Cut before its first whole entity, the drawing holds nothing, and says so.
        ASSERT_TRUE(result.ok() || result.error->code == FormatErrorCode::NothingImported) << length;
        // A cut file may lose elements but must never give more than the whole file does.
        EXPECT_LE(result.elements.size(), fullCount) << length;
    }
}

TEST(ChainElements, TiesReversalsStepsAndFarElements) {
    struct Case {
        const char* name;
        std::vector<PatternElement> input;
        std::vector<Expected> expected;
    };
    // From (0,0) the second line's start (200,0) is 200 away and its end (100,0) only 100 away, so
    // it is reversed and joined by a step from (0,0) to (100,0).
    const Case cases[] = {
        {"first element keeps its place and direction",
         {line({100, 0}, {0, 0}), line({200, 0}, {100, 0})},
         {{ElementKind::Line, {{100, 0}, {0, 0}}},
          {ElementKind::Step, {{0, 0}, {100, 0}}},
          {ElementKind::Line, {{100, 0}, {200, 0}}}}},
        {"a later candidate wins a tie",
         {line({-10, 0}, {0, 0}), line({10, 0}, {50, 0}), line({0, 10}, {0, 50})},
         {{ElementKind::Line, {{-10, 0}, {0, 0}}},
          {ElementKind::Step, {{0, 0}, {0, 10}}},
          {ElementKind::Line, {{0, 10}, {0, 50}}},
          {ElementKind::Step, {{0, 50}, {10, 0}}},
          {ElementKind::Line, {{10, 0}, {50, 0}}}}},
        // The diagonal line is reversed while measured from (0,0) (both ends equally near),
        // loses to the line starting at (5,0), and is measured again reversed from (30,0),
        // where its ends tie once more: it turns back.
        {"a reversed candidate stays reversed after losing",
         {line({-10, 0}, {0, 0}), line({20, 10}, {20, -10}), line({5, 0}, {30, 0})},
         {{ElementKind::Line, {{-10, 0}, {0, 0}}},
          {ElementKind::Step, {{0, 0}, {5, 0}}},
          {ElementKind::Line, {{5, 0}, {30, 0}}},
          {ElementKind::Step, {{30, 0}, {20, 10}}},
          {ElementKind::Line, {{20, 10}, {20, -10}}}}},
        {"arc reversal keeps the through point",
         {line({0, 0}, {10, 0}),
          PatternElement::curve(ElementKind::Arc, {50, 0}, {30, 20}, {10, 0}, 0x8000FF)},
         {{ElementKind::Line, {{0, 0}, {10, 0}}}, {ElementKind::Arc, {{10, 0}, {30, 20}, {50, 0}}}}},
        {"existing steps are passed over and drift to the end",
         {line({0, 0}, {10, 0}), step({10, 0}, {20, 0}), line({30, 0}, {40, 0})},
         {{ElementKind::Line, {{0, 0}, {10, 0}}},
          {ElementKind::Step, {{10, 0}, {30, 0}}},
          {ElementKind::Line, {{30, 0}, {40, 0}}},
          {ElementKind::Step, {{10, 0}, {20, 0}}}}},
        {"an element out of reach is still joined by a step",
         {line({0, 0}, {10, 0}), line({3000000, 0}, {2000000, 0})},
         {{ElementKind::Line, {{0, 0}, {10, 0}}},
          {ElementKind::Step, {{10, 0}, {3000000, 0}}},
          {ElementKind::Line, {{3000000, 0}, {2000000, 0}}}}},
        {"a single element stays as it is", {line({5, 5}, {0, 0})}, {{ElementKind::Line, {{5, 5}, {0, 0}}}}},
    };
    for (const Case& c : cases) {
        std::vector<PatternElement> elements = c.input;
        // Ids 1..n and a counter of n, as a reader would leave them, so that new steps must start
        // at n+1.
        std::int32_t counter = static_cast<std::int32_t>(elements.size());
        for (std::size_t i = 0; i < elements.size(); ++i)
            elements[i].id = static_cast<std::int32_t>(i + 1);
        chainElements(elements, counter, ElementColours{});
        expectElements(elements, c.expected, c.name);
        // Inserted steps take the next ids in the order they were inserted.
        std::int32_t nextId = static_cast<std::int32_t>(c.input.size());
        for (const PatternElement& e : elements) {
            // Ids at or below the input size belong to input elements, including the step already
            // present in one case.
            if (e.id > static_cast<std::int32_t>(c.input.size())) {
                EXPECT_EQ(e.id, ++nextId) << c.name;
            }
        }
        EXPECT_EQ(counter, nextId) << c.name;
    }
    std::vector<PatternElement> none;
    std::int32_t counter = 0;
    // An empty list has nothing to chain: it stays empty and the counter stays unchanged.
    chainElements(none, counter, ElementColours{});
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(counter, 0);
}

TEST(ChainElements, PointOnCircle) {
    // Angles are in degrees with y = cy + r·sin: at 90 degrees the point is (10, -5 + 2) =
    // (10,-3).
    const PointD p = pointOnCircle(10.0, -5.0, 2.0, 90.0);
    EXPECT_NEAR(p.x, 10.0, 1e-12);
    EXPECT_NEAR(p.y, -3.0, 1e-12);
    const PointD q = pointOnCircle(0.0, 0.0, 100.0, 180.0);
    EXPECT_NEAR(q.x, -100.0, 1e-12);
}

namespace {

// The chaining rule applied literally to a linked list, with true Euclidean distances.
std::vector<PatternElement> chainByList(const std::vector<PatternElement>& input, std::int32_t& counter) {
    // A list lets splice and insert move elements without invalidating the iterators held by the
    // loop.
    std::list<PatternElement> list(input.begin(), input.end());
    const auto candidate = [](const PatternElement& e) {
        return e.kind == ElementKind::Line || e.kind == ElementKind::Arc;
    };
    const auto distance = [](Point a, Point b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); };
    // The loop ends when current is the last element, since nothing follows it to chain.
    for (auto current = list.begin(); std::next(current) != list.end(); ++current) {
        // A step already present is never measured from. The element after it is instead measured
        // from its own end on a later pass.
        if (isStep(current->kind)) continue;
        const Point end = current->end();
        // Only candidates within 1000000 of the current end can win by distance.
        double best = 1000000.0;
        auto winner = list.end();
        for (auto it = std::next(current); it != list.end(); ++it) {
            if (!candidate(*it)) continue;
            // With <=, a later candidate at equal distance replaces an earlier one, which is what
            // the tie cases expect.
            if (const double d = distance(it->start(), end); d <= best) {
                best = d;
                winner = it;
            }
            // The end is tested after the start, so when both ends are equally near the candidate
            // is reversed.
            if (const double d = distance(it->end(), end); d <= best) {
                best = d;
                winner = it;
                // The reversal is made in the list at once and is kept even if a later candidate
                // wins, so the element is measured reversed from later ends.
                it->reverse();
            }
        }
        if (winner == list.end()) {
            // Nothing was near enough: the first remaining line or arc is taken in its present
            // direction. If none remains, chaining stops.
            winner = std::find_if(std::next(current), list.end(), candidate);
            if (winner == list.end()) break;
        }
        // Moves the winner directly after current. Elements passed over, including existing steps,
        // shift back by one, which is how they drift to the end.
        list.splice(std::next(current), list, winner);
        if (winner->start() != end) {
            PatternElement s =
                PatternElement::step(ElementKind::Step, end, winner->start(), ElementColours{}.step);
            s.id = ++counter;
            // current becomes the new step, so the loop's increment lands on the winner and the
            // next measurement starts from its end.
            current = list.insert(std::next(current), s);
        }
    }
    return {list.begin(), list.end()};
}

} // namespace

TEST(ChainElements, MatchesTheRuleAppliedToALinkedListOnLargeDrawings) {
    // Coordinates on a coarse grid give many equal distances; a few far elements and
    // existing steps are mixed in. Hundreds of elements exercise the bookkeeping of the
    // elements already placed.
    std::uint32_t seed = 7;
    // A 32-bit linear congruential step; bits above the lowest eight are used for the value.
    const auto next = [&seed](int range) {
        seed = seed * 1103515245U + 12345U;
        return static_cast<std::int32_t>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int round = 0; round < 20; ++round) {
        std::vector<PatternElement> input;
        const int count = 50 + next(400);
        for (int i = 0; i < count; ++i) {
            // Coordinates 0 to 70 in steps of 10, so many distances are equal and the tie rules
            // are exercised often.
            const Point a{next(8) * 10, next(8) * 10};
            const Point b{next(8) * 10, next(8) * 10};
            // About 1 in 20 elements is an existing step, 1 in 20 a line shifted 5000000 in x
            // (beyond the distance limit), 6 in 20 arcs and the rest lines.
            const int shape = next(20);
            if (shape == 0) {
                input.push_back(step(a, b));
            } else if (shape == 1) {
                input.push_back(line({a.x + 5000000, a.y}, {b.x + 5000000, b.y}));
            } else if (shape < 8) {
                input.push_back(
                    PatternElement::curve(ElementKind::Arc, a, {next(80), next(80)}, b, 0x8000FF));
            } else {
                input.push_back(line(a, b));
            }
            input.back().id = i + 1;
        }
        std::int32_t expectedCounter = count;
        const std::vector<PatternElement> expected = chainByList(input, expectedCounter);
        std::int32_t counter = count;
        std::vector<PatternElement> actual = input;
        chainElements(actual, counter, ElementColours{});
        ASSERT_EQ(actual.size(), expected.size()) << round;
        EXPECT_EQ(counter, expectedCounter) << round;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Ids tell which element sits at each place; points then check its direction. ASSERT
            // stops at the first divergence, since all later places would differ too.
            ASSERT_EQ(actual[i].id, expected[i].id) << round << " at " << i;
            ASSERT_EQ(describe(pointsOf(actual[i])), describe(pointsOf(expected[i]))) << round << " at " << i;
        }
    }
}
