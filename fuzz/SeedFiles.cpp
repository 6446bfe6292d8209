// Writes the fuzz targets' starting files into <corpus>/<target>/: the tests' fixture files,
// the byte-built fixtures the reader tests use, and a small pattern of every element kind as
// each writer saves it. The fuzzers mutate from there, so they start inside the formats.

#include "formats/PatternFileFixture.h"
#include "formats/DrawingExport.h"
#include "formats/PatternFile.h"
#include "formats/PmdFile.h"
#include "formats/RecoveryFile.h"
#include "storage/FileIO.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace korva;
namespace fs = std::filesystem;

// Lines, an arc, a step and a crosshead step in a row, then a fill owning three stitch lines.
ElementList samplePattern() {
    ElementList elements;
    const Colour c = 0x00BE00;
    elements.push_back(PatternElement::line({0, 0}, {640, 0}, c));
    elements.push_back(PatternElement::line({640, 0}, {640, 320}, c));
    elements.push_back(PatternElement::curve(ElementKind::Arc, {640, 320}, {800, 480}, {960, 320}, c));
    elements.push_back(PatternElement::step(ElementKind::Step, {960, 320}, {1280, 320}, c));
    elements.push_back(PatternElement::step(ElementKind::CStep, {1280, 320}, {1280, 640}, c));
    elements.push_back(PatternElement::fill(ElementKind::Tatami, 4.0, 3.0, 3, {10, 10, 20, 20, 30, 30},
                                            {40, 40, 50, 50, StraightBoundary, StraightBoundary}));
    elements.push_back(PatternElement::line({1280, 640}, {1300, 660}, c));
    elements.push_back(PatternElement::line({1300, 660}, {1320, 640}, c));
    elements.push_back(PatternElement::line({1320, 640}, {1340, 660}, c));
    std::int32_t id = 0;
    for (Entry& entry : elements) asElement(entry)->id = ++id;
    return elements;
}

struct Setting {
    const char* name;
    int machineType;
    GridSystem grid;
    std::uint8_t selector; // as the targets read a setting from a byte (fuzz/FuzzSupport.h)
};
constexpr Setting seedSettings[] = {
    {"multi-english", MachineType::MultiNeedle, GridSystem::English, 0},
    {"single-metric", MachineType::SingleHead, GridSystem::Metric, 4},
    {"rotating-english", MachineType::RotatingHead, GridSystem::English, 2},
};

class Corpus {
  public:
    explicit Corpus(fs::path root) : root_(std::move(root)) {}

    void add(const std::string& target, const std::string& name, const std::string& bytes) {
        fs::create_directories(root_ / target);
        if (writeFileAtomically(root_ / target / name, bytes)) failed_ = true;
    }
    // A reader's seed, and the same file for the round trip behind its two selector bytes.
    void addReadable(const std::string& target, int readerIndex, const std::string& name, const std::string& bytes,
                     std::uint8_t selector) {
        add(target, name, bytes + static_cast<char>(selector));
        add("round_trip", target + "-" + name, std::string{static_cast<char>(readerIndex), static_cast<char>(selector)} + bytes);
    }
    // What a writer saves, read back from the file it wrote.
    std::string written(SaveResult (*writer)(const SaveRequest&), const ElementList& elements,
                        const PatternSettings& settings, const std::string& extension) {
        const fs::path path = root_ / ("seed." + extension);
        if (!writer({elements, settings, "SEED", path}).ok()) failed_ = true;
        std::string bytes = readFileBytes(path).value_or(std::string());
        fs::remove(path);
        return bytes;
    }
    void copyFixtures(const std::string& target, int readerIndex, const std::string& extension) {
        for (const fs::directory_entry& entry : fs::directory_iterator(KORVA_FIXTURES)) {
            if (entry.path().extension() != "." + extension) continue;
            addReadable(target, readerIndex, entry.path().filename().string(),
                        readFileBytes(entry.path()).value_or(std::string()), 0);
        }
    }
    bool failed() const { return failed_; }

  private:
    fs::path root_;
    bool failed_ = false;
};

// A DST image as the reader tests build one: a blank header and 3-byte records.
std::string dstFile(const std::vector<std::array<std::uint8_t, 3>>& records) {
    std::string data(512, ' ');
    for (const auto& r : records) data.append({static_cast<char>(r[0]), static_cast<char>(r[1]), static_cast<char>(r[2])});
    return data;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    Corpus corpus(argv[1]);
    const ElementList pattern = samplePattern();

    // Reader indices as the round-trip target numbers them: qui pmd dxf svg koo dst.
    for (const Setting& s : seedSettings) {
        PatternSettings settings = PatternSettings::newWindow(s.machineType, s.grid);
        for (int width : {DataWidth::Small, DataWidth::Big}) {
            settings.dataWidth = width;
            const std::string name = std::string(s.name) + (width == DataWidth::Big ? "-big" : "-small");
            const EncodedFile file = encodePatternFile(pattern, 0, 0, settings, "SEED");
            if (!file.error) corpus.addReadable("pattern_file", 0, name + ".qui", file.bytes, s.selector | 0x80);
        }
        corpus.addReadable("pmd", 1, std::string(s.name) + ".pmd", corpus.written(&writePmdFile, pattern, settings, "pmd"),
                           s.selector);
        corpus.addReadable("dxf", 2, std::string(s.name) + ".dxf", corpus.written(&writeDxfFile, pattern, settings, "dxf"),
                           s.selector);
        corpus.addReadable("svg", 3, std::string(s.name) + ".svg", corpus.written(&writeSvgFile, pattern, settings, "svg"),
                           s.selector);
    }
    // The pattern file tests' own header, with a needle row and one line run.
    testing::Header header;
    header.rows[0] = std::string("\x21\x03\x00", 3);
    corpus.addReadable("pattern_file", 0, "fixture-header.qui",
                       testing::Bytes().text(header.bytes()).u16(1).u16(3).u16(1).u16(2).u16(30).u16(40).u16(50).u16(60).u16(0xFFFF).data,
                       0x80);
    corpus.copyFixtures("dxf", 2, "dxf");
    corpus.copyFixtures("svg", 3, "svg");
    corpus.addReadable("koo", 4, "groups.koo",
                       "KOO\n 0  0  0\n10  20  0  0\n30  40  0  85\n \n50  60  0  0\n70  80  0  0\n90  100  0  85\n", 0);
    corpus.addReadable("koo", 4, "crlf.koo", "KOO\r\n 0  0  0\r\n10  20  0  0\r\n30  40  0  85\r\n", 0);
    corpus.addReadable("dst", 5, "stitches.dst",
                       dstFile({{0x05, 0x40, 0x03}, {0x01, 0x00, 0x03}, {0x04, 0x00, 0x83}, {0x05, 0x05, 0xC3},
                                {0x00, 0x80, 0x03}, {0x01, 0x01, 0x43}, {0x00, 0x00, 0xF3}}),
                       0);
    corpus.add("profile", "korva.ini",
               "; comment\r\n[Main]\r\nLanguage=1\r\nMachine_Type=1\r\nSystem_Type=0\r\n[Company]\r\nName= Some Name \r\n");
    corpus.add("profile", "SysColor.ini", "[Current]\nCrline=48640\nCrArc=8388863\nCrstep=16711680\n[Default]\nCrBack=0\n");
    // A window's copy with a hidden element and a history record among the entries.
    RecoveryCopy copy;
    copy.elements = pattern;
    asElement(*std::next(copy.elements.begin()))->state = ElementState::Cut;
    copy.elements.push_back(HistoryRecord{ElementKind::HistoryCut, 1, {2}, 0.0, {}, {}});
    copy.elementCounter = 9;
    copy.filePath = "/home/quilter/border.qui";
    copy.newPattern = false;
    copy.takenAt = 1700000000;
    corpus.add("recovery", "window.korva-recovery", encodeRecoveryCopy(copy));
    return corpus.failed() ? 1 : 0;
}
