/*
 * Checks the binary pattern format both ways. readPatternFile turns a 256-byte header and its
 * records into settings and elements, and encodePatternFile turns an element list back into bytes.
 * writePatternFile saves at the machine's origin and returns the placement that moves the document
 * there, and loadPatternFromPath reopens the file. Expected bytes are spelled out with the Bytes
 * and Header builders, and records() drops the header. As the tables here lay it out, a record is
 * a 16-bit kind and count followed by points.
 */
#include "storage/FileIO.h"
#include "formats/PatternFile.h"
#include "formats/Placement.h"
#include "formats/PatternFileFixture.h"
#include "model/CMyDoc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>

using namespace korva;
using korva::testing::Bytes;
using korva::testing::Header;

namespace {

// applyMachineByte decides whether the header's machine byte may replace the machine type and grid
// the request starts with.
ReadRequest request(int machine = MachineType::MultiNeedle, GridSystem grid = GridSystem::English,
                    bool applyMachineByte = true) {
    ReadRequest r;
    r.settings = PatternSettings::newWindow(machine, grid);
    r.applyMachineByte = applyMachineByte;
    return r;
}

// History records and other non-element entries are dropped, so indexes into the result count
// elements only.
std::vector<PatternElement> elementsOf(const ElementList& list) {
    std::vector<PatternElement> out;
    for (const Entry& e : list) {
        if (const PatternElement* p = asElement(e)) out.push_back(*p);
    }
    return out;
}

// Ids are numbered from 1 in list order. Reading also numbers from 1, so ids can be compared
// across a round trip.
ElementList listOf(std::initializer_list<PatternElement> elements) {
    ElementList list;
    std::int32_t id = 0;
    for (PatternElement e : elements) {
        e.id = ++id;
        list.push_back(e);
    }
    return list;
}

PatternElement line(int x1, int y1, int x2, int y2) { return PatternElement::line({x1, y1}, {x2, y2}, 0xBE00); }
PatternElement step(int x1, int y1, int x2, int y2, ElementKind kind = ElementKind::Step) {
    return PatternElement::step(kind, {x1, y1}, {x2, y2}, 0xFF0000);
}
PatternElement curve(ElementKind kind, Point a, Point b, Point c) { return PatternElement::curve(kind, a, b, c, 0x8000FF); }

// Origin offsets of zero write the coordinates exactly as given. On an error the test is marked
// failed, but the bytes are still returned.
std::string encode(const ElementList& list, const PatternSettings& settings, const std::string& title = "T") {
    EncodedFile file = encodePatternFile(list, 0, 0, settings, title);
    EXPECT_FALSE(file.error) << file.error->englishText();
    return file.bytes;
}

// Records of a file: the bytes from offset 256.
std::string records(const std::string& file) { return file.size() > 256 ? file.substr(256) : std::string(); }

// The folder name joins a random number with the process id, and the destructor removes the folder
// with everything in it.
class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("korva-test-" + std::to_string(std::random_device{}()) + std::to_string(::getpid()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace

TEST(PatternFileRead, WorkedExampleMultiNeedleMetric) {
    Header header;
    header.machineByte = 0x01;
    header.frontMiddle = 500;
    header.middleBack = 500;
    const std::string file =
        header.bytes() + Bytes().raw({0x01, 0x00, 0x02, 0x00, 0, 0, 0, 0, 0xC4, 0x09, 0xE2, 0x04, 0xFF, 0xFF}).data;

    const LoadResult loaded = readPatternFile(file, request());
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.settings.machineType, 1);
    EXPECT_EQ(loaded.settings.grid, GridSystem::Metric);
    EXPECT_EQ(loaded.settings.mainGridStep, 100);
    EXPECT_EQ(loaded.settings.rows.frontMiddleDistance, 50);
    EXPECT_EQ(loaded.settings.dataWidth, DataWidth::Small);
    const auto elements = elementsOf(loaded.elements);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].kind, ElementKind::Line);
    EXPECT_EQ(elements[0].id, 1);
    EXPECT_EQ(elements[0].start(), (Point{0, 0}));
    EXPECT_EQ(elements[0].end(), (Point{400, 200}));
    EXPECT_EQ(loaded.currentPoint, (Point{400, 200}));
    EXPECT_EQ(loaded.elementCounter, 1);
}

// Needle rows pack two positions per byte, low nibble first. "rl0x" gives r = 1 and l = 2 in 0x21,
// then 0 and x = 3 in 0x30, and the back row's capital L is written as 2, the same as l. Unused
// space is padded with 0xFF, which reads back as '0', so each row returns as 96 characters: two
// for each byte of its 48-byte field.
TEST(PatternFileWrite, WorkedExampleIsByteExact) {
    PatternSettings settings = PatternSettings::newWindow(MachineType::MultiNeedle, GridSystem::Metric);
    settings.rows.frontRow = "rl0x";
    settings.rows.middleRow = "";
    settings.rows.backRow = "L";
    const std::string file = encode(listOf({line(0, 0, 400, 200)}), settings, "DEMO");

    Header header;
    header.machineByte = 0x01;
    header.frontMiddle = 500;
    header.middleBack = 500;
    header.rows[0] = std::string("\x21\x30", 2);
    header.rows[1] = "";
    header.rows[2] = std::string("\x02", 1);
    const std::string expected =
        header.bytes() + Bytes().raw({0x01, 0x00, 0x02, 0x00, 0, 0, 0, 0, 0xC4, 0x09, 0xE2, 0x04, 0xFF, 0xFF}).data;
    EXPECT_EQ(file, expected);

    const LoadResult back = readPatternFile(file, request());
    EXPECT_EQ(back.settings.rows.frontRow, "rl0x" + std::string(92, '0'));
    EXPECT_EQ(back.settings.rows.middleRow, std::string(96, '0'));
    EXPECT_EQ(back.settings.rows.backRow, "l" + std::string(95, '0'));
}

// The title field is the eight bytes after the four-byte magic, padded with spaces. In the last
// case a three-byte UTF-8 character starts at the eighth byte and would be split, so it is dropped
// and a space takes its place.
TEST(PatternFileWrite, TitleIsCutOrPaddedToEightBytes) {
    const struct {
        std::string title;
        std::string field;
    } cases[] = {{"AB", "AB      "}, {"LONGTITLE1", "LONGTITL"}, {"", "        "},
                 // a multi-byte character is not cut in half
                 {"ABCDEFG\xE8\x8A\xB1", "ABCDEFG "}};
    for (const auto& c : cases) {
        const std::string file = encode(listOf({line(0, 0, 10, 0)}), PatternSettings{}, c.title);
        EXPECT_EQ(file.substr(4, 8), c.field) << c.title;
    }
}

// When nothing is live, the writer emits only the four magic bytes with no header, and the reader
// takes that as an empty pattern with no current point. A fresh list and a list whose only line is
// Undone are both tried.
TEST(PatternFileWrite, EmptyPatternIsJustTheMagicAndReadsBackEmpty) {
    ElementList hiddenOnly = listOf({line(0, 0, 10, 0)});
    asElement(hiddenOnly.front())->state = ElementState::Undone;
    for (const ElementList* list : {new ElementList(), &hiddenOnly}) {
        const std::string file = encode(*list, PatternSettings{});
        EXPECT_EQ(file, "TAVO");
        const LoadResult back = readPatternFile(file, request());
        ASSERT_TRUE(back.ok());
        EXPECT_TRUE(back.elements.empty());
        EXPECT_FALSE(back.currentPoint);
        if (list != &hiddenOnly) delete list;
    }
}

TEST(PatternFileWrite, RunsMergeByClassAndHiddenEntriesDoNotBreakThem) {
    ElementList list = listOf({line(0, 0, 10, 0), line(10, 0, 10, 10), line(10, 10, 0, 10), step(0, 10, 0, 20),
                               step(0, 20, 5, 25), curve(ElementKind::SCurve, {5, 25}, {10, 30}, {15, 25}),
                               line(15, 25, 20, 25), step(20, 25, 30, 25), line(30, 25, 40, 25),
                               step(40, 25, 50, 25, ElementKind::CStep)});
    // Hide the step between the last two lines: a record holds no hidden entry, and the line
    // after the gap it leaves starts a run of its own.
    auto it = std::next(list.begin(), 7);
    asElement(*it)->state = ElementState::Undone;
    HistoryRecord record;
    record.kind = ElementKind::HistoryMove;
    // The history record sits after the first line. The expected bytes show it does not split the
    // run of lines.
    list.insert(std::next(list.begin(), 1), record);

    PatternSettings settings = PatternSettings::newWindow(MachineType::SingleHead, GridSystem::Metric);
    const std::string body = records(encode(list, settings));
    // Single-head Metric: one model unit (1 mm) is ten file units of 0.1 mm.
    const std::string expected = Bytes()
                                     .u16(1).u16(4).u16(0).u16(0).u16(100).u16(0).u16(100).u16(100).u16(0).u16(100)
                                     .u16(4).u16(3).u16(0).u16(100).u16(0).u16(200).u16(50).u16(250)
                                     .u16(2).u16(50).u16(250).u16(100).u16(300).u16(150).u16(250)
                                     .u16(1).u16(2).u16(150).u16(250).u16(200).u16(250)
                                     .u16(1).u16(2).u16(300).u16(250).u16(400).u16(250)
                                     .u16(5).u16(2).u16(400).u16(250).u16(500).u16(250)
                                     .u16(0xFFFF)
                                     .data;
    // Tracing it, values in millimetres times ten: the three lines join in one kind 1 record of
    // four points, and the two steps make a kind 4 record of three. The S curve becomes kind 2.
    // The line after the curve gets its own record, as does the line after the hidden step,
    // because the gap ends the run. The CStep is kind 5.
    EXPECT_EQ(body, expected);

    const LoadResult back = readPatternFile(encode(list, settings), request());
    const auto elements = elementsOf(back.elements);
    ASSERT_EQ(elements.size(), 9u);
    EXPECT_EQ(elements[5].kind, ElementKind::Arc) << "every curve kind reads back as an arc";
    EXPECT_EQ(elements[3].penStyle, 1);
    EXPECT_EQ(elements[8].kind, ElementKind::CStep);
    // Reading numbers the ids 1 to 9 afresh, so the hidden step's id leaves no gap.
    for (std::size_t i = 0; i < elements.size(); ++i) EXPECT_EQ(elements[i].id, static_cast<int>(i + 1));
}

// The machine byte holds the machine in its high nibble (0 for type 1, 1 for types 2 and 4) and
// the grid in its low nibble (1 for Metric). Type 4 is written like type 2 and reads back as 2.
// The unit byte follows the machine type, 2 for type 1 and 0 otherwise, whatever precisionSetting
// says.
TEST(PatternFileWrite, MachineByteAndUnitFollowTheMachineType) {
    const struct {
        int machine;
        GridSystem grid;
        std::uint8_t precisionSetting;
        std::uint8_t unitByte;
        std::uint8_t machineByte;
        int readBackMachine;
    } cases[] = {
        {1, GridSystem::English, 2, 2, 0x00, 1}, {1, GridSystem::Metric, 2, 2, 0x01, 1},
        {2, GridSystem::English, 0, 0, 0x10, 2}, {2, GridSystem::Metric, 0, 0, 0x11, 2},
        {4, GridSystem::Metric, 0, 0, 0x11, 2},
        // A precision that disagrees with the machine type: the unit byte still declares
        // the unit the coordinates are written in.
        {1, GridSystem::English, 0, 2, 0x00, 1}, {4, GridSystem::English, 2, 0, 0x10, 2},
    };
    for (const auto& c : cases) {
        PatternSettings settings = PatternSettings::newWindow(c.machine, c.grid);
        settings.precisionSetting = c.precisionSetting;
        const std::string file = encode(listOf({line(0, 0, 64, 32)}), settings);
        // Offsets 17 and 18 follow the fixture's layout: 4 magic bytes, 8 title bytes, 4 zeros and
        // one fixed byte come before them.
        EXPECT_EQ(static_cast<std::uint8_t>(file[17]), c.unitByte) << c.machine;
        EXPECT_EQ(static_cast<std::uint8_t>(file[18]), c.machineByte) << c.machine;
        const LoadResult back = readPatternFile(file, request(MachineType::MultiNeedle, GridSystem::English));
        EXPECT_EQ(back.settings.machineType, c.readBackMachine);
        EXPECT_EQ(back.settings.grid, c.grid);
        const auto elements = elementsOf(back.elements);
        ASSERT_EQ(elements.size(), 1u);
        EXPECT_EQ(elements[0].end(), (Point{64, 32})) << "round trip in the machine's own unit";
    }
}

// With applyMachineByte false, the request's multi-needle English settings stay. With true, 0x11
// gives type 2, Metric, and a main grid step of 50. In 0x52, the high nibble 5 gives type 4 and
// the low nibble 2 gives English.
TEST(PatternFileRead, MachineByteIsAppliedOnlyWhenAsked) {
    Header header;
    header.machineByte = 0x11;
    const std::string file = header.bytes() + Bytes().u16(1).u16(2).u16(0).u16(0).u16(10).u16(10).data;
    const LoadResult kept = readPatternFile(file, request(MachineType::MultiNeedle, GridSystem::English, false));
    EXPECT_EQ(kept.settings.machineType, 1);
    EXPECT_EQ(kept.settings.grid, GridSystem::English);
    const LoadResult applied = readPatternFile(file, request(MachineType::MultiNeedle, GridSystem::English, true));
    EXPECT_EQ(applied.settings.machineType, 2);
    EXPECT_EQ(applied.settings.grid, GridSystem::Metric);
    EXPECT_EQ(applied.settings.mainGridStep, 50);
    // High nibbles other than 0 and 1 select the rotating head; a low nibble other than 1 English.
    header.machineByte = 0x52;
    const LoadResult other = readPatternFile(header.bytes(), request());
    EXPECT_EQ(other.settings.machineType, 4);
    EXPECT_EQ(other.settings.grid, GridSystem::English);
}

// A zero unit byte keeps precision 0, and every nonzero one, including 1, 5 and 255, becomes 2.
TEST(PatternFileRead, UnitByteIsNormalised) {
    for (int value : {0, 1, 2, 5, 255}) {
        const auto unit = static_cast<std::uint8_t>(value);
        Header header;
        header.unit = unit;
        const LoadResult loaded = readPatternFile(header.bytes(), request());
        EXPECT_EQ(loaded.settings.precisionSetting, unit == 0 ? 0 : 2) << int(unit);
    }
}

// The table pins the Metric edges: 749 gives 50 and 750 gives 75, 1249 gives 100 and 1250 gives
// 125. Beyond those, 400 and 500 give 50, 870 gives 75, 1000 gives 100, and 3000 stays at 125.
// English gives 5 for 1524, 3 for 762, and 2 for both 100 and -300.
TEST(PatternFileRead, RowDistancesAreSnappedPerGrid) {
    const struct {
        GridSystem grid;
        std::int16_t raw;
        std::int16_t expected;
    } cases[] = {
        {GridSystem::English, 1524, 5}, {GridSystem::English, 762, 3}, {GridSystem::English, 100, 2},
        {GridSystem::English, -300, 2}, {GridSystem::Metric, 870, 75},  {GridSystem::Metric, 400, 50},
        {GridSystem::Metric, 500, 50},  {GridSystem::Metric, 749, 50},  {GridSystem::Metric, 750, 75},
        {GridSystem::Metric, 1000, 100}, {GridSystem::Metric, 1249, 100}, {GridSystem::Metric, 1250, 125},
        {GridSystem::Metric, 3000, 125},
    };
    for (const auto& c : cases) {
        Header header;
        header.machineByte = c.grid == GridSystem::Metric ? 0x01 : 0x00;
        header.frontMiddle = c.raw;
        header.middleBack = c.raw;
        const LoadResult loaded = readPatternFile(header.bytes(), request());
        EXPECT_EQ(loaded.settings.rows.frontMiddleDistance, c.expected) << c.raw;
        EXPECT_EQ(loaded.settings.rows.middleBackDistance, c.expected) << c.raw;
    }
}

// Tracing it: 0x21 gives r and l, 0x30 gives 0 and x, 0xF3 gives x and 0, 0x45 gives nothing, and
// 0x0F gives 0 and 0. That is eight characters from five bytes. The remaining 43 bytes of 0xFF add
// 86 more, 94 in all.
TEST(PatternFileRead, NeedleNibblesDecode) {
    Header header;
    // low nibble first: 1 r, 2 l, 3 x, 0 and 15 "0", 4..14 no character
    header.rows[0] = std::string("\x21\x30\xF3\x45\x0F", 5);
    const LoadResult loaded = readPatternFile(header.bytes(), request());
    EXPECT_EQ(loaded.settings.rows.frontRow.substr(0, 8), "rl0xx000");
    EXPECT_EQ(loaded.settings.rows.frontRow.size(), 94u) << "the nibbles 5 and 4 give no character";
}

// 40000 would be negative if read as signed. Read unsigned, it is 40000 tenths, or 4000 model
// units. With bigData the fixture marks the header's last byte, and records take 32-bit signed
// values: a kind 2 record of three points, where -1000 reads as -100.
TEST(PatternFileRead, SmallDataIsUnsignedAndBigDataSigned) {
    Header small;
    small.machineByte = 0x11; // 1 mm per unit, file unit 0.1 mm
    small.unit = 0;
    const LoadResult a = readPatternFile(small.bytes() + Bytes().u16(1).u16(2).u16(40000).u16(0).u16(0).u16(0).data, request());
    ASSERT_EQ(elementsOf(a.elements).size(), 1u);
    EXPECT_EQ(elementsOf(a.elements)[0].start().x, 4000);

    Header big = small;
    big.bigData = true;
    const LoadResult b = readPatternFile(big.bytes() + Bytes().u16(2).i32(-1000).i32(0).i32(0).i32(500).i32(1000).i32(0).data, request());
    EXPECT_EQ(b.settings.dataWidth, DataWidth::Big);
    ASSERT_EQ(elementsOf(b.elements).size(), 1u);
    EXPECT_EQ(elementsOf(b.elements)[0].start().x, -100);
}

TEST(PatternFileRead, ReadingRoundsHalvesDown) {
    // Multi-needle Metric: model = ceil(raw * 4.0 * 0.04 - 0.5); raw 25 gives 4.0, raw 3 gives 0.48 -> 0,
    // raw 22 gives 3.52 -> 4, raw 9.375 is not representable, so take raw 1 -> 0.16 -> 0.
    const struct {
        std::uint16_t raw;
        std::int32_t model;
    } cases[] = {{25, 4}, {3, 0}, {22, 4}, {1, 0}, {2500, 400}};
    // Each record is a line from (raw, 0) to (0, 0), and only the start x is checked. 2500 gives
    // 2500 × 0.16 - 0.5 = 399.5, which rounds up to 400.
    for (const auto& c : cases) {
        Header header;
        header.machineByte = 0x01;
        const LoadResult loaded =
            readPatternFile(header.bytes() + Bytes().u16(1).u16(2).u16(c.raw).u16(0).u16(0).u16(0).data, request());
        EXPECT_EQ(elementsOf(loaded.elements).at(0).start().x, c.model) << c.raw;
    }
}

// Kind 3 takes no data, so the very next 16-bit value is read as a kind. The one-point record (5,
// 5) gives nothing. 0xFFFF does not stop the reader, which goes on to the two-point kind 4 step.
TEST(PatternFileRead, SkipsUnknownKindsAndShortPolylines) {
    const std::string file = Header().bytes() + Bytes()
                                                    .u16(3)                   // unknown: carries no data
                                                    .u16(1).u16(1).u16(5).u16(5) // one point: nothing
                                                    .u16(0xFFFF)
                                                    .u16(4).u16(2).u16(0).u16(0).u16(0).u16(10)
                                                    .data;
    const LoadResult loaded = readPatternFile(file, request());
    ASSERT_TRUE(loaded.ok());
    const auto elements = elementsOf(loaded.elements);
    ASSERT_EQ(elements.size(), 1u) << "records after the end marker are still read";
    EXPECT_EQ(elements[0].kind, ElementKind::Step);
}

// A short or empty buffer fails the magic check, and a wrong magic reports string id 2015. A count
// of 65,535 backed by only four values is refused as Damaged rather than read past the end.
TEST(PatternFileRead, RefusesWrongMagicAndDamagedRecords) {
    EXPECT_EQ(readPatternFile("TAV", request()).error->code, FormatErrorCode::NotPatternFile);
    EXPECT_EQ(readPatternFile("", request()).error->code, FormatErrorCode::NotPatternFile);
    EXPECT_EQ(readPatternFile("XAVO" + Header().bytes().substr(4), request()).error->stringId(), 2015);

    const std::string valid = Header().bytes() + Bytes().u16(1).u16(3).u16(0).u16(0).u16(64).u16(0).u16(64).u16(64).data;
    // A count of 65,535 with a few bytes behind it, and every cut inside the record.
    const std::string hugeCount = Header().bytes() + Bytes().u16(1).u16(0xFFFF).u16(0).u16(0).u16(1).u16(1).data;
    EXPECT_EQ(readPatternFile(hugeCount, request()).error->code, FormatErrorCode::Damaged);
    // Cuts start at 257 because a header-only file reads as an empty pattern. Every length from
    // there to one byte short of the record must fail with no elements.
    for (std::size_t cut = 257; cut < valid.size(); ++cut) {
        const LoadResult loaded = readPatternFile(valid.substr(0, cut), request());
        EXPECT_FALSE(loaded.ok()) << cut;
        EXPECT_TRUE(loaded.elements.empty());
    }
    // A header cut short is damaged: none of its settings are taken.
    const LoadResult headerCut = readPatternFile(valid.substr(0, 20), request(MachineType::MultiNeedle, GridSystem::English));
    ASSERT_FALSE(headerCut.ok());
    EXPECT_EQ(headerCut.error->code, FormatErrorCode::Damaged);
}

TEST(PatternFileFill, RoundTripsWithItsStitches) {
    // A fill claiming three stitches, which are followed by one more line.
    const std::array<std::int32_t, 6> a{0, 0, 64, 0, StraightBoundary, StraightBoundary};
    const std::array<std::int32_t, 6> b{0, 64, 64, 64, 32, 80};
    ElementList list = listOf({PatternElement::fill(ElementKind::CloseStitch, 4.0, 2.5, 3, a, b), line(0, 0, 0, 64),
                               line(0, 64, 32, 0), line(32, 0, 32, 64), line(32, 64, 64, 0)});
    const PatternSettings settings = PatternSettings::newWindow(MachineType::MultiNeedle, GridSystem::English);
    const std::string file = encode(list, settings);
    const std::string body = records(file);
    // kind 6, count 4, step 25, density 4, boundary A (64 model = 635 file units), B, 4 points
    const std::string fillRecord = Bytes()
                                       .u16(6).u16(4).u8(25).u8(4)
                                       .u16(0).u16(0).u16(635).u16(0).u16(0x7FFF).u16(0x7FFF)
                                       .u16(0).u16(635).u16(635).u16(635).u16(317).u16(793)
                                       .u16(0).u16(0).u16(0).u16(635).u16(317).u16(0).u16(317).u16(635)
                                       .data;
    // Tracing it: kind 6 is CloseStitch, and three joined stitch lines give four points. Step 2.5
    // is stored as the byte 25, and density 4 as 4. In multi-needle English, 64 model units are
    // 635 file units, so 32 becomes 317 with the half dropped. StraightBoundary is written as
    // 0x7FFF, and the last line follows as an ordinary record.
    EXPECT_EQ(body.substr(0, fillRecord.size()), fillRecord);

    LoadResult back = readPatternFile(file, request());
    ASSERT_TRUE(back.ok());
    const auto elements = elementsOf(back.elements);
    ASSERT_EQ(elements.size(), 5u);
    EXPECT_EQ(elements[0].kind, ElementKind::CloseStitch);
    EXPECT_EQ(elements[0].fill().pointCount, 3) << "the stitch lines it owns, as the fill tool counts them";
    EXPECT_DOUBLE_EQ(elements[0].fill().stitchStep, 2.5);
    EXPECT_EQ(elements[0].fill().boundaryA[4], StraightBoundary);
    EXPECT_EQ(elements[0].fill().boundaryB[2], 64);
    EXPECT_EQ(elements[1].colour, ElementColours{}.arc) << "fill stitches take the arc colour";
    EXPECT_EQ(elements[4].colour, ElementColours{}.line);
    // The fill's step and density also become the settings of the pattern read back.
    EXPECT_DOUBLE_EQ(back.settings.fillStitchStep, 2.5);
    EXPECT_DOUBLE_EQ(back.settings.fillDensity, 4.0);
}

TEST(PatternFileFill, SavedAndReopenedThreeTimesIsWrittenByteForByteTheSame) {
    // Two fills as the fill tool leaves them (the fill, then the stitch lines it counts),
    // with a path between and after them.
    const std::array<std::int32_t, 6> a{0, 0, 128, 0, StraightBoundary, StraightBoundary};
    const std::array<std::int32_t, 6> b{0, 128, 128, 128, 64, 160};
    ElementList pattern = listOf({
        PatternElement::fill(ElementKind::Tatami, 4.0, 4.0, 3, a, b),
        line(0, 0, 0, 128), line(0, 128, 64, 0), line(64, 0, 128, 128),
        step(128, 128, 192, 128), line(192, 128, 256, 128),
        PatternElement::fill(ElementKind::CloseStitch, 8.0, 2.5, 2, a, b),
        line(256, 128, 256, 0), line(256, 0, 320, 128),
        line(320, 128, 384, 0),
    });
    TempDir dir;
    PatternSettings settings = PatternSettings::newWindow(MachineType::MultiNeedle, GridSystem::English);
    std::vector<std::string> written;
    // Each round saves, reopens through loadPatternFromPath, and carries the reopened elements and
    // settings into the next round, so each file is written from what the last one read back.
    for (int round = 0; round < 4; ++round) {
        const auto path = dir / ("round" + std::to_string(round) + ".qui");
        const SaveResult saved = writePatternFile(SaveRequest{pattern, settings, "P", path});
        ASSERT_TRUE(saved.ok()) << round;
        written.push_back(*readFileBytes(path));
        LoadResult reopened = loadPatternFromPath(path, request(MachineType::MultiNeedle, GridSystem::English));
        ASSERT_TRUE(reopened.ok()) << round;
        ASSERT_EQ(elementsOf(reopened.elements).size(), 10u) << "round " << round << ": no stitch line is added";
        pattern = std::move(reopened.elements);
        settings = reopened.settings;
    }
    // The records never change. The header changes once: the needle rows' 0xFF padding
    // reads back as "0" needles and is written as such from then on.
    for (int round = 1; round < 4; ++round) EXPECT_EQ(records(written[round]), records(written[0])) << round;
    for (int round = 2; round < 4; ++round) EXPECT_EQ(written[round], written[1]) << "round " << round;
    // Each fill record still carries its own stitches: 3 lines, 4 points; 2 lines, 3 points.
    const std::string body = records(written[0]);
    // Tatami is kind 7 here, and its three stitch lines give a count of 4 points.
    EXPECT_EQ(body.substr(0, 4), Bytes().u16(7).u16(4).data);
    const auto fills = elementsOf(pattern);
    EXPECT_EQ(fills[0].fill().pointCount, 3);
    EXPECT_EQ(fills[6].fill().pointCount, 2);
}

TEST(PatternFileFill, FillsClaimTheNextUnclaimedLinesAndWriteTheLiveOnes) {
    const std::array<std::int32_t, 6> boundary{0, 0, 10, 0, StraightBoundary, StraightBoundary};
    PatternElement hidden = line(90, 90, 99, 99);
    hidden.state = ElementState::Cut;
    // Two fills in a row, then their stitches with a hidden line and a step among them,
    // then one line of the path.
    ElementList list = listOf({PatternElement::fill(ElementKind::Tatami, 4.0, 4.0, 2, boundary, boundary),
                               PatternElement::fill(ElementKind::CloseStitch, 4.0, 4.0, 2, boundary, boundary),
                               line(0, 0, 0, 1), hidden, line(0, 1, 0, 2), step(0, 2, 0, 3), line(0, 3, 0, 4),
                               line(0, 4, 0, 5), line(0, 5, 0, 6)});
    const LoadResult back = readPatternFile(encode(list, PatternSettings{}), request());
    ASSERT_TRUE(back.ok());
    std::vector<std::pair<ElementKind, Point>> got;
    for (const PatternElement& e : elementsOf(back.elements)) got.emplace_back(e.kind, e.end());
    // First fill: the first line and the hidden one, which is not written; second fill: the
    // two lines after them, the second of which does not join the first and is written as a
    // line of its own; then the step and the last two lines as they were.
    const std::vector<std::pair<ElementKind, Point>> expected = {
        {ElementKind::Tatami, {0, 0}}, {ElementKind::Line, {0, 1}}, {ElementKind::CloseStitch, {0, 0}},
        {ElementKind::Line, {0, 2}},   {ElementKind::Line, {0, 4}}, {ElementKind::Step, {0, 3}},
        {ElementKind::Line, {0, 5}},   {ElementKind::Line, {0, 6}}};
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, expected[i].first) << i;
        if (got[i].first == ElementKind::Line || got[i].first == ElementKind::Step) {
            EXPECT_EQ(got[i].second, expected[i].second) << i;
        }
    }
    // The first fill, with count 2, claims the first line and the Cut one, and only the live line
    // is written. The second fill passes the step and claims (0,1)-(0,2) and (0,3)-(0,4). The
    // latter starts at (0,3) instead of (0,2), so it is written as a line of its own, ahead of the
    // step it passed. Each fill reads back with count 1.
    EXPECT_EQ(elementsOf(back.elements)[0].fill().pointCount, 1);
    EXPECT_EQ(elementsOf(back.elements)[2].fill().pointCount, 1);
}

TEST(PatternFileFill, CountNeverClaimsMoreThanTheLinesThatFollow) {
    const std::array<std::int32_t, 6> boundary{0, 0, 10, 0, StraightBoundary, StraightBoundary};
    ElementList list = listOf({PatternElement::fill(ElementKind::Tatami, 4.0, 4.0, 10, boundary, boundary),
                               line(0, 0, 10, 0), line(10, 0, 10, 10)});
    const std::string file = encode(list, PatternSettings{});
    const std::string body = records(file);
    // Ten stitches are claimed but only two lines follow, so the count is cut to three points.
    // body[2] is the low byte of that 16-bit count.
    EXPECT_EQ(static_cast<std::uint8_t>(body[2]), 3) << "two lines give three points";
    const LoadResult back = readPatternFile(file, request());
    ASSERT_TRUE(back.ok()) << "a following record must parse";
    EXPECT_EQ(elementsOf(back.elements).size(), 3u);

    // A fill with no stitches at all writes an empty point list.
    ElementList alone = listOf({PatternElement::fill(ElementKind::Tatami, 4.0, 4.0, 5, boundary, boundary)});
    // Even with nothing after it, the fill writes a record with no points and reads back as one
    // element.
    const LoadResult backAlone = readPatternFile(encode(alone, PatternSettings{}), request());
    ASSERT_TRUE(backAlone.ok());
    EXPECT_EQ(elementsOf(backAlone.elements).size(), 1u);
}

// This is a kind 7 record with no points, a step byte of 90, a density byte of 0, and 24 zero
// boundary bytes. Neither value reaches the settings, which keep 4.0.
TEST(PatternFileFill, OutOfRangeParametersAreNotInstalled) {
    const std::string file = Header().bytes() + Bytes().u16(7).u16(0).u8(90).u8(0).repeat(24, 0).data;
    const LoadResult loaded = readPatternFile(file, request());
    ASSERT_TRUE(loaded.ok());
    EXPECT_DOUBLE_EQ(loaded.settings.fillDensity, 4.0);
    EXPECT_DOUBLE_EQ(loaded.settings.fillStitchStep, 4.0);
}

// Each line starts where the one before ends, so all 70000 join one run. A record's count stops at
// 65,535 points, which is 65,534 lines, and the rest continue in further records; indexes 65533 to
// 65535 sit at that seam. Big data is needed because y reaches 70000 mm, or 700,000 file units.
TEST(PatternFileWrite, LongRunsContinueInFurtherRecords) {
    ElementList list;
    const int segments = 70000;
    for (int i = 0; i < segments; ++i) list.push_back(line(i % 2 ? 10 : 0, i, i % 2 ? 0 : 10, i + 1));
    PatternSettings settings = PatternSettings::newWindow(MachineType::SingleHead, GridSystem::Metric);
    settings.dataWidth = DataWidth::Big;
    const std::string file = encode(list, settings);
    const std::string body = records(file);
    // Bytes 2 and 3 of the records are the first count, low byte first.
    EXPECT_EQ(static_cast<std::uint8_t>(body[2]) | static_cast<std::uint8_t>(body[3]) << 8, 0xFFFF);
    const LoadResult back = readPatternFile(file, request());
    ASSERT_TRUE(back.ok());
    const auto elements = elementsOf(back.elements);
    ASSERT_EQ(elements.size(), static_cast<std::size_t>(segments));
    for (int i : {0, 65533, 65534, 65535, segments - 1}) {
        EXPECT_EQ(elements[i].start(), (Point{i % 2 ? 10 : 0, i})) << i;
        EXPECT_EQ(elements[i].end(), (Point{i % 2 ? 0 : 10, i + 1})) << i;
    }
}

// Single-head Metric writes ten file units per millimetre, so 7000 becomes 70,000. That is above
// 65,535, so small data refuses it as SmallDataOverflow rather than wrapping it. Big data takes
// it, but 300,000,000 mm is 3,000,000,000 units, past the signed 32-bit maximum of 2,147,483,647.
TEST(PatternFileWrite, ValuesThatDoNotFitAreRefusedNotWrapped) {
    PatternSettings small = PatternSettings::newWindow(MachineType::SingleHead, GridSystem::Metric);
    ElementList wide = listOf({line(0, 0, 7000, 0)}); // 70,000 file units
    EncodedFile refused = encodePatternFile(wide, 0, 0, small, "T");
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, FormatErrorCode::SmallDataOverflow);

    PatternSettings big = small;
    big.dataWidth = DataWidth::Big;
    EXPECT_FALSE(encodePatternFile(wide, 0, 0, big, "T").error);
    ElementList huge = listOf({line(0, 0, 300000000, 0)});
    EXPECT_EQ(encodePatternFile(huge, 0, 0, big, "T").error->code, FormatErrorCode::ValueDoesNotFit);

    // Fill points are 16-bit whatever the data width.
    const std::array<std::int32_t, 6> boundary{0, 0, 10, 0, StraightBoundary, StraightBoundary};
    ElementList fill = listOf({PatternElement::fill(ElementKind::Tatami, 4, 4, 1, boundary, boundary), line(0, 0, 7000, 0)});
    EXPECT_EQ(encodePatternFile(fill, 0, 0, big, "T").error->code, FormatErrorCode::ValueDoesNotFit);

    // A needle row holds 96 positions, so an L at index 96 has nowhere to go.
    PatternSettings badRow = PatternSettings{};
    badRow.rows.frontRow = std::string(96, '0') + "L";
    EXPECT_EQ(encodePatternFile(wide, 0, 0, badRow, "T").error->code, FormatErrorCode::ValueDoesNotFit);
    badRow.rows.frontRow = "L" + std::string(200, '0');
    EXPECT_FALSE(encodePatternFile(listOf({line(0, 0, 10, 0)}), 0, 0, badRow, "T").error)
        << "padding past position 96 carries nothing and is dropped";
}

// With 1 mm units, the line (300, 400)-(400, 450) is 100 by 50. Type 1 puts the minimum corner at
// (0, 0). Type 2 puts the maximum corner at (3810, 3810), so the start is (3710, 3760). Type 4
// moves min x to 0 and max y to 3810. The file holds the moved coordinates, but the list moves
// only when applyPlacement is called.
TEST(PatternFileSave, WritesAtTheMachineOriginAndReturnsThePlacementToApply) {
    TempDir dir;
    const struct {
        int machine;
        Point start;
        Point end;
    } cases[] = {
        {1, {0, 0}, {100, 50}},        // minimum corner to (0, 0)
        {2, {3710, 3760}, {3810, 3810}}, // maximum corner to the work area's far corner
        {4, {0, 3760}, {100, 3810}},   // min x to 0, max y to the work-area height
    };
    for (const auto& c : cases) {
        ElementList list = listOf({line(300, 400, 400, 450)});
        PatternSettings settings = PatternSettings::newWindow(c.machine, GridSystem::Metric);
        SaveRequest save{list, settings, "P", dir / "p.qui"};
        const SaveResult result = writePatternFile(save);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(asElement(list.front())->start(), (Point{300, 400})) << "the writer leaves the pattern alone";
        EXPECT_EQ(result.placement.firstStart, c.start);
        // The file holds the pattern where the placement puts it.
        const LoadResult written = readPatternFile(*readFileBytes(dir / "p.qui"), request(c.machine, GridSystem::Metric));
        ASSERT_EQ(elementsOf(written.elements).size(), 1u);
        EXPECT_EQ(elementsOf(written.elements)[0].start(), c.start) << c.machine;

        applyPlacement(list, result.placement);
        const PatternElement& moved = *asElement(list.front());
        EXPECT_EQ(moved.start(), c.start) << c.machine;
        EXPECT_EQ(moved.end(), c.end) << c.machine;
    }

    // A refused save leaves the old file and the pattern as they were.
    const auto target = dir / "keep.qui";
    ASSERT_FALSE(writeFileAtomically(target, "old"));
    // Once placed, the line is 8700 mm wide, or 87,000 file units, which is too wide for small
    // data. The save is refused and the old file keeps its content.
    ElementList list = listOf({line(300, 400, 9000, 450)});
    PatternSettings settings = PatternSettings::newWindow(MachineType::SingleHead, GridSystem::Metric);
    SaveRequest save{list, settings, "P", target};
    const SaveResult refused = writePatternFile(save);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(*readFileBytes(target), "old");
    EXPECT_EQ(asElement(list.front())->start(), (Point{300, 400}));

    // An unwritable target reports the failure and moves nothing.
    list = listOf({line(300, 400, 400, 450)});
    // A folder that does not exist gives CannotWrite, and the pattern stays where it was.
    SaveRequest nowhere{list, PatternSettings{}, "P", dir / "missing-folder" / "p.qui"};
    const SaveResult failed = writePatternFile(nowhere);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error->code, FormatErrorCode::CannotWrite);
    EXPECT_EQ(asElement(list.front())->start(), (Point{300, 400}));
}

TEST(PatternFileWrite, AnElementAfterAGapStartsARecordOfItsOwn) {
    PatternElement cutLine = line(10, 0, 20, 0);
    cutLine.state = ElementState::Cut;
    PatternElement cutStep = step(40, 0, 50, 0);
    cutStep.state = ElementState::Cut;
    // A Cut leaves gaps before a line, a step and a line again; an arc carries its own start
    // anyway, and what follows it starts where it ends.
    ElementList list = listOf({line(0, 0, 10, 0), cutLine, line(20, 0, 30, 0), line(30, 0, 40, 0), cutStep,
                               step(50, 0, 60, 0), step(60, 0, 60, 10), line(70, 10, 80, 10),
                               curve(ElementKind::Arc, {80, 10}, {85, 15}, {90, 10}), line(90, 10, 99, 10)});
    const PatternSettings settings = PatternSettings::newWindow(MachineType::SingleHead, GridSystem::Metric);
    const std::string file = encode(list, settings);
    const std::string expected = Bytes()
                                     .u16(1).u16(2).u16(0).u16(0).u16(100).u16(0)
                                     .u16(1).u16(3).u16(200).u16(0).u16(300).u16(0).u16(400).u16(0)
                                     .u16(4).u16(3).u16(500).u16(0).u16(600).u16(0).u16(600).u16(100)
                                     .u16(1).u16(2).u16(700).u16(100).u16(800).u16(100)
                                     .u16(2).u16(800).u16(100).u16(850).u16(150).u16(900).u16(100)
                                     .u16(1).u16(2).u16(900).u16(100).u16(990).u16(100)
                                     .u16(0xFFFF)
                                     .data;
    // Tracing it: the first line stands alone. After the Cut line, (20,0) opens a kind 1 record
    // that the next line extends to (40,0). After the Cut step, the step at (50,0) opens a kind 4
    // record that the second step extends. The line at (70,10) does not start at (60,10), so it
    // opens its own record. The arc follows, and the last line repeats (90,10) as its start.
    EXPECT_EQ(records(file), expected);

    // Read back, every element that shows keeps its own points.
    const LoadResult back = readPatternFile(file, request(MachineType::SingleHead, GridSystem::Metric));
    ASSERT_TRUE(back.ok());
    std::vector<PatternElement> shown;
    // Cut elements are not written, so the elements read back are compared with the live elements
    // only, in order.
    for (const PatternElement& element : elementsOf(list))
        if (element.isLive()) shown.push_back(element);
    const auto read = elementsOf(back.elements);
    ASSERT_EQ(read.size(), shown.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].kind, shown[i].kind) << i;
        EXPECT_EQ(read[i].start(), shown[i].start()) << i;
        EXPECT_EQ(read[i].end(), shown[i].end()) << i;
    }
}

TEST(PatternFileFill, WhatHidesOrDiscardsStitchesNeverGivesTheFillAnotherLine) {
    const std::array<std::int32_t, 6> boundary{0, 0, 10, 0, StraightBoundary, StraightBoundary};
    const auto fill = [&](std::int32_t count) {
        return Entry(PatternElement::fill(ElementKind::CloseStitch, 4, 3.0, count, boundary, boundary));
    };
    const auto selected = [](PatternElement element) {
        element.state = ElementState::Selected;
        return Entry(element);
    };
    // What a file read back holds: fills with their stitch count, lines with their points.
    struct Row {
        ElementKind kind;
        std::int32_t count;
        Point from;
        Point to;
    };
    // Fills are kept in any state and show only their count. Other elements are kept only when
    // live, with their end points.
    const auto rowsOf = [](const ElementList& list) {
        std::vector<Row> rows;
        for (const PatternElement& e : elementsOf(list)) {
            if (isFill(e.kind))
                rows.push_back({e.kind, e.fill().pointCount, {}, {}});
            else if (e.isLive())
                rows.push_back({e.kind, 0, e.start(), e.end()});
        }
        return rows;
    };
    // Ids go to elements only. replaceAll gets the last id, so elements appended later continue
    // the numbering.
    const auto documentOf = [](std::vector<Entry> entries) {
        ElementList list;
        std::int32_t id = 0;
        for (Entry& entry : entries) {
            if (PatternElement* element = asElement(entry)) element->id = ++id;
            list.push_back(std::move(entry));
        }
        auto doc = std::make_unique<CMyDoc>();
        doc->replaceAll(std::move(list), id);
        return doc;
    };
    constexpr ElementKind F = ElementKind::CloseStitch;
    constexpr ElementKind L = ElementKind::Line;
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::function<void(CMyDoc&)> edit;
        std::vector<Row> saved;
    };
    // Cutting the middle stitch leaves the fill with one stitch, and the third stitch, which no
    // longer joins, is written as a plain line; undo brings back all three. When every claimed
    // stitch is cut or undone, the file holds no fill at all. Lines drawn afterwards are never
    // claimed, not even one starting where the last live stitch ends.
    const Case table[] = {
        {"the middle stitch cut",
         {fill(3), line(0, 0, 0, 10), selected(line(0, 10, 5, 0)), line(5, 0, 5, 10), line(5, 10, 20, 10)},
         [](CMyDoc& doc) { doc.cutSelection(); },
         {{F, 1, {}, {}}, {L, 0, {0, 0}, {0, 10}}, {L, 0, {5, 0}, {5, 10}}, {L, 0, {5, 10}, {20, 10}}}},
        {"the cut undone",
         {fill(3), line(0, 0, 0, 10), selected(line(0, 10, 5, 0)), line(5, 0, 5, 10), line(5, 10, 20, 10)},
         [](CMyDoc& doc) {
             doc.cutSelection();
             doc.undoLast();
         },
         {{F, 3, {}, {}}, {L, 0, {0, 0}, {0, 10}}, {L, 0, {0, 10}, {5, 0}}, {L, 0, {5, 0}, {5, 10}},
          {L, 0, {5, 10}, {20, 10}}}},
        {"every stitch cut",
         {fill(2), selected(line(0, 0, 0, 10)), selected(line(0, 10, 5, 0)), line(5, 0, 20, 0)},
         [](CMyDoc& doc) { doc.cutSelection(); },
         {{L, 0, {5, 0}, {20, 0}}}},
        {"both stitches undone, two lines drawn",
         {fill(2), line(0, 0, 0, 10), line(0, 10, 5, 0)},
         [](CMyDoc& doc) {
             doc.undoLast();
             doc.undoLast();
             doc.append(line(0, 0, 20, 0));
             doc.append(line(20, 0, 20, 20));
         },
         {{L, 0, {0, 0}, {20, 0}}, {L, 0, {20, 0}, {20, 20}}}},
        {"the last stitch undone, a line drawn",
         {fill(2), line(0, 0, 0, 10), line(0, 10, 5, 0)},
         [](CMyDoc& doc) {
             doc.undoLast();
             doc.append(line(0, 10, 20, 10));
         },
         {{F, 1, {}, {}}, {L, 0, {0, 0}, {0, 10}}, {L, 0, {0, 10}, {20, 10}}}},
    };
    const PatternSettings settings = PatternSettings::newWindow(MachineType::SingleHead, GridSystem::Metric);
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CMyDoc> doc = documentOf(c.entries);
        c.edit(*doc);
        // The document's whole list goes to the encoder, hidden entries included, and the writer
        // leaves those entries out.
        const LoadResult back = readPatternFile(encode(doc->elements(), settings),
                                                request(MachineType::SingleHead, GridSystem::Metric));
        ASSERT_TRUE(back.ok());
        const std::vector<Row> rows = rowsOf(back.elements);
        ASSERT_EQ(rows.size(), c.saved.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i].kind, c.saved[i].kind);
            EXPECT_EQ(rows[i].count, c.saved[i].count);
            EXPECT_EQ(rows[i].from, c.saved[i].from);
            EXPECT_EQ(rows[i].to, c.saved[i].to);
        }
    }
}
