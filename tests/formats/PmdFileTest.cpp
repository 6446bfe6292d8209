/*
 * Tests the PMD reader and writer against byte images built here. The writer turns model units of
 * 1/64 inch into truncated hundredths of a millimetre. It places the pattern at the origin without
 * moving the caller's elements and adds a leading step when the placed path does not start there.
 * It then writes a 100-byte header and one 56-byte record per live line, curve or step. The reader
 * rounds hundredths back to model units and turns record types into lines, arcs and steps. The
 * tests cover byte-exact files, round trips, refusals that leave the old file and the pattern
 * alone, and every truncation of a file.
 */
#include "storage/FileIO.h"
#include "formats/Placement.h"
#include "formats/PmdFile.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace korva;

namespace {

// The three colours are distinct so the tests can tell which one the reader gave each element:
// lines and arcs get the arc colour, and steps get the step colour.
constexpr ElementColours kColours{0x111111, 0x222222, 0x333333};

// A little-endian byte image built field by field.
struct Bytes {
    std::string data;
    // Bytes go least significant first, and passing through uint32 keeps a negative value as its
    // two's complement bytes.
    Bytes& i32(std::int32_t value) {
        const auto raw = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>((raw >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& i16(std::int16_t value) {
        const auto raw = static_cast<std::uint16_t>(value);
        data.push_back(static_cast<char>(raw & 0xFF));
        data.push_back(static_cast<char>(raw >> 8));
        return *this;
    }
    Bytes& zeros(std::size_t count) {
        data.append(count, '\0');
        return *this;
    }
    // The header as this program writes it: version 2, 28 zero bytes, the extents, the record
    // count over the first two of ten int16 257, six int32 0, four int16 1.
    Bytes& writtenHeader(std::array<std::int32_t, 4> extents, std::int32_t count) {
        // The header totals 100 bytes, the reader's header size for version 2, with the record
        // count at byte 48.
        i32(2).zeros(28);
        for (std::int32_t v : extents) i32(v);
        i32(count);
        for (int i = 0; i < 8; ++i) i16(257);
        for (int i = 0; i < 6; ++i) i32(0);
        for (int i = 0; i < 4; ++i) i16(1);
        return *this;
    }
    // x1 y1 x2 y2 x3 y3, 300, 450, type, 0, box min x, min y, max x, max y.
    Bytes& record(std::int32_t type, std::array<std::int32_t, 6> points, std::array<std::int32_t, 4> box = {}) {
        // Each record is 56 bytes: six point values, four fixed fields and the four-value box,
        // with the type at byte 32.
        for (std::int32_t v : points) i32(v);
        i32(300).i32(450).i32(type).i32(0);
        for (std::int32_t v : box) i32(v);
        return *this;
    }
};

std::int32_t i32At(const std::string& bytes, std::size_t offset) {
    std::uint32_t raw = 0;
    // Each char goes through uint8 first, so a byte of 0x80 or more is not sign-extended into the
    // upper bits.
    for (int i = 0; i < 4; ++i) raw |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[offset + i])) << (8 * i);
    return static_cast<std::int32_t>(raw);
}

// The type field of each record of a written file.
std::vector<std::int32_t> recordTypes(const std::string& bytes) {
    std::vector<std::int32_t> types;
    // The loop stops before a partial record at the end; offset 32 is the type, after six int32
    // points and the values 300 and 450.
    for (std::size_t at = pmd::HeaderSize; at + pmd::RecordSize <= bytes.size(); at += pmd::RecordSize) {
        types.push_back(i32At(bytes, at + 32));
    }
    return types;
}

class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        // A random suffix keeps test folders apart, and create_directories throws if the folder
        // cannot be made.
        path_ = std::filesystem::temp_directory_path() / ("korva-pmd-" + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void writeText(const std::filesystem::path& path, const std::string& text) {
    // Binary mode writes the text byte for byte.
    std::ofstream(path, std::ios::binary) << text;
}

// A missing file reads as "<missing>", so it never equals an empty file's "".
std::string fileBytes(const std::filesystem::path& path) { return readFileBytes(path).value_or("<missing>"); }

ReadRequest request() {
    ReadRequest r;
    r.colours = kColours;
    return r;
}

// History records are left out, so only elements are compared.
std::vector<PatternElement> elementsOf(const ElementList& list) {
    std::vector<PatternElement> out;
    for (const Entry& entry : list) {
        if (const PatternElement* e = asElement(entry)) out.push_back(*e);
    }
    return out;
}

PatternElement line(Point a, Point b) { return PatternElement::line(a, b, 0); }
PatternElement step(Point a, Point b) { return PatternElement::step(ElementKind::Step, a, b, 0); }
PatternElement arc(Point a, Point t, Point b, ElementKind kind = ElementKind::Arc) {
    return PatternElement::curve(kind, a, t, b, 0);
}

SaveResult save(ElementList& elements, const std::filesystem::path& path) {
    // The save uses default settings and the name "demo"; the writer reports the placement it used
    // in the result instead of moving these elements.
    SaveRequest r{elements, PatternSettings{}, "demo", path};
    return writePmdFile(r);
}

} // namespace

TEST(PmdFile, WritesHundredthsOfMillimetreAndReadsBackSixtyFourthsOfInch) {
    TempFolder folder;
    ElementList elements{line({0, 0}, {64, 128})};
    const SaveResult saved = save(elements, folder / "a.pmd");
    ASSERT_TRUE(saved.ok()) << saved.error->englishText();

    // 64 units is one inch, or 2540 hundredths, so the line from (0, 0) to (64, 128) gives extents
    // and box (0, 0, 2540, 5080). It gets no leading step because it already starts at the origin.
    const std::string expected = Bytes()
                                     .writtenHeader({0, 0, 2540, 5080}, 1)
                                     .record(1, {0, 0, 2540, 5080, 0, 0}, {0, 0, 2540, 5080})
                                     .data;
    const std::string written = fileBytes(folder / "a.pmd");
    EXPECT_EQ(written, expected);

    // Reading converts back: 5080 hundredths is 128 units. The line gets the arc colour, pen style
    // 0 and id 1, and the current point is its end.
    const LoadResult loaded = readPmdFile(written, request());
    ASSERT_TRUE(loaded.ok());
    const auto read = elementsOf(loaded.elements);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].kind, ElementKind::Line);
    EXPECT_EQ(read[0].points[0], (Point{0, 0}));
    EXPECT_EQ(read[0].points[1], (Point{64, 128}));
    EXPECT_EQ(read[0].colour, kColours.arc);
    EXPECT_EQ(read[0].penStyle, 0);
    EXPECT_EQ(read[0].id, 1);
    EXPECT_EQ(loaded.currentPoint, (Point{64, 128}));
    EXPECT_FALSE(loaded.startPoint.has_value());
}

TEST(PmdFile, WritesLiveLinesCurvesAndStepsButNotCrossheadSteps) {
    TempFolder folder;
    PatternElement hidden = line({0, 0}, {999, 999});
    hidden.state = ElementState::Undone;
    ElementList elements{
        line({0, 0}, {64, 0}),
        PatternElement::step(ElementKind::CStep, {64, 0}, {64, 64}, 0),
        step({64, 64}, {128, 64}),
        arc({128, 64}, {160, 96}, {192, 64}), // half circle round (160, 64), radius 32, bulging to y 96
        hidden,
        arc({192, 64}, {200, 56}, {208, 64}, ElementKind::WCurve),
        PatternElement::fill(ElementKind::Tatami, 4.0, 4.0, 0, {}, {}),
        HistoryRecord{},
    };
    // The save writes a line as type 1, a step as type 5 and both curves as type 2. The crosshead
    // step, the undone line, the fill and the history record write nothing, so the header count is
    // 4.
    ASSERT_TRUE(save(elements, folder / "a.pmd").ok());
    const std::string written = fileBytes(folder / "a.pmd");

    EXPECT_EQ(recordTypes(written), (std::vector<std::int32_t>{1, 5, 2, 2}));
    EXPECT_EQ(i32At(written, pmd::CountOffset), 4);
    // The arc: start, end, then the through point; its box is the arc's own extent.
    const std::string arcRecord = written.substr(pmd::HeaderSize + 2 * pmd::RecordSize, pmd::RecordSize);
    // (128, 64), (192, 64) and (160, 96) become 5080,2540, 7620,2540 and 6350,3810, and the box's
    // max y is the bulge, 3810.
    EXPECT_EQ(arcRecord, Bytes().record(2, {5080, 2540, 7620, 2540, 6350, 3810}, {5080, 2540, 7620, 3810}).data);
}

TEST(PmdFile, PlacesPatternAtOriginAndJoinsItWithLeadingStep) {
    TempFolder folder;
    ElementList elements{line({110, 50}, {100, 70}), line({100, 70}, {120, 70})};
    const SaveResult saved = save(elements, folder / "a.pmd");
    ASSERT_TRUE(saved.ok());

    // Moved by (-100, -50): the path now starts at (10, 0), 396.875 -> 396 hundredths.
    EXPECT_EQ(saved.placement.dx, -100);
    EXPECT_EQ(saved.placement.dy, -50);
    EXPECT_EQ(saved.placement.firstStart, (Point{10, 0}));
    EXPECT_EQ(elementsOf(elements)[0].points[0], (Point{110, 50})) << "the writer leaves the pattern alone";
    // applyPlacement performs the reported shift on the caller's list.
    applyPlacement(elements, saved.placement);
    EXPECT_EQ(elementsOf(elements)[0].points[0], (Point{10, 0}));

    // (100, 70) becomes (0, 20), and 793.75 is truncated to 793. The step from the origin to (396,
    // 0) carries a box of 5 hundredths each way round its end, which pulls the header's min y down
    // to -5.
    const std::string expected = Bytes()
                                     .writtenHeader({0, -5, 793, 793}, 3) // pattern box widened by the start box
                                     .record(5, {0, 0, 396, 0, 0, 0}, {391, -5, 401, 5})
                                     .record(1, {396, 0, 0, 793, 0, 0}, {0, 0, 396, 793})
                                     .record(1, {0, 793, 793, 793, 0, 0}, {0, 793, 793, 793})
                                     .data;
    const std::string written = fileBytes(folder / "a.pmd");
    EXPECT_EQ(written, expected);

    // 396 hundredths reads back as 9.98, rounded to 10, so the step ends on the placed start.
    // Steps get the step colour and pen style 1, and ids run 1 to 3.
    const auto read = elementsOf(readPmdFile(written, request()).elements);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].kind, ElementKind::Step);
    EXPECT_EQ(read[0].points[0], (Point{0, 0}));
    EXPECT_EQ(read[0].points[1], (Point{10, 0}));
    EXPECT_EQ(read[0].colour, kColours.step);
    EXPECT_EQ(read[0].penStyle, 1);
    EXPECT_EQ(read[2].id, 3);
}

TEST(PmdFile, RoundTripKeepsEveryPlacedPoint) {
    TempFolder folder;
    // Odd coordinates and negative ones: conversion truncates on the way out and rounds on
    // the way back, which must land on the same model unit.
    ElementList elements{
        step({-37, 5}, {-1, 77}),
        line({-1, 77}, {301, -13}),
        arc({301, -13}, {350, 40}, {333, 123}),
        arc({333, 123}, {250, 180}, {3, 99}, ElementKind::SLine),
    };
    const SaveResult saved = save(elements, folder / "a.pmd");
    ASSERT_TRUE(saved.ok());
    const LoadResult loaded = readPmdFile(fileBytes(folder / "a.pmd"), request());
    ASSERT_TRUE(loaded.ok());

    // Placing the caller's list the same way gives the points the file should hold.
    applyPlacement(elements, saved.placement);
    const auto placed = elementsOf(elements);
    const auto read = elementsOf(loaded.elements);
    ASSERT_EQ(read.size(), placed.size() + 1); // the leading step to the start point
    // The extra first element is the step from the origin, ending where the placed path starts.
    EXPECT_EQ(read[0].points[1], placed[0].points[0]);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        // Every curve kind comes back as a plain arc, while other kinds keep their kind.
        EXPECT_EQ(read[i + 1].kind, isCurve(placed[i].kind) ? ElementKind::Arc : placed[i].kind);
        EXPECT_EQ(read[i + 1].points, placed[i].points);
    }
    EXPECT_EQ(loaded.currentPoint, placed.back().end());
}

TEST(PmdFile, PatternWithoutLiveElementsWritesHeaderOnlyAndEmptyPatternEmptyFile) {
    TempFolder folder;
    writeText(folder / "a.pmd", "old contents");
    ElementList empty;
    // An empty list replaces the old file with nothing, and an empty file reads as an empty
    // pattern.
    ASSERT_TRUE(save(empty, folder / "a.pmd").ok());
    EXPECT_EQ(fileBytes(folder / "a.pmd"), "");
    const LoadResult loaded = readPmdFile("", request());
    EXPECT_TRUE(loaded.ok());
    EXPECT_TRUE(loaded.elements.empty());

    PatternElement hidden = line({500, 500}, {600, 600});
    hidden.state = ElementState::Cut;
    ElementList onlyHidden{hidden};
    // With no live element there is nothing to place: only the header is written, with zero
    // extents and count, and the hidden line keeps its points.
    const SaveResult saved = save(onlyHidden, folder / "b.pmd");
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(fileBytes(folder / "b.pmd"), Bytes().writtenHeader({0, 0, 0, 0}, 0).data);
    EXPECT_EQ(elementsOf(onlyHidden)[0].points[0], (Point{500, 500}));
}

TEST(PmdFile, RefusedSaveLeavesFileAndPatternUntouched) {
    TempFolder folder;
    writeText(folder / "a.pmd", "old contents");
    // 60,000,000 / 64 inch is 2,381,250,000 hundredths of a millimetre: more than int32 holds.
    ElementList tooBig{line({10, 10}, {60000010, 10})};
    const SaveResult refused = save(tooBig, folder / "a.pmd");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error->code, FormatErrorCode::ValueDoesNotFit);
    EXPECT_EQ(fileBytes(folder / "a.pmd"), "old contents");
    EXPECT_EQ(elementsOf(tooBig)[0].points[0], (Point{10, 10}));

    ElementList fine{line({10, 10}, {20, 20})};
    // A folder that does not exist makes the write itself fail, which is reported as CannotWrite
    // rather than ValueDoesNotFit.
    const SaveResult failed = save(fine, folder / "missing-folder" / "a.pmd");
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error->code, FormatErrorCode::CannotWrite);
    EXPECT_EQ(elementsOf(fine)[0].points[0], (Point{10, 10}));
}

TEST(PmdFile, FirstRecordOffsetDependsOnVersion) {
    struct Case {
        std::int32_t version;
        std::size_t firstRecord;
    };
    // Version 2 records start at byte 100 and version 1 records at byte 108; any other version's
    // records start right after the 4-byte version field.
    for (const Case c : {Case{2, 100}, Case{1, 108}, Case{0, 4}, Case{7, 4}}) {
        SCOPED_TRACE(c.version);
        Bytes file;
        file.i32(c.version).zeros(c.firstRecord - 4);
        // A record count in the header means nothing to the reader: the bytes present decide.
        if (c.firstRecord > pmd::CountOffset) file.data.replace(pmd::CountOffset, 4, Bytes().i32(1000000).data);
        // 2540 hundredths is 64 units, so this record reads as (64, 0) to (128, 64).
        file.record(1, {2540, 0, 5080, 2540, 0, 0});
        const LoadResult loaded = readPmdFile(file.data, request());
        ASSERT_TRUE(loaded.ok());
        const auto read = elementsOf(loaded.elements);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].points[0], (Point{64, 0}));
        EXPECT_EQ(read[0].points[1], (Point{128, 64}));
    }
}

TEST(PmdFile, ReaderTurnsRecordTypesIntoElements) {
    const std::string file = Bytes()
                                 .writtenHeader({0, 0, 0, 0}, 0)
                                 .record(1, {-2540, -1270, 20, 19, 7, 7})            // line; third point ignored
                                 .record(4, {1, 2, 3, 4, 5, 6})                      // unknown: passed over
                                 .record(2, {20, 19, 5080, 0, 2540, -2540})          // arc: start, end, through
                                 .record(3, {100, 100, 0, 0, 100, 100}, {0, 0, 99, 99}) // no chord: nothing
                                 .record(5, {5080, 0, 5080, -20, 0, 0})              // step
                                 .data;
    const LoadResult loaded = readPmdFile(file, request());
    ASSERT_TRUE(loaded.ok());
    const auto read = elementsOf(loaded.elements);
    // Five records give three elements. The unknown type is counted as skipped, and the type 3
    // record whose two points coincide yields nothing and is not counted.
    ASSERT_EQ(read.size(), 3u);

    // 20 hundredths is 0.504 units and rounds to 1; 19 is 0.479 and rounds to 0.
    EXPECT_EQ(read[0].kind, ElementKind::Line);
    EXPECT_EQ(read[0].points[0], (Point{-64, -32}));
    EXPECT_EQ(read[0].points[1], (Point{1, 0}));
    EXPECT_EQ(read[1].kind, ElementKind::Arc);
    // Arc records hold start, end, through, while elements hold start, through, end, so (20, 19),
    // (2540, -2540) and (5080, 0) read as (1, 0), (64, -64) and (128, 0).
    EXPECT_EQ(read[1].points, (std::array<Point, 3>{Point{1, 0}, Point{64, -64}, Point{128, 0}}));
    EXPECT_EQ(read[1].colour, kColours.arc);
    EXPECT_EQ(read[2].kind, ElementKind::Step);
    // -20 hundredths is -0.504 units and rounds to -1.
    EXPECT_EQ(read[2].points[1], (Point{128, -1}));
    EXPECT_EQ(read[2].colour, kColours.step);
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].id, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(read[i].state, ElementState::Normal);
        EXPECT_EQ(read[i].penWidth, 1);
    }
    // The counter and the current point follow the last element read.
    EXPECT_EQ(loaded.elementCounter, 3);
    EXPECT_EQ(loaded.currentPoint, (Point{128, -1}));
    EXPECT_EQ(skippedSummary(loaded.skipped), "record type 4: 1");
}

TEST(PmdFile, ShapeRecordBecomesTwoArcsThroughTheChord) {
    struct Case {
        const char* name;
        std::array<std::int32_t, 6> points; // P1 in x1 y1, P3 in x3 y3
        std::array<std::int32_t, 4> box;
        Point p1, p3, firstThrough, secondThrough;
    };
    const Case cases[] = {
        // A full circle of diameter 20 mm: through points (1000, 1000) and (-1000, 1000).
        {"vertical chord", {0, 0, 0, 0, 0, 2000}, {-1000, 0, 1000, 2000}, {0, 0}, {0, 50}, {25, 25}, {-25, 25}},
        // A horizontal chord: the first arc bulges to the smaller y.
        {"horizontal chord", {0, 0, 0, 0, 2000, 0}, {0, -1000, 2000, 1000}, {0, 0}, {50, 0}, {25, -25}, {25, 25}},
        // Through points (1707.1, 292.9) and (292.9, 1707.1), 1000 from the midpoint.
        {"diagonal chord", {0, 0, 0, 0, 2000, 2000}, {0, 0, 2000, 2000}, {0, 0}, {50, 50}, {43, 7}, {7, 43}},
    };
    // Each shape record yields two arcs, P1 to P3 and back. Their through points lie on the
    // perpendicular at the chord's midpoint, one on each side, 1000 hundredths away in every case
    // here. 1000 hundredths is 25.2 units, so 25, and 1707.1 and 292.9 round to 43 and 7.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Bytes().writtenHeader({}, 1).record(3, c.points, c.box).data;
        const LoadResult loaded = readPmdFile(file, request());
        ASSERT_TRUE(loaded.ok());
        const auto read = elementsOf(loaded.elements);
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[0].kind, ElementKind::Arc);
        EXPECT_EQ(read[0].points, (std::array<Point, 3>{c.p1, c.firstThrough, c.p3}));
        EXPECT_EQ(read[1].points, (std::array<Point, 3>{c.p3, c.secondThrough, c.p1}));
        EXPECT_EQ(read[1].id, 2);
        // The second arc ends back at P1, so the current point is P1.
        EXPECT_EQ(loaded.currentPoint, c.p1);
    }
}

TEST(PmdFile, ExtremeValuesLoadWithoutOverflow) {
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t hi = std::numeric_limits<std::int32_t>::max();
    const std::string file = Bytes()
                                 .writtenHeader({}, 3)
                                 .record(3, {lo, lo, 0, 0, hi, hi}, {lo, lo, hi, hi})
                                 .record(3, {lo, 0, 0, 0, hi, 0}, {lo, lo, hi, hi})
                                 .record(2, {lo, hi, hi, lo, lo, lo})
                                 .data;
    const LoadResult loaded = readPmdFile(file, request());
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.elements.size(), 5u);
    // 2^31 hundredths of a millimetre is about 54.1 million units.
    EXPECT_EQ(elementsOf(loaded.elements)[0].points[0], (Point{-54109824, -54109824}));
}

TEST(PmdFile, EveryTruncationEitherLoadsWholeRecordsOrIsRefused) {
    const std::string file = Bytes()
                                 .writtenHeader({0, 0, 5080, 5080}, 2)
                                 .record(1, {0, 0, 5080, 0, 0, 0})
                                 .record(3, {5080, 0, 0, 0, 5080, 5080}, {0, 0, 5080, 5080})
                                 .data;
    // Every prefix of a 212-byte file is read. A header plus zero, one or two whole records loads,
    // and any other length is refused as damaged with no elements.
    for (std::size_t size = 0; size <= file.size(); ++size) {
        SCOPED_TRACE(size);
        const LoadResult loaded = readPmdFile(std::string_view(file).substr(0, size), request());
        // Size 0 counts as whole, while 1 to 99 bytes, a partial header, are refused.
        const bool wholeRecords = size == 0 || (size >= 100 && (size - 100) % 56 == 0);
        if (wholeRecords) {
            ASSERT_TRUE(loaded.ok());
            // A header alone gives nothing, one record gives the line, and both records give the
            // line plus the shape's two arcs.
            EXPECT_EQ(loaded.elements.size(), size <= 100 ? 0u : size == 156 ? 1u : 3u);
        } else {
            ASSERT_FALSE(loaded.ok());
            EXPECT_EQ(loaded.error->code, FormatErrorCode::Damaged);
            EXPECT_TRUE(loaded.elements.empty());
        }
    }
}
