/*
 * Checks the DST reader against images built record by record: the Dst builder appends three-byte
 * records after a blank 512-byte header, each test hands the image to readDst with a multi-needle
 * English request, and elementsOf keeps the pattern elements of the result. The cases cover the
 * weight each bit adds to a move, which records become lines or steps and which are ignored, where
 * reading stops, how the first record sets the origin, the settings the reader loads whatever the
 * request asks, and how files cut off mid-record are refused.
 */
#include "formats/DstReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korva;

namespace {

// Three distinct colours, so each expectation can tell which of the request's colours an element
// took; the stitch-and-jump test shows stitch lines taking arc and jumps taking step.
constexpr ElementColours kColours{0x111111, 0x222222, 0x333333};

// A DST image: a 512-byte header (blank: the reader skips it) and 3-byte records.
struct Dst {
    // Every record appended after this header keeps the file at 512 plus a multiple of three
    // bytes, the only lengths the truncation test sees loaded.
    std::string data = std::string(512, ' ');
    // Returns the builder itself so records chain, as in Dst().origin().record(...).end().
    Dst& record(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
        data.push_back(static_cast<char>(b1));
        data.push_back(static_cast<char>(b2));
        data.push_back(static_cast<char>(b3));
        return *this;
    }
    Dst& origin() { return record(0x00, 0x00, 0x03); } // a stitch of no length: origin (0, 0)
    // The reader stops at this record; anything after it, even one stray byte that breaks the
    // three-byte rhythm, leaves the load ok.
    Dst& end() { return record(0x00, 0x00, 0xF3); }
};

// The request the reader is handed; its multi-needle English settings are not what the reader
// returns, as the settings test checks.
ReadRequest multiNeedleEnglish() {
    ReadRequest r;
    r.settings = PatternSettings::newWindow(MachineType::MultiNeedle, GridSystem::English);
    r.colours = kColours;
    return r;
}

// Keeps only entries that asElement turns into elements, copying them out of the LoadResult.
std::vector<PatternElement> elementsOf(const LoadResult& loaded) {
    std::vector<PatternElement> out;
    for (const Entry& entry : loaded.elements) {
        if (const PatternElement* e = asElement(entry)) out.push_back(*e);
    }
    return out;
}

// Compares the kind and the first two points only; any later points go unchecked.
void expectSegment(const PatternElement& e, ElementKind kind, Point from, Point to) {
    EXPECT_EQ(e.kind, kind);
    EXPECT_EQ(e.points[0], from);
    EXPECT_EQ(e.points[1], to);
}

} // namespace

TEST(DstReader, DecodesEveryWeight) {
    struct Case {
        std::uint8_t b1, b2, b3;
        Point move;
    };
    // Each case moves from the origin record's (0, 0), so the one line read runs from (0, 0) to
    // the move. The weights are 1, 3, 9, 27 and 81 per axis, so the last two cases, every bit of
    // one sign at once, give 1 + 3 + 9 + 27 + 81 = 121 on each axis.
    const Case cases[] = {
        {0x01, 0, 0x03, {1, 0}},   {0x02, 0, 0x03, {-1, 0}},  {0x04, 0, 0x03, {9, 0}},   {0x08, 0, 0x03, {-9, 0}},
        {0, 0x01, 0x03, {3, 0}},   {0, 0x02, 0x03, {-3, 0}},  {0, 0x04, 0x03, {27, 0}},  {0, 0x08, 0x03, {-27, 0}},
        {0, 0, 0x07, {81, 0}},     {0, 0, 0x0B, {-81, 0}},
        {0x80, 0, 0x03, {0, 1}},   {0x40, 0, 0x03, {0, -1}},  {0x20, 0, 0x03, {0, 9}},   {0x10, 0, 0x03, {0, -9}},
        {0, 0x80, 0x03, {0, 3}},   {0, 0x40, 0x03, {0, -3}},  {0, 0x20, 0x03, {0, 27}},  {0, 0x10, 0x03, {0, -27}},
        {0, 0, 0x23, {0, 81}},     {0, 0, 0x13, {0, -81}},
        // Every positive weight at once, then every negative one: the largest moves a record holds.
        {0xA5, 0xA5, 0x27, {121, 121}}, {0x5A, 0x5A, 0x1B, {-121, -121}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.b1) << " " << int(c.b2) << " " << int(c.b3));
        // The origin record comes first because the reader reads the first record only for a
        // position; without it the tested record would be taken as the origin and give no element.
        const LoadResult loaded = readDst(Dst().origin().record(c.b1, c.b2, c.b3).data, multiNeedleEnglish());
        ASSERT_TRUE(loaded.ok());
        const auto read = elementsOf(loaded);
        ASSERT_EQ(read.size(), 1u);
        expectSegment(read[0], ElementKind::Line, {0, 0}, c.move);
    }
}

TEST(DstReader, StitchesBecomeLinesAndJumpsStepsChainedFromTheOrigin) {
    // Origin (10, -3); stitch +1 x; jump +9 x; colour change (moves nothing despite its
    // bits); stitch +3 y; sequin-class record, also ignored.
    const std::string file = Dst()
                                 .record(0x05, 0x40, 0x03)
                                 .record(0x01, 0x00, 0x03)
                                 .record(0x04, 0x00, 0x83)
                                 .record(0x05, 0x05, 0xC3)
                                 .record(0x00, 0x80, 0x03)
                                 .record(0x01, 0x01, 0x43)
                                 .data;
    const LoadResult loaded = readDst(file, multiNeedleEnglish());
    ASSERT_TRUE(loaded.ok());
    const auto read = elementsOf(loaded);
    // The first record only places the origin at (10, -3); the stitch of +1 in x gives (11, -3),
    // the jump of +9 gives (20, -3), and the stitch of +3 in y ends at (20, 0).
    ASSERT_EQ(read.size(), 3u);
    expectSegment(read[0], ElementKind::Line, {10, -3}, {11, -3});
    expectSegment(read[1], ElementKind::Step, {11, -3}, {20, -3});
    expectSegment(read[2], ElementKind::Line, {20, -3}, {20, 0});

    EXPECT_EQ(read[0].colour, kColours.arc);
    EXPECT_EQ(read[0].penStyle, 0);
    EXPECT_EQ(read[1].colour, kColours.step);
    EXPECT_EQ(read[1].penStyle, 1);
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].id, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(read[i].state, ElementState::Normal);
        EXPECT_EQ(read[i].penWidth, 1);
    }
    // Ids run 1, 2, 3 in reading order and elementCounter holds the last one; startPoint is the
    // origin from the first record and currentPoint the end of the last element.
    EXPECT_EQ(loaded.elementCounter, 3);
    EXPECT_EQ(loaded.startPoint, (Point{10, -3}));
    EXPECT_EQ(loaded.currentPoint, (Point{20, 0}));
}

TEST(DstReader, EndMarkStopsReading) {
    struct Case {
        const char* name;
        std::string file;
        std::size_t elements;
    };
    // Both files hold origin, one stitch and the end mark, so one element; the second is 512 + 9 +
    // 1 = 522 bytes, a length the truncation test shows refused when no end mark comes before it.
    const Case cases[] = {
        {"records after the end mark", Dst().origin().record(0x01, 0, 0x03).end().record(0x01, 0, 0x03).data, 1},
        {"stray bytes after the end mark", Dst().origin().record(0x01, 0, 0x03).end().data + "\x1a", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadResult loaded = readDst(c.file, multiNeedleEnglish());
        ASSERT_TRUE(loaded.ok());
        EXPECT_EQ(loaded.elements.size(), c.elements);
    }
}

TEST(DstReader, OriginIsZeroWhenTheFirstRecordGivesNoPosition) {
    // The first record is only read for the origin: an end mark or colour change there
    // carries no position, and the path still starts with the record after it.
    const std::uint8_t firstB3[] = {0xF3, 0xC3, 0x43};
    // 0xF3 is the byte end() writes, yet in first place it does not stop reading; each of the
    // three gives origin (0, 0) and the stitch of +1 in x the one line.
    for (const std::uint8_t b3 : firstB3) {
        SCOPED_TRACE(int(b3));
        const LoadResult loaded = readDst(Dst().record(0x05, 0x05, b3).record(0x01, 0, 0x03).data, multiNeedleEnglish());
        ASSERT_TRUE(loaded.ok());
        const auto read = elementsOf(loaded);
        ASSERT_EQ(read.size(), 1u);
        expectSegment(read[0], ElementKind::Line, {0, 0}, {1, 0});
    }
}

TEST(DstReader, AlwaysSwitchesToSingleHeadMetricCoarse) {
    const std::string files[] = {
        Dst().origin().record(0x01, 0, 0x03).data,
        std::string(512, ' '), // a header and nothing after it: an empty pattern
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file.size());
        const LoadResult loaded = readDst(file, multiNeedleEnglish());
        ASSERT_TRUE(loaded.ok());
        // The header-only file switches too, so the switch does not wait for any record to be
        // read.
        EXPECT_EQ(loaded.settings.machineType, MachineType::SingleHead);
        EXPECT_EQ(loaded.settings.grid, GridSystem::Metric);
        EXPECT_EQ(loaded.settings.precisionSetting, Precision::Coarse);
        EXPECT_EQ(loaded.settings.mainGridStep, 50);
    }
}

TEST(DstReader, EveryTruncationEitherLoadsWholeRecordsOrIsRefused) {
    // 512 header bytes and four records: 524 bytes in all.
    const std::string file = Dst().origin().record(0x01, 0, 0x03).record(0x04, 0, 0x83).record(0x80, 0, 0x03).data;
    for (std::size_t size = 0; size <= file.size(); ++size) {
        SCOPED_TRACE(size);
        const LoadResult loaded = readDst(std::string_view(file).substr(0, size), multiNeedleEnglish());
        // Loads at 512 bytes and at each whole record after it; the first record gives only the
        // origin, so 515 bytes load no element and each later record one: 521 bytes give (521 -
        // 515) / 3 = 2.
        if (size == 512 || (size > 512 && (size - 512) % 3 == 0)) {
            ASSERT_TRUE(loaded.ok());
            EXPECT_EQ(loaded.elements.size(), size <= 515 ? 0u : (size - 515) / 3);
        } else {
            // A cut file is refused as Damaged and hands back no elements, not even the whole
            // records read before the cut.
            ASSERT_FALSE(loaded.ok());
            EXPECT_EQ(loaded.error->code, FormatErrorCode::Damaged);
            EXPECT_TRUE(loaded.elements.empty());
        }
    }
}
