/*
 * Loads a .qui pattern file. It checks the magic, refuses a file cut off inside its 256-byte
 * header, takes the settings from the header and then reads records from byte 256 to the end. The
 * header must be read first, because the coordinate scale (unit_, modelPerMm_) and the data width
 * it sets decide how every record is decoded. Records append elements with consecutive ids; a
 * record cut short refuses the whole file, so nothing is loaded.
 */
#include "formats/PatternFile.h"
#include "formats/PatternFileLayout.h"

#include "formats/ByteReader.h"

#include <cmath>
#include <string>

namespace korva {

namespace {

using namespace quifile;

// 0 and 15 both mean '0', and 1 to 3 give 'r', 'l' and 'x'; 4 to 14 give no character and clear
// present.
char decodeNibble(std::uint8_t nibble, bool& present) {
    present = true;
    switch (nibble) {
    case 0:
    case 15: return '0';
    case 1: return 'r';
    case 2: return 'l';
    case 3: return 'x';
    default: present = false; return 0;
    }
}

// Low nibble first, then high: the byte 0x21 gives "rl" and 0x4F gives "0", so a 48-byte row
// yields at most 96 characters.
std::string decodeRow(std::string_view bytes) {
    std::string row;
    row.reserve(bytes.size() * 2);
    for (char byte : bytes) {
        const auto value = static_cast<std::uint8_t>(byte);
        bool present = false;
        const char low = decodeNibble(value & 0x0F, present);
        if (present) row.push_back(low);
        const char high = decodeNibble(value >> 4, present);
        if (present) row.push_back(high);
    }
    return row;
}

// English: whole inches clamped to 2 to 5, e.g. 762 / 254 = 3. Metric: raw * 0.1 truncated to
// millimetres and put in the step at or below, e.g. 880 gives 88 mm and so 75, 749 gives 74 mm and
// so 50.
std::int16_t decodeDistance(std::int16_t raw, GridSystem grid) {
    if (grid == GridSystem::English) {
        const int inches = raw / 254;
        return static_cast<std::int16_t>(inches < 2 ? 2 : inches > 5 ? 5 : inches);
    }
    const int mm = static_cast<int>(std::trunc(raw * 0.1));
    if (mm < 75) return 50;
    if (mm < 100) return 75;
    if (mm < 125) return 100;
    return 125;
}

class PatternReader {
public:
    PatternReader(std::string_view bytes, const ReadRequest& request) : in_(bytes), request_(request) {
        result_.settings = request.settings;
    }

    LoadResult run() {
        std::string_view magic;
        if (!in_.bytes(magic, Magic.size()) || magic != Magic) {
            return LoadResult::refused(FormatErrorCode::NotPatternFile, "", request_.settings);
        }
        // The bare magic is what an empty pattern is saved as; anything longer that ends inside
        // the header was cut short, and its settings and records cannot be trusted.
        if (in_.size() > Magic.size() && in_.size() < HeaderSize) {
            return LoadResult::refused(FormatErrorCode::Damaged,
                                       "the file ends at byte " + std::to_string(in_.size()) + ", inside its " +
                                           std::to_string(HeaderSize) + "-byte header",
                                       request_.settings);
        }
        // Header fields are set only when their reads succeed, so a four-byte file keeps the
        // request's values, apart from the main grid step recomputed from them.
        readHeader();
        in_.seek(HeaderSize);
        // A record that comes up short returns false and refuses the whole file, including the
        // elements already read.
        while (!in_.atEnd()) {
            if (!readRecord()) {
                return LoadResult::refused(FormatErrorCode::Damaged,
                                           "a record is cut short at byte " + std::to_string(recordStart_),
                                           request_.settings);
            }
        }
        return std::move(result_);
    }

private:
    void readHeader() {
        PatternSettings& s = result_.settings;
        std::uint8_t byte = 0;
        in_.seek(17);
        // Only two units exist; any non-zero unit byte means the fine one.
        if (in_.u8(byte)) s.precisionSetting = byte == 0 ? Precision::Coarse : Precision::Fine;
        // Without applyMachineByte, the machine type and grid stay those of the request, yet the
        // grid step, unit and scale below are still derived from them.
        if (request_.applyMachineByte) {
            in_.seek(18);
            if (in_.u8(byte)) {
                // A high nibble of 0 is multi-needle, 1 is single-head and any other value is
                // rotating-head; a low nibble of 1 is metric and anything else is English.
                const int high = byte >> 4;
                s.machineType = high == 0 ? MachineType::MultiNeedle
                                : high == 1 ? MachineType::SingleHead
                                            : MachineType::RotatingHead;
                s.grid = (byte & 0x0F) == 1 ? GridSystem::Metric : GridSystem::English;
            }
        }
        s.mainGridStep = mainGridStepFor(s.machineType, s.grid);
        // The millimetres per raw coordinate step, as toModel multiplies it: 0.1 when coarse, 0.04
        // when fine.
        unit_ = s.precisionSetting == Precision::Coarse ? 0.1 : 0.04;
        modelPerMm_ = modelUnitsPerMm(s.machineType, s.grid);

        in_.seek(34);
        std::int16_t distance = 0;
        if (in_.i16(distance)) s.rows.frontMiddleDistance = decodeDistance(distance, s.grid);
        if (in_.i16(distance)) s.rows.middleBackDistance = decodeDistance(distance, s.grid);
        std::string* rows[3] = {&s.rows.frontRow, &s.rows.middleRow, &s.rows.backRow};
        for (int i = 0; i < 3; ++i) {
            in_.seek(RowOffsets[i]);
            std::string_view bytes;
            if (in_.bytes(bytes, RowBytes)) *rows[i] = decodeRow(bytes);
        }
        in_.seek(255);
        // Only the exact mark 0xAB selects 4-byte coordinates; any other byte means 2-byte ones.
        if (in_.u8(byte)) s.dataWidth = byte == BigDataMark ? DataWidth::Big : DataWidth::Small;
    }

    // Example: with the fine unit 0.04, a raw value of 250 gives 10 mm, which is multiplied by the
    // model units per millimetre and rounded with halves down.
    std::int32_t toModel(double raw) const { return roundHalfDown(((raw * modelPerMm_) * unit_)); }

    bool readCoordinate(std::int32_t& value) {
        if (result_.settings.dataWidth == DataWidth::Big) {
            std::int32_t raw = 0;
            if (!in_.i32(raw)) return false;
            value = toModel(raw);
            return true;
        }
        // Two-byte coordinates are read unsigned, so they are never negative.
        std::uint16_t raw = 0;
        if (!in_.u16(raw)) return false;
        value = toModel(raw);
        return true;
    }
    bool readPoint(Point& p) { return readCoordinate(p.x) && readCoordinate(p.y); }
    // Fill points always use two bytes per coordinate, whatever the header's data width.
    bool readSmallPoint(Point& p) {
        std::uint16_t x = 0, y = 0;
        if (!in_.u16(x) || !in_.u16(y)) return false;
        p = {toModel(x), toModel(y)};
        return true;
    }

    void append(const PatternElement& element) {
        // Built in place: a million-segment file makes a million list nodes.
        PatternElement& added = *asElement(result_.elements.emplace_back(element));
        added.state = ElementState::Normal;
        added.id = ++result_.elementCounter;
        // An element without points leaves the current point where the last element put it.
        if (added.pointTotal() > 0) result_.currentPoint = added.end();
    }

    void appendSegment(ElementKind kind, Point from, Point to, Colour colour) {
        append(kind == ElementKind::Line ? PatternElement::line(from, to, colour)
                                         : PatternElement::step(kind, from, to, colour));
    }

    bool readPolyline(ElementKind kind, Colour colour) {
        std::uint16_t count = 0;
        Point previous;
        if (!in_.u16(count) || !readPoint(previous)) return false;
        // A record of 0 or 1 points makes nothing, though its first point is still consumed.
        if (count < 2) return true;
        // The whole record must be there before anything is created from it.
        const std::size_t needed = std::size_t(count - 1) * 2 * std::size_t(result_.settings.dataWidth);
        if (in_.remaining() < needed) return false;
        for (std::uint32_t i = 1; i < count; ++i) {
            Point next;
            readPoint(next);
            appendSegment(kind, previous, next, colour);
            previous = next;
        }
        return true;
    }

    bool readArc() {
        Point p[3];
        for (Point& point : p) {
            if (!readPoint(point)) return false;
        }
        append(PatternElement::curve(ElementKind::Arc, p[0], p[1], p[2], request_.colours.arc));
        return true;
    }

    bool readFill(ElementKind kind) {
        std::uint16_t count = 0;
        std::uint8_t step = 0, density = 0;
        std::array<std::int32_t, 6> boundaries[2]{};
        if (!in_.u16(count) || !in_.u8(step) || !in_.u8(density)) return false;
        for (auto& boundary : boundaries) {
            for (std::int32_t& value : boundary) {
                std::uint16_t raw = 0;
                if (!in_.u16(raw)) return false;
                // StraightBoundary is kept as the marker itself and never scaled.
                value = raw == StraightBoundary ? StraightBoundary : toModel(raw);
            }
        }
        if (in_.remaining() < std::size_t(count) * 4) return false;
        // The stitch step is stored in tenths: a byte of 35 gives 3.5.
        const double stitchStep = step * 0.1;
        // The fill owns the stitch lines its points make, one fewer than the points: the
        // writer writes one point more than it owns, so a file read and saved again stays
        // byte for byte the same.
        const std::int32_t stitches = count > 0 ? std::int32_t(count) - 1 : 0;
        append(PatternElement::fill(kind, density, stitchStep, stitches, boundaries[0], boundaries[1]));
        // A damaged or foreign file can carry parameters the fill dialog would never accept;
        // those stay out of the window's settings.
        if (density >= 1 && density <= 64) result_.settings.fillDensity = density;
        if (stitchStep >= 2.0 && stitchStep <= 6.0) result_.settings.fillStitchStep = stitchStep;
        Point previous;
        // The points become consecutive Line elements after the fill, in the arc colour: 3 points
        // make 2 lines, and 0 or 1 points make none.
        for (std::uint32_t i = 0; i < count; ++i) {
            Point next;
            readSmallPoint(next);
            if (i > 0) appendSegment(ElementKind::Line, previous, next, request_.colours.arc);
            previous = next;
        }
        return true;
    }

    bool readRecord() {
        // Kept for the refusal message, which names the byte where the failing record began.
        recordStart_ = in_.position();
        std::uint16_t kind = 0;
        if (!in_.u16(kind)) return false;
        switch (kind) {
        case LineRun: return readPolyline(ElementKind::Line, request_.colours.line);
        case StepRun: return readPolyline(ElementKind::Step, request_.colours.step);
        case CStepRun: return readPolyline(ElementKind::CStep, request_.colours.step);
        case ArcRecord: return readArc();
        case 6: return readFill(ElementKind::CloseStitch);
        case 7: return readFill(ElementKind::Tatami);
        case 8: return readFill(ElementKind::CloseTatami);
        // Only the kind's two bytes are consumed and reading goes on after them; even the end
        // marker does not stop the loop.
        default: return true; // the end marker and unknown kinds carry no data
        }
    }

    ByteReader in_;
    // A reference, so the reader must not outlive its request; readPatternFile runs it at once.
    const ReadRequest& request_;
    LoadResult result_;
    double unit_ = 0.04;
    double modelPerMm_ = 1.0;
    std::size_t recordStart_ = 0;
};

} // namespace

LoadResult readPatternFile(std::string_view bytes, const ReadRequest& request) {
    return PatternReader(bytes, request).run();
}

} // namespace korva
