// Recovery copies: everything a window holds comes back, hidden entries and history included;
// a copy cut short or damaged anywhere is refused; the format table reads a copy as a pattern.

#include "formats/FileFormat.h"
#include "formats/RecoveryFile.h"
#include "storage/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

using namespace korva;

namespace {

// Every entry with every field a copy must keep, one line each, so a difference names itself.
std::string describe(const ElementList& elements) {
    std::ostringstream out;
    for (const Entry& entry : elements) {
        // History records and elements print different fields. asElement is dereferenced without a
        // check, so every entry that is not history must be an element.
        if (const HistoryRecord* h = asHistory(entry)) {
            out << "history " << int(h->kind) << " active " << h->active << " angle " << h->angle << " values";
            for (int v : h->values) out << ' ' << v;
            out << " ids";
            for (int id : h->ids) out << ' ' << id;
            out << " moved from";
            for (const HistoryRecord::MovedFrom& m : h->movedFrom) out << ' ' << int(m.vertex) << '@' << m.at.x << ',' << m.at.y;
        } else {
            const PatternElement& e = *asElement(entry);
            out << "element " << int(e.kind) << " id " << e.id << " state " << e.state << " pen " << e.penWidth << '/'
                << int(e.penStyle) << " colour " << e.colour << " points";
            for (const Point& p : e.points) out << ' ' << p.x << ',' << p.y;
            // Fill kinds also add their density, stitch step, point count and both boundaries.
            if (isFill(e.kind)) {
                const FillData& f = e.fill();
                out << " fill " << f.density << ' ' << f.stitchStep << ' ' << f.pointCount;
                for (int v : f.boundaryA) out << ' ' << v;
                for (int v : f.boundaryB) out << ' ' << v;
            }
        }
        out << '\n';
    }
    return out.str();
}

// A window after some editing: lines, an undone arc, a line a Cut hid, a fill with its
// stitches, the Cut's record and a rotation's, in a single-head Metric setting.
RecoveryCopy editedWindow() {
    RecoveryCopy copy;
    ElementList& list = copy.elements;
    list.push_back(PatternElement::line({0, 0}, {100, 0}, 0x00BE00));
    // Coordinates at the int32 minimum and maximum check that the full range survives.
    list.push_back(PatternElement::line({100, 0}, {-2147483647 - 1, 2147483647}, 0x00BE00, 3, 1));
    list.push_back(PatternElement::curve(ElementKind::WCurve, {100, 0}, {150, 50}, {200, 0}, 0x8000FF));
    list.push_back(PatternElement::fill(ElementKind::CloseTatami, 6.5, 2.25, 2, {1, 2, 3, 4, 5, 6},
                                        {7, 8, 9, 10, StraightBoundary, StraightBoundary}));
    list.push_back(PatternElement::line({200, 0}, {210, 10}, 0x00BE00));
    list.push_back(PatternElement::line({210, 10}, {220, 0}, 0x00BE00));
    std::int32_t id = 0;
    // Ids 1 to 6 are given before any history record is added, because the loop treats every entry
    // as an element.
    for (Entry& entry : list) asElement(entry)->id = ++id;
    // Element 2 is the one the Cut record names, and element 3 is undone.
    asElement(*std::next(list.begin(), 1))->state = ElementState::Cut;
    asElement(*std::next(list.begin(), 2))->state = ElementState::Undone;
    list.push_back(HistoryRecord{ElementKind::HistoryCut, 1, {2}, 0.0, {}, {}});
    list.push_back(HistoryRecord{ElementKind::HistoryRotate, 0, {1, 5, 6}, 0.5235987755982988, {10, -20, 0, 0}, {}});
    // The point drag carries moved-from pairs, the only record here that does.
    list.push_back(HistoryRecord{ElementKind::HistoryPointDrag, 1, {5, 6}, 0.0, {7, 8, 210, 10}, {{2, {210, 10}}, {0, {210, 10}}}});
    list.push_back(HistoryRecord{ElementKind::HistoryReroute, 0, {5, 6}, 0.0, {1, 0, 0, 0}, {}});
    // A counter of 9, not the 6 elements present, shows that the counter is stored rather than
    // recounted.
    copy.elementCounter = 9;
    copy.undoPending = true;
    copy.settings = PatternSettings::newWindow(MachineType::SingleHead, GridSystem::Metric);
    copy.settings.dataWidth = DataWidth::Big;
    copy.settings.precisionSetting = 0;
    copy.settings.rows.frontRow = "l0r0x";
    copy.settings.rows.frontMiddleDistance = 7;
    copy.settings.rows.leftRightDistance = 0.3;
    copy.settings.fillDensity = 12.0;
    copy.settings.fillStitchStep = 3.5;
    // A path with non-ASCII characters checks that text survives encoding byte for byte.
    copy.filePath = "/home/quilter/花/border.qui";
    copy.newPattern = false;
    copy.takenAt = 1765900000;
    return copy;
}

} // namespace

TEST(RecoveryFile, HoldsEverythingTheWindowHolds) {
    // The test runs once as a saved file and once as a new pattern with no path.
    for (const bool newPattern : {false, true}) {
        RecoveryCopy copy = editedWindow();
        if (newPattern) {
            copy.filePath.clear();
            copy.newPattern = true;
        }
        // The copy is encoded and read back in memory, and describe then compares every entry
        // field by field.
        const RecoveryRead read = readRecoveryCopy(encodeRecoveryCopy(copy));
        ASSERT_TRUE(read.ok()) << read.error->englishText();
        const RecoveryCopy& back = read.copy;
        EXPECT_EQ(describe(back.elements), describe(copy.elements));
        EXPECT_EQ(back.elementCounter, 9);
        EXPECT_TRUE(back.undoPending);
        EXPECT_EQ(back.filePath, copy.filePath);
        EXPECT_EQ(back.newPattern, newPattern);
        EXPECT_EQ(back.takenAt, copy.takenAt);
        const PatternSettings& s = back.settings;
        EXPECT_EQ(s.machineType, MachineType::SingleHead);
        EXPECT_EQ(s.grid, GridSystem::Metric);
        // Settings not set in editedWindow are compared with the copy's own values from newWindow.
        EXPECT_EQ(s.mainGridStep, copy.settings.mainGridStep);
        EXPECT_EQ(s.dataWidth, DataWidth::Big);
        EXPECT_EQ(s.precisionSetting, 0);
        EXPECT_EQ(s.rows.frontRow, "l0r0x");
        EXPECT_EQ(s.rows.middleRow, copy.settings.rows.middleRow);
        EXPECT_EQ(s.rows.frontMiddleDistance, 7);
        EXPECT_EQ(s.rows.middleBackDistance, copy.settings.rows.middleBackDistance);
        EXPECT_EQ(s.rows.needleSpacing, copy.settings.rows.needleSpacing);
        EXPECT_EQ(s.rows.leftRightDistance, 0.3);
        EXPECT_EQ(s.fillDensity, 12.0);
        EXPECT_EQ(s.fillStitchStep, 3.5);
    }
}

TEST(RecoveryFile, ACopyCutShortOrChangedAnywhereIsRefused) {
    const std::string bytes = encodeRecoveryCopy(editedWindow());
    // Every strict prefix, the empty one included, is refused as damaged with no elements.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const RecoveryRead read = readRecoveryCopy(std::string_view(bytes).substr(0, length));
        ASSERT_FALSE(read.ok()) << "cut to " << length << " bytes";
        EXPECT_EQ(read.error->code, FormatErrorCode::Damaged);
        EXPECT_TRUE(read.copy.elements.empty());
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        // Flipping one bit at each position in turn must make the copy unreadable.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x10);
        EXPECT_FALSE(readRecoveryCopy(damaged).ok()) << "byte " << at << " changed";
    }
    EXPECT_FALSE(readRecoveryCopy(bytes + '\0').ok()) << "a byte added at the end";
    // A short string that is not a copy is refused as well.
    EXPECT_FALSE(readRecoveryCopy("TAVO").ok()) << "a pattern file is not a copy";
}

TEST(RecoveryFile, OpensAsAPatternFileThroughTheFormatTable) {
    // The process id in the name keeps parallel runs from sharing a file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("korva-recovery-test-" + std::to_string(getpid()) + ".KORVA-RECOVERY");
    const RecoveryCopy copy = editedWindow();
    // writeFileAtomically gives a false result when the write succeeds.
    ASSERT_FALSE(writeFileAtomically(path, encodeRecoveryCopy(copy)));
    const LoadResult loaded = loadPatternFromPath(path, ReadRequest{});
    // The file is removed before the assertions, so a failure does not leave it behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded.ok()) << loaded.error->englishText();
    EXPECT_EQ(describe(loaded.elements), describe(copy.elements));
    EXPECT_EQ(loaded.elementCounter, 9);
    EXPECT_EQ(loaded.settings.machineType, MachineType::SingleHead);
    EXPECT_EQ(loaded.currentPoint, (Point{220, 0})) << "the path ends where its last live element ends";
    // The extension maps to a format entry, and that entry has no writer.
    const FileFormat* format = formatForExtension(RecoveryExtension);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->writer, nullptr) << "only the editor writes copies, never a Save";
}
