// What a drawing import tells the quilter besides its elements: a drawing that yields nothing
// is refused with the reason, a drawing without units says how large it came in, compressed
// SVG is read, and a file whose name selects no reader says so.

#include "formats/DxfImport.h"
#include "formats/FileFormat.h"
#include "formats/SvgReader.h"
#include "storage/FileIO.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace korva;

namespace {

// Joins the values with a newline after each one, which gives DXF its group code and value lines:
// lines({"0", "EOF"}) gives "0\nEOF\n", and an empty list gives an empty string.
std::string lines(std::initializer_list<std::string> values) {
    std::string out;
    for (const std::string& v : values) out += v + "\n";
    return out;
}

// A viewBox of 0 0 100 100 against a width and height of 100mm makes one user unit one millimetre,
// so the sizes in the bodies below read as millimetres.
std::string svg(const std::string& body) {
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100' width='100mm' height='100mm'>" + body + "</svg>";
}

// Window bits of 16 + MAX_WBITS make zlib write a gzip header and trailer instead of a zlib
// wrapper. The buffer is deflateBound plus some slack, so one deflate call with Z_FINISH can end
// the stream. Failures go through EXPECT and do not abort the helper.
std::string gzip(const std::string& text) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

} // namespace

// One table drives both readers because readDxf and readSvg share a signature. Each case gives the
// exact English message, so any change to the wording, or to how skipped items are counted and
// ordered, shows here. In the hidden-layer case, layer A has a negative colour in group 62, which
// is how DXF switches a layer off. The second LINE carries group 67 set to 1, which puts it in
// paper space.
TEST(ImportOutcome, ADrawingThatYieldsNothingIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        LoadResult (*reader)(std::string_view, const ReadRequest&);
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"only texts and a dimension", &readDxf,
         lines({"0", "TEXT", "1", "a", "0", "MTEXT", "1", "b", "0", "DIMENSION", "0", "EOF"}),
         "Nothing in this drawing could be imported: it holds only text: 2, dimension: 1"},
        {"an empty DXF file", &readDxf, "", "Nothing in this drawing could be imported: it holds no lines, arcs or curves"},
        {"lines on hidden layers and in paper space", &readDxf,
         lines({"0", "SECTION", "2", "TABLES", "0", "LAYER", "2", "A", "62", "-1", "0", "ENDSEC", "0", "LINE", "8", "A", "10",
                "0", "20", "0", "11", "9", "21", "9", "0", "LINE", "67", "1", "10", "0", "20", "0", "11", "9", "21", "9"}),
         "Nothing in this drawing could be imported: it holds only shape on a hidden layer: 1, shape in paper space: 1"},
        {"every shape smaller than a unit", &readDxf,
         lines({"0", "LINE", "10", "0.1", "20", "0.1", "11", "0.3", "21", "0.2", "0", "CIRCLE", "10", "5.5", "20", "5.5", "40",
                "0.2", "0", "TEXT"}),
         "Nothing in this drawing could be imported: every shape in it is smaller than one unit of the pattern (0.4 mm); "
         "it also holds text: 1"},
        {"an SVG of texts, flowed text among them", &readSvg,
         svg("<text>a</text><flowRoot><flowPara>b</flowPara></flowRoot><image href='x.png'/>"),
         "Nothing in this drawing could be imported: it holds only text: 2, picture: 1"},
        {"an SVG of nothing", &readSvg, svg(""), "Nothing in this drawing could be imported: it holds no lines, arcs or curves"},
        {"an SVG curve smaller than a unit", &readSvg, svg("<path d='M1 1 C1.01 1.01 1.02 1.02 1.03 1'/>"),
         "Nothing in this drawing could be imported: every shape in it is smaller than one unit of the pattern (0.4 mm)"},
    };
    // ASSERT_FALSE ends the test at the first case that reads, so the lines after it, which
    // dereference error, only run for refused cases.
    for (const Case& c : cases) {
        const LoadResult loaded = c.reader(c.bytes, ReadRequest{});
        ASSERT_FALSE(loaded.ok()) << c.name;
        EXPECT_EQ(loaded.error->code, FormatErrorCode::NothingImported) << c.name;
        EXPECT_EQ(loaded.error->englishText(), c.message) << c.name;
        EXPECT_TRUE(loaded.elements.empty()) << c.name;
    }
}

// The drawing is a bare LINE with no sections and no EOF, and readDxf still takes it. With no
// units stated, the note reports the extent as 1/64-inch units: 640 / 64 = 10 in, and 10 × 25.4 =
// 254.0 mm; 320 gives 5 in and 127.0 mm. The checks look for fragments rather than the whole
// sentence.
TEST(ImportOutcome, ADrawingWithoutUnitsSaysHowLargeItCameIn) {
    // 640 by 320 units of 1/64 inch: 10 by 5 inches.
    const std::string drawing = lines({"0", "LINE", "10", "0", "20", "0", "11", "640", "21", "320"});
    const LoadResult unitless = readDxf(drawing, ReadRequest{});
    ASSERT_TRUE(unitless.ok());
    ASSERT_EQ(unitless.notes.size(), 1U);
    EXPECT_NE(unitless.notes[0].find("states no units"), std::string::npos) << unitless.notes[0];
    EXPECT_NE(unitless.notes[0].find("254.0 x 127.0 mm (10.00 x 5.00 in)"), std::string::npos) << unitless.notes[0];
    EXPECT_NE(unitless.notes[0].find("Pattern Size"), std::string::npos) << unitless.notes[0];
    // A drawing that states its units comes in at its true size and needs no word.
    const LoadResult inches =
        readDxf(lines({"0", "SECTION", "2", "HEADER", "9", "$INSUNITS", "70", "1", "0", "ENDSEC"}) + drawing, ReadRequest{});
    // The prepended HEADER sets $INSUNITS with group 70 to 1, the DXF value for inches, so the
    // same LINE arrives at its true size.
    ASSERT_TRUE(inches.ok());
    EXPECT_TRUE(inches.notes.empty());
}

// The packed read must match the plain one in element count and in the end point of the first
// element, so the gzip layer changes nothing about what the SVG yields.
TEST(ImportOutcome, CompressedSvgIsReadAndItsDamageRefused) {
    const std::string drawing = svg("<line x1='0' y1='0' x2='10' y2='0'/>");
    const LoadResult plain = readSvg(drawing, ReadRequest{});
    const LoadResult packed = readSvgz(gzip(drawing), ReadRequest{});
    ASSERT_TRUE(plain.ok());
    ASSERT_TRUE(packed.ok()) << packed.error->englishText();
    ASSERT_EQ(packed.elements.size(), plain.elements.size());
    EXPECT_EQ(asElement(*packed.elements.begin())->end(), asElement(*plain.elements.begin())->end());

    // The four refusals are: the valid stream cut in half, plain SVG bytes with no gzip header, no
    // bytes at all, and 64 << 20 = 67,108,864 blanks inside an SVG, which the reader must not
    // expand and accept.
    const std::string whole = gzip(drawing);
    struct Refusal {
        const char* name;
        std::string bytes;
    };
    const Refusal refusals[] = {
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"not compressed at all", drawing},
        {"empty", ""},
        // 64 MB of blanks pack into some 64 KB: far more than any drawing expands to.
        {"a file made to expand", gzip(svg(std::string(64 << 20, ' ')))},
    };
    // Only the refusal and the empty element list are checked. No error code is pinned, so any
    // reason for refusing passes.
    for (const Refusal& r : refusals) {
        const LoadResult loaded = readSvgz(r.bytes, ReadRequest{});
        EXPECT_FALSE(loaded.ok()) << r.name;
        EXPECT_TRUE(loaded.elements.empty()) << r.name;
    }
}

// loadPatternFromPath chooses the reader from the extension. "a.svgz" reaches the compressed SVG
// reader, while "a.Svg" selects none, so the match is case-sensitive here, and the NoReader
// message quotes the extension as it was written. An empty ".dxf" does reach the DXF reader and
// fails as NothingImported.
TEST(ImportOutcome, FilesAreReadByTheirExtensionOrRefusedSayingWhy) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korva-import-outcome";
    std::filesystem::create_directories(folder);
    const std::string drawing = svg("<line x1='0' y1='0' x2='10' y2='0'/>");
    // writeFileAtomically's result holds a value only when writing failed, so has_value() being
    // false means the file is in place.
    ASSERT_FALSE(writeFileAtomically(folder / "a.svgz", gzip(drawing)).has_value());
    ASSERT_FALSE(writeFileAtomically(folder / "a.Svg", drawing).has_value());
    ASSERT_FALSE(writeFileAtomically(folder / "empty.dxf", "").has_value());
    const LoadResult svgz = loadPatternFromPath(folder / "a.svgz", ReadRequest{});
    EXPECT_TRUE(svgz.ok());
    EXPECT_EQ(svgz.elements.size(), 1U);
    const LoadResult mixed = loadPatternFromPath(folder / "a.Svg", ReadRequest{});
    ASSERT_FALSE(mixed.ok());
    EXPECT_EQ(mixed.error->code, FormatErrorCode::NoReader);
    EXPECT_NE(mixed.error->englishText().find("\".Svg\""), std::string::npos) << mixed.error->englishText();
    const LoadResult empty = loadPatternFromPath(folder / "empty.dxf", ReadRequest{});
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.error->code, FormatErrorCode::NothingImported);
    std::filesystem::remove_all(folder);
}
