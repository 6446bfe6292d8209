#include "formats/PatternFile.h"
#include "formats/PatternFileLayout.h"

#include "formats/ByteWriter.h"
#include "formats/Placement.h"
#include "storage/FileIO.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace korva {

namespace {

using namespace quifile;

struct FileUnit {
    double q = 0.0; // millimetres per model unit
    double r = 0.0; // millimetres per file unit
};

FileUnit fileUnitFor(const PatternSettings& s) {
    return {mmPerModelUnit(s.machineType, s.grid), isMultiNeedle(s.machineType) ? 0.04 : 0.1};
}

std::uint8_t machineByte(const PatternSettings& s) {
    const std::uint8_t high = isMultiNeedle(s.machineType) ? 0x00 : 0x10;
    return static_cast<std::uint8_t>(high | (s.grid == GridSystem::Metric ? 0x01 : 0x00));
}

std::uint8_t encodeNeedle(char c) {
    switch (c) {
    case 'r':
    case 'R': return 1;
    case 'l':
    case 'L': return 2;
    case 'x':
    case 'X': return 3;
    default: return 0;
    }
}

class PatternEncoder {
public:
    PatternEncoder(const ElementList& elements, std::int32_t dx, std::int32_t dy, const PatternSettings& settings,
                   const std::string& title)
        : elements_(elements), dx_(dx), dy_(dy), settings_(settings), title_(title), unit_(fileUnitFor(settings)) {}

    EncodedFile run() {
        EncodedFile file;
        writeHeader();
        if (!error_) stageRecords();
        if (error_) {
            file.error = std::move(error_);
            return file;
        }
        if (!staged_) {
            file.bytes = std::string(Magic);
            return file;
        }
        out_.u16(EndMarker);
        file.bytes = out_.take();
        return file;
    }

private:
    void refuse(FormatErrorCode code, std::string detail) {
        if (!error_) error_ = FormatError{code, std::move(detail)};
    }

    double fileValue(std::int32_t model, std::int32_t shift) const {
        return std::trunc(((static_cast<double>(model) + shift) * unit_.q) / unit_.r);
    }

    // Called twice for every point of the pattern, so the refusals are kept out of line and
    // what is left is small enough to go inline.
    void coordinate(std::int32_t model, std::int32_t shift) {
        const double value = fileValue(model, shift);
        if (settings_.dataWidth == DataWidth::Big) {
            if (value < -2147483648.0 || value > 2147483647.0) {
                refuseCoordinate(value);
                return;
            }
            out_.i32(static_cast<std::int32_t>(value));
            return;
        }
        if (value < 0.0 || value > 65535.0) {
            refuseCoordinate(value);
            return;
        }
        out_.u16(static_cast<std::uint16_t>(value));
    }
    [[gnu::noinline, gnu::cold]] void refuseCoordinate(double value) {
        if (settings_.dataWidth == DataWidth::Big) {
            refuse(FormatErrorCode::ValueDoesNotFit, "a coordinate is too large even for 4-byte data");
            return;
        }
        refuse(value < -2147483648.0 || value > 2147483647.0 ? FormatErrorCode::ValueDoesNotFit
                                                              : FormatErrorCode::SmallDataOverflow,
               "coordinate " + std::to_string(static_cast<long long>(value)) + " is outside 0 to 65535 of 2-byte data");
    }
    void point(Point p) {
        coordinate(p.x, dx_);
        coordinate(p.y, dy_);
    }
    // Fill points and boundaries are 16-bit whatever the data width.
    bool sixteenBit(double value, const char* what) {
        if (value < 0.0 || value > 65535.0) {
            refuse(FormatErrorCode::ValueDoesNotFit,
                   std::string(what) + " value " + std::to_string(static_cast<long long>(value)) +
                       " is outside the 16 bits a fill record holds");
            return false;
        }
        out_.u16(static_cast<std::uint16_t>(value));
        return true;
    }

    void encodeDistance(std::int16_t distance) {
        const int raw = settings_.grid == GridSystem::English ? distance * 254 : distance * 10;
        if (raw < -32768 || raw > 32767) {
            refuse(FormatErrorCode::ValueDoesNotFit, "needle-row distance " + std::to_string(distance));
            return;
        }
        out_.i16(static_cast<std::int16_t>(raw));
    }

    void encodeRow(const std::string& row) {
        std::string text = row;
        // Positions past the 96 the header holds can only be padding; a needle there cannot be stored.
        while (text.size() > RowBytes * 2 && text.back() == '0') text.pop_back();
        if (text.size() > RowBytes * 2) {
            refuse(FormatErrorCode::ValueDoesNotFit, "a needle row has a needle past position 96");
            return;
        }
        if (text.size() % 2 != 0) text.push_back('0');
        std::size_t written = 0;
        for (std::size_t i = 0; i < text.size(); i += 2, ++written) {
            out_.u8(static_cast<std::uint8_t>(encodeNeedle(text[i]) | (encodeNeedle(text[i + 1]) << 4)));
        }
        out_.fill(RowBytes - written, 0xFF);
    }

    void writeHeader() {
        out_.text(Magic);
        // The title field holds 8 bytes; cut at a character boundary so no half character remains.
        std::string title = title_.substr(0, std::min<std::size_t>(title_.size(), 8));
        if (title_.size() > 8) {
            std::size_t cut = 8;
            while (cut > 0 && (static_cast<unsigned char>(title_[cut]) & 0xC0) == 0x80) --cut;
            title = title_.substr(0, cut);
        }
        out_.text(title);
        out_.fill(8 - title.size(), ' ');
        out_.fill(4, 0);
        out_.u8(1);
        // The unit byte declares the unit the coordinates are actually written in.
        out_.u8(isMultiNeedle(settings_.machineType) ? Precision::Fine : Precision::Coarse);
        out_.u8(machineByte(settings_));
        out_.fill(11, 0);
        out_.u16(254);
        out_.u16(64);
        encodeDistance(settings_.rows.frontMiddleDistance);
        encodeDistance(settings_.rows.middleBackDistance);
        encodeRow(settings_.rows.frontRow);
        encodeRow(settings_.rows.middleRow);
        encodeRow(settings_.rows.backRow);
        out_.fill(73, 0);
        out_.u8(settings_.dataWidth == DataWidth::Big ? BigDataMark : 0);
    }

    // ---- runs
    void openRun(std::uint16_t kind, Point first) {
        runKind_ = kind;
        staged_ = true;
        out_.u16(kind);
        countOffset_ = out_.size();
        out_.u16(0);
        runCount_ = 0;
        runPoint(first);
    }
    void runPoint(Point p) {
        if (runCount_ == MaxRecordPoints) {
            // A record counts its points in 16 bits: go on in a new record that starts where
            // this one ends.
            const std::uint16_t kind = runKind_;
            closeRun();
            openRun(kind, last_);
        }
        point(p);
        last_ = p;
        ++runCount_;
    }
    void closeRun() {
        if (runKind_ == 0) return;
        out_.patchU16(countOffset_, static_cast<std::uint16_t>(runCount_));
        runKind_ = 0;
    }

    void segment(std::uint16_t kind, const PatternElement& element) {
        // A record's points join one another: after a gap (a Cut in effect, a detour kept) the
        // element starts a record of its own rather than being moved onto the end before it.
        if (runKind_ != kind || element.points[0] != last_) {
            closeRun();
            openRun(kind, element.points[0]);
        }
        runPoint(element.points[1]);
    }

    void arc(const PatternElement& element) {
        closeRun();
        staged_ = true;
        out_.u16(ArcRecord);
        for (int i = 0; i < 3; ++i) point(element.points[i]);
    }

    void boundary(const std::array<std::int32_t, 6>& values) {
        const bool straight = values[4] == StraightBoundary && values[5] == StraightBoundary;
        for (int i = 0; i < 6; ++i) {
            if (straight && i >= 4) {
                out_.u16(StraightBoundary);
            } else if (!sixteenBit(std::trunc((values[i] * unit_.q) / unit_.r), "a fill boundary")) {
                return;
            }
        }
    }

    void fill(ElementList::const_iterator at, std::size_t index, const PatternElement& element) {
        closeRun();
        // The stitches the fill owns are the next lines not already owned by an earlier fill,
        // hidden ones included (see StitchOwners); the live ones are written. Claims only ever
        // move forward, so one cursor that stands after the last claimed line serves every
        // fill: the whole file costs one pass, however many fills.
        if (claimIndex_ <= index) {
            claimCursor_ = std::next(at);
            claimIndex_ = index + 1;
        }
        std::vector<const PatternElement*> owned;
        const std::size_t wanted = element.fill().pointCount > 0 ? std::size_t(element.fill().pointCount) : 0;
        std::size_t claimed = 0;
        for (; claimCursor_ != elements_.end() && claimed < wanted; ++claimCursor_, ++claimIndex_) {
            const PatternElement* line = asElement(*claimCursor_);
            if (line == nullptr || line->kind != ElementKind::Line) continue;
            ++claimed;
            if (line->isLive()) owned.push_back(line);
        }
        // Every stitch hidden (a Cut in effect): nothing of the fill shows, and nothing is written.
        if (claimed != 0 && owned.empty()) return;
        // The record's points join one another: the stitches after a gap a hidden one leaves
        // are written as the lines they are, each with its own points.
        std::size_t joined = owned.empty() ? 0 : 1;
        while (joined < owned.size() && owned[joined]->points[0] == owned[joined - 1]->points[1]) ++joined;
        staged_ = true;
        // The count always matches the points that follow, even when fewer lines exist
        // than the fill claims.
        const std::size_t points = joined == 0 ? 0 : joined + 1;
        if (points > MaxRecordPoints) {
            refuse(FormatErrorCode::ValueDoesNotFit, "a fill has more than 65,535 stitch points");
            return;
        }
        const double stepByte = std::trunc(element.fill().stitchStep * 10);
        const double densityByte = std::trunc(element.fill().density);
        if (!(stepByte >= 0 && stepByte <= 255) || !(densityByte >= 0 && densityByte <= 255)) {
            refuse(FormatErrorCode::ValueDoesNotFit, "fill parameters outside one byte");
            return;
        }
        out_.u16(static_cast<std::uint16_t>(element.kind));
        out_.u16(static_cast<std::uint16_t>(points));
        out_.u8(static_cast<std::uint8_t>(stepByte));
        out_.u8(static_cast<std::uint8_t>(densityByte));
        boundary(element.fill().boundaryA);
        boundary(element.fill().boundaryB);
        auto fillPoint = [&](Point p) {
            sixteenBit(fileValue(p.x, dx_), "a fill point") && sixteenBit(fileValue(p.y, dy_), "a fill point");
        };
        for (std::size_t i = 0; i < joined; ++i) {
            if (i == 0) fillPoint(owned[i]->points[0]);
            fillPoint(owned[i]->points[1]);
        }
        for (std::size_t i = joined; i < owned.size(); ++i) segment(LineRun, *owned[i]);
        closeRun();
    }

    // At most what the records of the live entries take: every segment in a record of its
    // own, every line a fill point besides. Reserving it up front writes the file into one
    // buffer that never moves; the part of the bound never written is never touched, so a
    // big pattern does not pay for the copies a growing buffer makes.
    std::size_t recordBytesBound() const {
        const std::size_t pointBytes = settings_.dataWidth == DataWidth::Big ? 8 : 4;
        std::size_t bound = out_.size() + 2;
        for (const Entry& entry : elements_) {
            const PatternElement* element = asElement(entry);
            if (!element || !element->isLive()) continue;
            if (isFill(element->kind))
                bound += 34;
            else if (isCurve(element->kind))
                bound += 2 + 3 * pointBytes;
            else if (isStep(element->kind) || element->kind == ElementKind::Line)
                bound += 8 + 2 * pointBytes;
        }
        return bound;
    }

    void stageRecords() {
        out_.reserve(recordBytesBound());
        claimCursor_ = elements_.begin();
        std::size_t index = 0;
        for (auto it = elements_.begin(); it != elements_.end() && !error_; ++it, ++index) {
            const PatternElement* element = asElement(*it);
            if (!element || !element->isLive()) continue;
            switch (element->kind) {
            case ElementKind::Line:
                // Every live line between here and the claim cursor belongs to a fill.
                if (index < claimIndex_) continue;
                segment(LineRun, *element);
                break;
            case ElementKind::Step: segment(StepRun, *element); break;
            case ElementKind::CStep: segment(CStepRun, *element); break;
            case ElementKind::CloseStitch:
            case ElementKind::Tatami:
            case ElementKind::CloseTatami: fill(it, index, *element); break;
            default:
                if (isCurve(element->kind)) arc(*element);
                break;
            }
        }
        closeRun();
    }

    const ElementList& elements_;
    std::int32_t dx_;
    std::int32_t dy_;
    const PatternSettings& settings_;
    const std::string& title_;
    FileUnit unit_;
    ByteWriter out_;
    std::optional<FormatError> error_;
    bool staged_ = false;
    std::uint16_t runKind_ = 0;
    std::size_t countOffset_ = 0;
    std::uint32_t runCount_ = 0;
    Point last_;
    // The first entry no fill has claimed past: lines before it (and after the walk) are owned.
    ElementList::const_iterator claimCursor_;
    std::size_t claimIndex_ = 0;
};

} // namespace

EncodedFile encodePatternFile(const ElementList& elements, std::int32_t dx, std::int32_t dy,
                              const PatternSettings& settings, const std::string& title) {
    return PatternEncoder(elements, dx, dy, settings, title).run();
}

SaveResult writePatternFile(const SaveRequest& request) {
    SaveResult result;
    const Point shift = machineOriginShift(request.elements, request.settings.machineType, request.settings.grid);
    EncodedFile file = encodePatternFile(request.elements, shift.x, shift.y, request.settings, request.title);
    if (file.error) {
        result.error = std::move(file.error);
        return result;
    }
    if (auto error = writeFileAtomically(request.path, file.bytes)) {
        result.error = FormatError{FormatErrorCode::CannotWrite, std::move(error->detail)};
        return result;
    }
    result.placement = plannedPlacement(request.elements, shift);
    return result;
}

} // namespace korva
