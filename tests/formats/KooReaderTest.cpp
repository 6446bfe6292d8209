/*
 * Checks readKoo, which turns a text file of point lines into lines and arcs. A file is accepted
 * only when its second line has '0' at three set positions. After that, point lines gather into
 * groups closed by separator lines, and each group draws from where the group before ended,
 * starting at the origin, with x negated. koo() builds such files with either line break. The
 * describe helpers print read and expected elements in one form, so a mismatch shows as two
 * readable lists of strings.
 */
#include "formats/KooReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korva;

namespace {

// A koo file: a first line nobody reads, a second line with '0' at positions 1, 4 and 7,
// then point lines "x  y  z  code" (fields two spaces apart) and separators (a line
// starting with a space) between the groups.
std::string koo(const std::vector<std::string>& body, const std::string& lineBreak = "\n",
                const std::string& marks = " 0  0  0") {
    std::string out = "KOO" + lineBreak + marks + lineBreak;
    for (const std::string& line : body)
        out += line + lineBreak;
    return out;
}

// The points are given as the reader returns them, with the file's x already negated.
struct Expected {
    ElementKind kind;
    std::vector<Point> points;
};

// Prints only the first pointTotal() points: two for a line and three for an arc, the same number
// the Expected entries list.
std::string describe(const PatternElement& e) {
    std::string out = std::string(kindName(e.kind));
    for (int i = 0; i < e.pointTotal(); ++i) {
        out += "(" + std::to_string(e.points[i].x) + "," + std::to_string(e.points[i].y) + ")";
    }
    return out;
}

std::string describe(const Expected& e) {
    std::string out = std::string(kindName(e.kind));
    for (const Point& p : e.points)
        out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return out;
}

std::vector<std::string> describeAll(const LoadResult& result) {
    std::vector<std::string> out;
    for (const Entry& entry : result.elements)
        out.push_back(describe((*asElement(entry))));
    return out;
}

std::vector<std::string> describeAll(const std::vector<Expected>& expected) {
    std::vector<std::string> out;
    for (const Expected& e : expected)
        out.push_back(describe(e));
    return out;
}

} // namespace

// Positions count from zero: " 0  0  0" has its zeros at 1, 4 and 7. Other characters around them,
// text after position 7, and CRLF line ends do not matter.
TEST(KooReader, SecondLineMustCarryZeroAtPositionsOneFourAndSeven) {
    struct Case {
        std::string text;
        bool accepted;
    };
    const std::vector<std::string> group = {"10  20  0  0", " "};
    const Case cases[] = {
        {koo(group, "\n", " 0  0  0"), true},
        {koo(group, "\n", "00000000"), true},
        {koo(group, "\n", "x0xx0xx0 and more"), true},
        {koo(group, "\r\n", " 0  0  0"), true},
        {koo(group, "\n", " 1  0  0"), false},
        {koo(group, "\n", " 0  1  0"), false},
        {koo(group, "\n", " 0  0  1"), false},
        {koo(group, "\n", " 0  0  "), false}, // too short to have position 7
        {"KOO\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        ReadRequest request;
        // A machine type other than the default lets the check below see the request's settings
        // handed back unchanged, whether the file is accepted or refused.
        request.settings.machineType = MachineType::RotatingHead;
        const LoadResult result = readKoo(c.text, request);
        EXPECT_EQ(result.ok(), c.accepted) << testing::PrintToString(c.text);
        EXPECT_EQ(result.settings.machineType, MachineType::RotatingHead);
        if (c.accepted) {
            EXPECT_EQ(result.elements.size(), 1U);
        } else {
            ASSERT_TRUE(result.error.has_value());
            EXPECT_EQ(result.error->code, FormatErrorCode::KooOpenFailed);
            EXPECT_TRUE(result.elements.empty());
        }
    }
}

TEST(KooReader, GroupsBecomeLinesAndArcsFromTheEndOfTheGroupBefore) {
    struct Case {
        const char* name;
        std::vector<std::string> body;
        std::vector<Expected> expected;
    };
    // Tracing the long-line case: the first 29 characters become one point and the tail "20  0  0"
    // becomes a second, so the group has two points and code 0. That draws nothing but moves the
    // current point to (-20, 0), and the next group's line runs from there to (-1, 1).
    const Case cases[] = {
        {"one point: line from the origin",
         {"10  20  0  84", " "},
         {{ElementKind::Line, {{0, 0}, {-10, 20}}}}},
        {"two points, code 84: arc",
         {"10  20  0  0", "30  0  0  84", " "},
         {{ElementKind::Arc, {{0, 0}, {-10, 20}, {-30, 0}}}}},
        {"two points, code 86: line to the first, next group from the second",
         {"10  20  0  0", "30  40  0  86", " ", "1  1  0  0", " "},
         {{ElementKind::Line, {{0, 0}, {-10, 20}}}, {ElementKind::Line, {{-30, 40}, {-1, 1}}}}},
        {"two points, other code: nothing, next group from the second",
         {"10  20  0  0", "30  40  0  85", " ", "1  1  0  0", " "},
         {{ElementKind::Line, {{-30, 40}, {-1, 1}}}}},
        {"three points: arc to the second, next group from the third, fourth line dropped",
         {"10  20  0  0", "30  0  0  0", "50  50  0  84", "99  99  0  0", "1  1  0  0", " "},
         {{ElementKind::Arc, {{0, 0}, {-10, 20}, {-30, 0}}}, {ElementKind::Line, {{-50, 50}, {-1, 1}}}}},
        {"groups chain",
         {"10  0  0  0", " ", "20  0  0  0", " "},
         {{ElementKind::Line, {{0, 0}, {-10, 0}}}, {ElementKind::Line, {{-10, 0}, {-20, 0}}}}},
        {"a separator before a group is skipped",
         {" ", "10  20  0  0", " "},
         {{ElementKind::Line, {{0, 0}, {-10, 20}}}}},
        {"values truncate toward zero, x changes sign",
         {"-12.9  -3.5  7  0", " "},
         {{ElementKind::Line, {{0, 0}, {12, -3}}}}},
        // Fields start two characters after a space: with single spaces the second field
        // starts inside "20" and the third is empty.
        {"single spaces", {"10 20 0 84", " "}, {{ElementKind::Line, {{0, 0}, {-10, 0}}}}},
        // A line longer than 29 characters is two reads: the tail becomes a point of its own.
        {"long line",
         {"10.000000000000000000000000  20  0  0", " ", "1  1  0  0", " "},
         {{ElementKind::Line, {{-20, 0}, {-1, 1}}}}},
        {"a group the data ends in adds nothing",
         {"10  20  0  0", " ", "30  40  0  0", "5  5  0  84"},
         {{ElementKind::Line, {{0, 0}, {-10, 20}}}}},
        {"no groups", {}, {}},
    };
    for (const Case& c : cases) {
        // Each case runs with LF and with CRLF breaks and must give the same elements both times.
        for (const char* lineBreak : {"\n", "\r\n"}) {
            const LoadResult result = readKoo(koo(c.body, lineBreak), ReadRequest{});
            ASSERT_TRUE(result.ok()) << c.name;
            EXPECT_EQ(describeAll(result), describeAll(c.expected))
                << c.name << (lineBreak[0] == '\r' ? " CRLF" : "");
        }
    }
    // What a group adds nothing for is counted.
    const LoadResult odd = readKoo(koo({"10  20  0  0", "30  40  0  85", " "}, "\n"), ReadRequest{});
    EXPECT_EQ(skippedSummary(odd.skipped), "group of two points with code 85: 1");
}

// Colours come from request.colours by kind: the arc takes the second entry and the line the
// first. Ids run from 1 in reading order, and elementCounter ends at the last one. The current
// point is where the last group ended: file point (5, 5) with x negated.
TEST(KooReader, ElementsTakeColoursIdsAndMoveTheCurrentPoint) {
    ReadRequest request;
    request.colours = {0x000011, 0x000022, 0x000033};
    const LoadResult result = readKoo(koo({"10  20  0  0", "30  0  0  84", " ", "5  5  0  0", " "}), request);
    ASSERT_EQ(result.elements.size(), 2U);
    const PatternElement& arc = (*asElement(result.elements.front()));
    const PatternElement& line = (*asElement(result.elements.back()));
    EXPECT_EQ(arc.id, 1);
    EXPECT_EQ(arc.colour, 0x22U);
    EXPECT_EQ(line.id, 2);
    EXPECT_EQ(line.colour, 0x11U);
    for (const PatternElement* e : {&arc, &line}) {
        EXPECT_EQ(e->penWidth, 1);
        EXPECT_EQ(e->penStyle, 0);
        EXPECT_EQ(e->state, ElementState::Normal);
    }
    EXPECT_EQ(result.elementCounter, 2);
    ASSERT_TRUE(result.currentPoint.has_value());
    EXPECT_EQ(*result.currentPoint, (Point{-5, 5}));
}

// Every prefix of the file is read, from empty to whole. Each is copied into a vector, so nothing
// follows the last byte, not even the terminating zero a std::string keeps. The full file adds
// values like 1e300 that no int holds, and a group of more than three points.
TEST(KooReader, EveryTruncationOfASmallFileReadsWithoutFault) {
    const std::string full = koo({" ", "10  20  0  0", "30  0  0  84", " ", "1e300  -1e300  0  86",
                                  "5  5  0  0", " ", "1  2  3  4", "5  6  7  8", "9  10  11  12", " "},
                                 "\r\n");
    for (std::size_t length = 0; length <= full.size(); ++length) {
        const std::vector<char> bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
        const LoadResult result = readKoo(std::string_view(bytes.data(), bytes.size()), ReadRequest{});
        EXPECT_LE(result.elements.size(), 4U) << length;
    }
}
