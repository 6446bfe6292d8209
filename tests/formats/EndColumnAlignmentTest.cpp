// The end of a multi-needle path brought onto its start column before a machine file is
// written: which formats, which machines, from how far, and what it does to lines and curves.
#include "formats/EndColumnAlignment.h"

#include <gtest/gtest.h>

using namespace korva;

namespace {

// The colour alignEndColumnFor gives to any line it appends; the curve test checks that the new
// element carries it.
constexpr Colour LineColour = 0x00BE00;

// Shorthands for the three element kinds these tests build. Each passes 0 as the final argument of
// its factory, and the arc keeps start, middle and end as its three points.
PatternElement line(Point a, Point b) { return PatternElement::line(a, b, 0); }
PatternElement step(Point a, Point b) { return PatternElement::step(ElementKind::Step, a, b, 0); }
PatternElement arc(Point a, Point through, Point b) { return PatternElement::curve(ElementKind::SCurve, a, through, b, 0); }

// Builds a document for the given machine type, keeping its current grid, with the elements
// appended in order.
CMyDoc document(int machineType, std::initializer_list<PatternElement> elements) {
    CMyDoc doc;
    doc.installSetting(machineType, doc.settings().grid, false);
    for (const PatternElement& e : elements) doc.append(e);
    // Cleared last, so that a test can tell whether alignment itself marked the document as
    // changed.
    doc.SetModifiedFlag(false);
    return doc;
}

// Copies only the entries liveDrawable accepts, so undone elements never reach the comparisons.
std::vector<PatternElement> live(const CMyDoc& doc) {
    std::vector<PatternElement> out;
    for (const Entry& entry : doc.elements())
        if (const PatternElement* e = liveDrawable(entry)) out.push_back(*e);
    return out;
}

} // namespace

TEST(EndColumnAlignment, OnlyMachineFilesOfMultiNeedlePatternsFromFiveUnitsAside) {
    const struct {
        const char* format;
        int machine;
        std::int32_t endX;
        bool aligned;
    } cases[] = {
        {"qui", MachineType::MultiNeedle, 3, false},   {"qui", MachineType::MultiNeedle, -4, false},
        {"qui", MachineType::MultiNeedle, 5, true},    {"qui", MachineType::MultiNeedle, -5, true},
        {"pmd", MachineType::MultiNeedle, 8, true},    {"nc", MachineType::MultiNeedle, 8, true},
        {"svg", MachineType::MultiNeedle, 800, false}, {"dxf", MachineType::MultiNeedle, 800, false},
        {"qui", MachineType::SingleHead, 8, false},    {"qui", MachineType::RotatingHead, 8, false},
    };
    // Each pattern starts at x = 0 and ends at (endX, 200). Offsets of 3 and -4 stay, while 5 and
    // -5 are pulled onto the column, so the threshold is five units either way. Only .qui, .pmd
    // and .nc on a multi-needle machine align; .svg and .dxf stay even 800 units off, as do the
    // other machines.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.machine) + " " + std::to_string(c.endX));
        CMyDoc doc = document(c.machine, {line({0, 0}, {0, 100}), step({0, 100}, {c.endX, 200})});
        const auto alignment = alignEndColumnFor(*formatForExtension(c.format), doc, LineColour);
        ASSERT_EQ(alignment.has_value(), c.aligned);
        // When aligned, the end lands at (0, 200): the same row on the start column. Otherwise it
        // is left untouched.
        EXPECT_EQ(live(doc).back().end(), (Point{c.aligned ? 0 : c.endX, 200}));
        EXPECT_EQ(doc.IsModified(), c.aligned);
        if (c.aligned) {
            // A step's own end point is moved, and from/to record its old and new position.
            EXPECT_EQ(alignment->kind, EndColumnAlignment::Kind::EndMoved);
            EXPECT_EQ(alignment->from, (Point{c.endX, 200}));
            EXPECT_EQ(alignment->to, (Point{0, 200}));
        }
    }
    // An empty pattern has no end to move, so it yields no alignment.
    CMyDoc empty = document(MachineType::MultiNeedle, {});
    EXPECT_FALSE(alignEndColumnFor(*formatForExtension("qui"), empty, LineColour));
}

// A curve is never bent: its three points stay and a line from its end to the column follows,
// an element an Undo takes back. An undone element after the last live one is passed over.
TEST(EndColumnAlignment, ACurveKeepsItsShapeAndGainsALineToTheColumn) {
    // The path starts at x = 10. The line to (400, 400) is undone at once, so the arc ending at
    // (302, 100) is the last live element the alignment sees.
    CMyDoc doc = document(MachineType::MultiNeedle, {line({10, 0}, {10, 100}), line({10, 100}, {300, 100}),
                                                     arc({300, 100}, {301, 101}, {302, 100}), line({302, 100}, {400, 400})});
    doc.undoLast();
    const auto alignment = alignEndColumnFor(*formatForExtension("qui"), doc, LineColour);
    ASSERT_TRUE(alignment);
    EXPECT_EQ(alignment->kind, EndColumnAlignment::Kind::LineAppended);
    const std::vector<PatternElement> now = live(doc);
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now[2].points, (std::array<Point, 3>{Point{300, 100}, Point{301, 101}, Point{302, 100}}));
    EXPECT_EQ(now[3].kind, ElementKind::Line);
    EXPECT_EQ(now[3].start(), (Point{302, 100}));
    // The appended line keeps the arc's row and reaches the start column, running from (302, 100)
    // to (10, 100).
    EXPECT_EQ(now[3].end(), (Point{10, 100}));
    EXPECT_EQ(now[3].colour, LineColour);
    EXPECT_EQ(now[3].id, alignment->appendedId);

    // Undoing once takes back only the appended line; the line undone earlier stays undone.
    doc.undoLast();
    EXPECT_EQ(live(doc).size(), 3u);
    EXPECT_EQ(live(doc).back().end(), (Point{302, 100}));
}

// Taken back, the pattern and its modified mark are as they were, for either kind.
TEST(EndColumnAlignment, TakenBackLeavesThePatternAsItWas) {
    // Covers a moved line end and an appended line, each with the modified mark first clear and
    // then set.
    for (bool curve : {false, true}) {
        for (bool modified : {false, true}) {
            SCOPED_TRACE(std::string(curve ? "curve" : "line") + (modified ? ", modified" : ""));
            CMyDoc doc = document(MachineType::MultiNeedle,
                                  {line({0, 0}, {0, 100}), curve ? arc({0, 100}, {30, 130}, {60, 100}) : line({0, 100}, {60, 100})});
            doc.SetModifiedFlag(modified);
            const std::vector<PatternElement> before = live(doc);
            // The end sits 60 units off column 0, well past the five-unit threshold, so an
            // alignment must be returned.
            const auto alignment = alignEndColumnFor(*formatForExtension("pmd"), doc, LineColour);
            ASSERT_TRUE(alignment);
            takeBackEndColumn(doc, *alignment);
            const std::vector<PatternElement> after = live(doc);
            ASSERT_EQ(after.size(), before.size());
            // Only point arrays are compared, so an appended line must be gone and a moved end
            // must be back in place.
            for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].points, before[i].points);
            // The mark returns to whatever it was before, not simply to clear.
            EXPECT_EQ(doc.IsModified(), modified);
        }
    }
}
