// Every reader against damaged input: each truncation of a small valid file, seeded random
// byte changes and absurd counts. A reader may load or refuse, but it must not crash, read
// past its data, hang, or build more than its input can describe; a refusal loads nothing.

#include "formats/FileFormat.h"
#include "formats/ImportedPath.h"
#include "formats/PatternFileFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sys/stat.h>

using namespace korva;
using korva::testing::Bytes;
using korva::testing::Header;

namespace {

// A small .qui file: the fixture header with its first row set, followed by a run of 16-bit
// records closed by 0xFFFF. SamplesLoad requires it to load with elements, so damage tests start
// from input known to be good.
std::string patternSample() {
    Header header;
    header.rows[0] = std::string("\x21\x30", 2);
    return header.bytes() + Bytes()
                                .u16(1).u16(3).u16(0).u16(0).u16(635).u16(0).u16(635).u16(635)
                                .u16(2).u16(635).u16(635).u16(800).u16(700).u16(900).u16(635)
                                .u16(6).u16(3).u8(40).u8(4).repeat(24, 1).u16(0).u16(0).u16(10).u16(10).u16(20).u16(0)
                                .u16(4).u16(2).u16(900).u16(635).u16(0).u16(0)
                                .u16(0xFFFF)
                                .data;
}

// A .pmd file: a fixed header of 32-bit, 16-bit and padding fields, then four records of types 1,
// 2, 3 and 5.
std::string pmdSample() {
    Bytes b;
    b.i32(2).repeat(28, 0).i32(0).i32(0).i32(5080).i32(5080).i32(3);
    for (int i = 0; i < 8; ++i) b.u16(257);
    b.repeat(24, 0);
    for (int i = 0; i < 4; ++i) b.u16(1);
    // Appends to b by reference, so records follow the header in call order. Each record is its
    // six given values, then eight fixed 32-bit values with the type third among them.
    auto record = [&](std::int32_t type, std::initializer_list<std::int32_t> points) {
        for (std::int32_t v : points) b.i32(v);
        b.i32(300).i32(450).i32(type).i32(0).i32(0).i32(0).i32(2000).i32(2000);
    };
    record(1, {0, 0, 2540, 0, 0, 0});
    record(2, {2540, 0, 0, 2540, 2000, 2000});
    record(3, {0, 0, 0, 0, 0, 2000});
    record(5, {0, 2000, 100, 100, 0, 0});
    return b.data;
}

// An older-style drawing with padded group codes. The first two entities end their lines with CR
// LF and the rest with LF alone, so one file exercises both. It holds a line, an arc whose start
// angle of 350 is above its end angle of 10, and a two-vertex polyline closed by SEQEND.
std::string dxfSample() {
    return "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
           "  0\r\nLINE\r\n  5\r\n1F\r\n  8\r\n0\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n 11\r\n100.0\r\n 21\r\n0.0\r\n 31\r\n0.0\r\n"
           "  0\r\nARC\r\n  5\r\n20\r\n  8\r\n0\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n 40\r\n100.0\r\n 50\r\n350.0\r\n 51\r\n10.0\r\n"
           "  0\nPOLYLINE\n  5\n21\n  8\n0\n 66\n     1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 70\n     1\n  0\nVERTEX\n"
           "  5\n22\n  8\n0\n 10\n10.0\n 20\n10.0\n 30\n0.0\n  0\nVERTEX\n"
           "  5\n23\n  8\n0\n 10\n50.0\n 20\n10.0\n 30\n0.0\n  0\nSEQEND\n"
           "  0\nENDSEC\n  0\nEOF\n";
}

// A drawing of today's CAD programs: group codes without padding, a layer table, blocks
// nested in blocks, curves of every kind.
std::string modernDxfSample() {
    return "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
           "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nOFF\n70\n0\n62\n-7\n0\nENDTAB\n0\nENDSEC\n"
           "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nLEAF\n10\n1\n20\n1\n0\nCIRCLE\n10\n0\n20\n0\n40\n3\n0\nENDBLK\n"
           "0\nBLOCK\n2\nTREE\n0\nINSERT\n2\nLEAF\n10\n5\n20\n5\n41\n2\n42\n1\n50\n30\n0\nENDBLK\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n"
           "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n1\n10\n0\n20\n0\n42\n0.5\n10\n10\n20\n0\n10\n10\n20\n10\n"
           "0\nELLIPSE\n10\n50\n20\n50\n11\n20\n21\n0\n40\n0.5\n41\n0\n42\n3.1\n"
           "0\nSPLINE\n71\n3\n72\n8\n73\n4\n40\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n40\n1\n"
           "10\n0\n20\n0\n10\n10\n20\n20\n10\n20\n20\n20\n10\n30\n20\n0\n"
           "0\nPOLYLINE\n66\n1\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n42\n-1\n0\nVERTEX\n10\n5\n20\n0\n0\nSEQEND\n"
           "0\nINSERT\n2\nTREE\n10\n100\n20\n0\n70\n2\n71\n2\n44\n30\n45\n30\n"
           "0\nLINE\n8\nOFF\n10\n0\n20\n0\n11\n1\n21\n1\n0\nTEXT\n1\nx\n0\nENDSEC\n0\nEOF\n";
}

// Exercises the viewBox scale against millimetre sizes, a nested transform, every path command in
// its absolute or relative form, the basic shapes, a group hidden with display:none, and a text
// element.
std::string svgSample() {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='100mm' height='50mm' viewBox='0 0 200 100'>"
           "<g transform='translate(5 5) rotate(10)'><path d='M0 0 C10 -10 20 -10 30 0 s20 10 30 0 Q70 -10 80 0 t20 0 "
           "A10 5 30 1 1 120 10 h10 v10 z'/><circle cx='50' cy='50' r='10'/><ellipse cx='80' cy='50' rx='10' ry='4'/>"
           "<rect x='0' y='60' width='40' height='20' rx='4'/><polygon points='0,0 5,5 0,5'/></g>"
           "<g style='display:none'><line x1='0' y1='0' x2='9' y2='9'/></g><text>t</text></svg>";
}

// A header line and a marker line, then rows of four numbers split into runs by lines holding only
// a space.
std::string kooSample() {
    return "header line\n"
           "x0xx0xx0x\n"
           "10  20  0  84\n"
           "30  40  0  84\n"
           " \n"
           "50  60  0  86\n"
           "70  80  0  84\n"
           "90  10  0  84\n"
           "11  12  0  84\n"
           " \n";
}

// A 512-byte header of spaces followed by 21 raw bytes, seven groups of three.
std::string dstSample() {
    std::string header(512, ' ');
    Bytes b;
    b.text(header).raw({0x00, 0x00, 0x03, 0x01, 0x00, 0x03, 0x04, 0x04, 0x83, 0x00, 0x00, 0xC3, 0x22, 0x11, 0x03,
                        0xFF, 0xFF, 0x3F, 0x00, 0x00, 0xF3});
    return b.data;
}

struct Sample {
    const char* extension;
    std::string bytes;
};

// dxf appears twice so that both the padded and the unpadded dialect go through every test below.
std::vector<Sample> samples() {
    return {{"qui", patternSample()}, {"pmd", pmdSample()}, {"dxf", dxfSample()}, {"dxf", modernDxfSample()},
            {"svg", svgSample()},     {"koo", kooSample()}, {"dst", dstSample()}};
}

// SeededByteChanges alternates this flag, so both paths of each reader see damaged input.
ReadRequest requestFor(bool apply) {
    ReadRequest request;
    request.applyMachineByte = apply;
    return request;
}

// A loaded pattern can hold at most a few elements per input byte; a refusal holds none.
void checkSane(const LoadResult& loaded, std::size_t inputSize, const std::string& what) {
    // A refusal must never leave partly built elements behind.
    if (!loaded.ok()) {
        EXPECT_TRUE(loaded.elements.empty()) << what;
        return;
    }
    // Block references and curves may build more than the bytes describe one by one, but no
    // more than the import budget for the file's size (twice, with the steps between).
    EXPECT_LE(loaded.elements.size(), 2 * std::max(inputSize + 1, importElementBudget(inputSize))) << what;
    // The counter must not have gone negative, for example through wrap-around while counting.
    EXPECT_EQ(loaded.elementCounter >= 0, true) << what;
}

} // namespace

TEST(HostileInput, SamplesLoad) {
    for (const Sample& sample : samples()) {
        const FileFormat* format = formatForExtension(sample.extension);
        ASSERT_NE(format, nullptr);
        const LoadResult loaded = format->reader(sample.bytes, requestFor(true));
        ASSERT_TRUE(loaded.ok()) << sample.extension << ": " << loaded.error->englishText();
        EXPECT_FALSE(loaded.elements.empty()) << sample.extension;
    }
}

TEST(HostileInput, EveryTruncation) {
    for (const Sample& sample : samples()) {
        const FileFormat* format = formatForExtension(sample.extension);
        // The cut runs from 0 to the full length inclusive, so the empty input and the unchanged
        // file are both covered. The cut is also passed as the size, so the bound follows the
        // truncated length.
        for (std::size_t cut = 0; cut <= sample.bytes.size(); ++cut) {
            // A copy of exactly `cut` bytes, so the sanitizer sees any read past it.
            const std::string truncated = sample.bytes.substr(0, cut);
            checkSane(format->reader(truncated, requestFor(true)), cut,
                      std::string(sample.extension) + " cut at " + std::to_string(cut));
        }
    }
}

// A file that ends inside its format's fixed header is damaged, not an empty pattern; only
// what our own writers make of an empty pattern (the bare magic, an empty .pmd) and a whole
// header with nothing after it are empty patterns.
TEST(HostileInput, FilesEndingInsideTheirHeaderAreRefused) {
    // A bare "TAVO" is an empty pattern, but 1, 36 or 251 zero bytes after it are refused, while
    // 252 are accepted. An empty .pmd loads while 3 bytes are refused, and a .dst shorter than 512
    // bytes is refused even when empty.
    const struct {
        const char* extension;
        std::string bytes;
        bool refused;
    } cases[] = {
        {"qui", "TAVO", false},
        {"qui", "TAVO" + std::string(1, '\0'), true},
        {"qui", "TAVO" + std::string(36, '\0'), true},
        {"qui", "TAVO" + std::string(251, '\0'), true},
        {"qui", "TAVO" + std::string(252, '\0'), false},
        {"pmd", "", false},
        {"pmd", std::string(3, '\0'), true},
        {"dst", "", true},
        {"dst", std::string(100, ' '), true},
        {"dst", std::string(511, ' '), true},
        {"dst", std::string(512, ' '), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.extension) + " of " + std::to_string(c.bytes.size()) + " bytes");
        const LoadResult loaded = formatForExtension(c.extension)->reader(c.bytes, requestFor(true));
        ASSERT_EQ(!loaded.ok(), c.refused);
        if (c.refused) {
            // Every refusal here must be reported as damage, not as some other error.
            EXPECT_EQ(loaded.error->code, FormatErrorCode::Damaged);
        }
        // Accepted or refused, none of these inputs may produce elements.
        EXPECT_TRUE(loaded.elements.empty());
    }
}

TEST(HostileInput, SeededByteChanges) {
    // A fixed seed makes each run apply the same changes, so a failing round can be reproduced.
    std::mt19937 random(20261216);
    for (const Sample& sample : samples()) {
        const FileFormat* format = formatForExtension(sample.extension);
        // There are 3000 rounds per sample, each changing between one and four bytes of a fresh
        // copy.
        for (int round = 0; round < 3000; ++round) {
            std::string mutated = sample.bytes;
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i) {
                const std::size_t at = random() % mutated.size();
                // Three kinds of change: a random byte, 0xFF to provoke large counts, or a single
                // flipped bit.
                switch (random() % 3) {
                case 0: mutated[at] = static_cast<char>(random() & 0xFF); break;
                case 1: mutated[at] = static_cast<char>(0xFF); break;
                default: mutated[at] = static_cast<char>(mutated[at] ^ (1 << (random() % 8))); break;
                }
            }
            // The mutated length is passed, which equals the sample's, since changes replace bytes
            // and never add or remove them.
            checkSane(format->reader(mutated, requestFor(round % 2 == 0)), mutated.size(),
                      std::string(sample.extension) + " round " + std::to_string(round));
        }
    }
}

namespace {

// Each block refers to the one before: nesting far deeper than any drawing.
std::string deepBlocks() {
    // Block B0 holds one line, and each of B1 to B199 inserts the block before it. A final INSERT
    // of B199 makes a reader follow the whole chain of 200 blocks.
    std::string text = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB0\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n";
    for (int level = 1; level < 200; ++level) {
        text += "0\nBLOCK\n2\nB" + std::to_string(level) + "\n0\nINSERT\n2\nB" + std::to_string(level - 1) +
                "\n10\n1\n0\nENDBLK\n";
    }
    return text + "0\nENDSEC\n0\nINSERT\n2\nB199\n";
}

// Each group draws the one before ten times: 10^20 lines from a few kilobytes.
std::string referenceBomb() {
    // Twenty levels of ten uses each. Expanding them in full would exceed any element budget, so
    // the checkSane bound catches a reader that does.
    std::string text = "<svg><defs><line id='g0' x2='1'/>";
    for (int level = 1; level <= 20; ++level) {
        text += "<g id='g" + std::to_string(level) + "'>";
        for (int i = 0; i < 10; ++i) text += "<use href='#g" + std::to_string(level - 1) + "'/>";
        text += "</g>";
    }
    return text + "</defs><use href='#g20'/></svg>";
}

std::string deepGroups() {
    std::string text = "<svg>";
    // 50000 nested groups, each with its own transform, test that nesting depth neither exhausts
    // the stack nor hangs the reader.
    for (int i = 0; i < 50000; ++i) text += "<g transform='translate(1 1)'>";
    text += "<line x2='1'/>";
    for (int i = 0; i < 50000; ++i) text += "</g>";
    return text + "</svg>";
}

} // namespace

TEST(HostileInput, AbsurdCountsAndValues) {
    const std::string header = Header().bytes();
    // Counts set to 0xFFFF, a zero count, the bare magic, runs of 0xFF and negative values. Also
    // values missing or non-finite, out of range or hexadecimal; blocks A and B inserting each
    // other; extreme scales, radii and repeat counts; a spline declaring 1000000 in group 71;
    // unclosed tags and transforms; blank and non-finite .koo rows; and 3000 0xFF bytes after a
    // .dst header.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"qui", header + Bytes().u16(1).u16(0xFFFF).u16(1).u16(1).data},
        {"qui", header + Bytes().u16(6).u16(0xFFFF).u8(1).u8(1).repeat(24, 0).data},
        {"qui", header + Bytes().u16(1).u16(0).data},
        {"qui", std::string("TAVO")},
        {"pmd", Bytes().i32(7).repeat(55, 0xFF).data},
        {"pmd", Bytes().i32(-1).data},
        {"dxf", std::string("LINE\n") + std::string(10000, '\n')},
        {"dxf", "POLY\n" + std::string(12, '\n') + "  0\nVERTEX\n"},
        {"dxf", "ARC\n 10\n1e400\n 20\nnan\n 40\n-1e308\n 50\ninf\n 51\n-inf\n"},
        {"dxf", "LINE\n 10\n3e9\n 20\n-3e9\n 11\n1e30\n 21\n0x10\n"},
        {"dxf", "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n0\nINSERT\n2\nB\n0\nENDBLK\n0\nBLOCK\n2\nB\n0\nINSERT\n2\nA\n"
                "0\nENDBLK\n0\nENDSEC\n0\nINSERT\n2\nA\n0\nINSERT\n2\nB\n"},
        {"dxf", deepBlocks()},
        {"dxf", "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nC\n0\nCIRCLE\n10\n0\n20\n0\n40\n1\n0\nENDBLK\n0\nENDSEC\n"
                "0\nINSERT\n2\nC\n41\n1e300\n42\n1e-300\n0\nINSERT\n2\nC\n41\n1e200\n42\n1e200\n50\nnan\n"
                "0\nINSERT\n2\nC\n70\n32767\n71\n32767\n"},
        {"dxf", "0\nLWPOLYLINE\n10\nnan\n20\n0\n42\n1e308\n10\n1\n20\ninf\n0\nLWPOLYLINE\n10\n0\n20\n0\n42\n1e308\n10\n1\n20\n0\n"
                "0\nCIRCLE\n10\n1e308\n20\n0\n40\n1e308\n0\nCIRCLE\n10\n0\n20\n0\n40\n1e-300\n"
                "0\nELLIPSE\n10\n0\n20\n0\n11\n1e9\n21\n0\n40\n1e-300\n0\nELLIPSE\n10\n0\n20\n0\n11\n0\n21\n0\n40\n1\n"
                "0\nARC\n10\n0\n20\n0\n40\n1e12\n50\n0\n51\n1e300\n"},
        {"dxf", "0\nSPLINE\n71\n1000000\n40\n0\n10\n0\n20\n0\n0\nSPLINE\n71\n2\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n"
                "10\n0\n20\n0\n10\n1e300\n20\n-1e300\n10\n5\n20\n5\n41\n0\n41\n-1\n41\n1\n"
                "0\nSPLINE\n11\n0\n21\n0\n11\n0\n21\n0\n"},
        {"svg", deepGroups()},
        {"svg", referenceBomb()},
        {"svg", "<svg><g transform='scale(1e300)'><circle r='1e300'/><path d='M0 0 C1e308 1e308 -1e308 0 1 1'/></g>"
                "<path d='M0 0 A1e308 1e-308 45 1 1 1e308 1 L nan 0'/><rect width='1e308' height='1' rx='1e308'/>"
                "<g transform='matrix(1 0 0 1 nan 0)'><line x2='1'/></g><g transform='rotate(90'><line x2='1'/></g></svg>"},
        {"svg", "<svg>" + std::string(20000, '<') + "</svg>"},
        {"koo", "a\nx0xx0xx0x\n" + std::string(100, ' ') + "\n"},
        {"koo", "a\nx0xx0xx0x\n1e400  -1e400  nan  84\n"},
        {"dst", std::string(512, ' ') + std::string(3000, '\xFF')},
    };
    for (const auto& [extension, bytes] : cases) {
        const LoadResult loaded = formatForExtension(extension)->reader(bytes, requestFor(true));
        checkSane(loaded, bytes.size(), extension);
    }
}

TEST(HostileInput, DevicesPipesAndFoldersAreRefusedNotRead) {
    // Named like pattern files, but a device that never ends, a pipe nobody writes to and a
    // folder: each is refused at once and loads nothing.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korva-hostile-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder / "folder.qui");
    std::filesystem::create_symlink("/dev/zero", folder / "zero.dst");
    // mkfifo returns 0 on success; a pipe nobody writes to would block a reader that tried to read
    // it, and /dev/zero would never end.
    ASSERT_EQ(::mkfifo((folder / "pipe.qui").c_str(), 0600), 0);
    for (const char* name : {"zero.dst", "pipe.qui", "folder.qui"}) {
        const LoadResult loaded = loadPatternFromPath(folder / name, requestFor(true));
        ASSERT_FALSE(loaded.ok()) << name;
        // All three must be refused as unopenable before any read, not as damaged data.
        EXPECT_EQ(loaded.error->code, FormatErrorCode::CannotOpen) << name;
        EXPECT_TRUE(loaded.elements.empty()) << name;
    }
    // Removes the pipe, the link and the folders, whatever the loop asserted before.
    std::filesystem::remove_all(folder);
}
