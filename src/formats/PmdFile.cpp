#include "formats/PmdFile.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "storage/FileIO.h"
#include "formats/Placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace korva {

namespace pmd {

// 64 / 2540 and its inverse: 1/64 inch against 0.01 mm.
constexpr double ModelPerFileUnit = 0.025196850393700787;
constexpr double FileUnitsPerModel = 39.6875;

std::int32_t toModel(double fileValue) { return roundHalfDown(fileValue * ModelPerFileUnit); }

bool toFile(double modelValue, std::int32_t& fileValue) {
    const double value = std::trunc(modelValue * FileUnitsPerModel);
    // Written this way round so that NaN fails too.
    if (!(value >= -2147483648.0 && value <= 2147483647.0)) return false;
    fileValue = static_cast<std::int32_t>(value);
    return true;
}

} // namespace pmd

namespace {

// ---------------------------------------------------------------------------------------
// Reading

struct Record {
    std::array<std::int32_t, 14> v{};
    double x1() const { return v[0]; }
    double y1() const { return v[1]; }
    double x2() const { return v[2]; }
    double y2() const { return v[3]; }
    double x3() const { return v[4]; }
    double y3() const { return v[5]; }
    std::int32_t type() const { return v[8]; }
    double boxMinX() const { return v[10]; }
    double boxMinY() const { return v[11]; }
    double boxMaxX() const { return v[12]; }
    double boxMaxY() const { return v[13]; }
};

Point modelPoint(double fileX, double fileY) { return {pmd::toModel(fileX), pmd::toModel(fileY)}; }

class PmdLoader {
public:
    PmdLoader(LoadResult& result, const ElementColours& colours) : result_(result), colours_(colours) {}

    void add(const Record& r) {
        switch (r.type()) {
        case pmd::TypeLine:
            append(PatternElement::line(modelPoint(r.x1(), r.y1()), modelPoint(r.x2(), r.y2()), colours_.arc));
            break;
        case pmd::TypeArc:
            append(PatternElement::curve(ElementKind::Arc, modelPoint(r.x1(), r.y1()), modelPoint(r.x3(), r.y3()),
                                         modelPoint(r.x2(), r.y2()), colours_.arc));
            break;
        case pmd::TypeStep:
            append(PatternElement::step(ElementKind::Step, modelPoint(r.x1(), r.y1()), modelPoint(r.x2(), r.y2()),
                                        colours_.step));
            break;
        case pmd::TypeShape:
            addShape(r);
            break;
        default:
            // Types this program does not draw are passed over, and counted.
            countSkipped(result_.skipped, "record type " + std::to_string(r.type()));
            break;
        }
    }

private:
    // A closed outline through the chord P1-P3: two arcs whose through points lie on the
    // chord's perpendicular bisector at distance r (half the larger side of the box) from
    // the chord's midpoint, one on each side. Everything is in doubles from int32 inputs, so
    // every value stays finite; the conversion to model units saturates.
    void addShape(const Record& r) {
        if (r.v[0] == r.v[4] && r.v[1] == r.v[5]) return; // no chord, no outline
        const double radius =
            std::fmax(std::fabs(r.boxMaxX() - r.boxMinX()), std::fabs(r.boxMaxY() - r.boxMinY())) / 2.0;
        const double mx = (r.x1() + r.x3()) / 2.0;
        const double my = (r.y1() + r.y3()) / 2.0;
        const double dx = r.x1() - r.x3();
        const double dy = r.y1() - r.y3();
        double firstX = 0.0, firstY = 0.0, secondX = 0.0, secondY = 0.0;
        if (dy != 0.0) {
            const double k = radius * std::fabs(dy) / std::sqrt(dx * dx + dy * dy);
            firstX = mx + k;
            firstY = my - k * dx / dy;
            secondX = mx - k;
            secondY = my + k * dx / dy;
        } else {
            // A horizontal chord: the bisector is vertical. The first arc takes the point
            // with the smaller y (above the chord on screen), the second the one below.
            firstX = secondX = mx;
            firstY = my - radius;
            secondY = my + radius;
        }
        const Point p1 = modelPoint(r.x1(), r.y1());
        const Point p3 = modelPoint(r.x3(), r.y3());
        append(PatternElement::curve(ElementKind::Arc, p1, modelPoint(firstX, firstY), p3, colours_.arc));
        append(PatternElement::curve(ElementKind::Arc, p3, modelPoint(secondX, secondY), p1, colours_.arc));
    }

    void append(PatternElement element) {
        element.state = ElementState::Normal;
        element.id = ++result_.elementCounter;
        result_.currentPoint = element.end();
        result_.elements.emplace_back(std::move(element));
    }

    LoadResult& result_;
    const ElementColours& colours_;
};

// ---------------------------------------------------------------------------------------
// Writing

struct FileBox {
    std::int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// Builds the file in memory; the first value that does not fit int32 stops the encoding.
class PmdEncoder {
public:
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    ByteWriter& out() { return out_; }

    std::int32_t convert(double model, const char* what) {
        std::int32_t value = 0;
        if (!pmd::toFile(model, value) && failure_.empty()) {
            failure_ = std::string(what) + " " + std::to_string(model) + " (1/64 inch) is too large for the pmd format";
        }
        return value;
    }

    FileBox convert(const Box& box, const char* what) {
        return {convert(box.minX, what), convert(box.minY, what), convert(box.maxX, what), convert(box.maxY, what)};
    }

    // A file value widened by `delta`, refused when it leaves int32.
    std::int32_t offset(std::int32_t value, std::int64_t delta) {
        const std::int64_t wide = static_cast<std::int64_t>(value) + delta;
        if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max()) {
            if (failure_.empty()) failure_ = "the start point is too far out for the pmd format";
            return value;
        }
        return static_cast<std::int32_t>(wide);
    }

    void record(std::int32_t type, const std::array<std::int32_t, 6>& points, const FileBox& box) {
        for (std::int32_t value : points) out_.i32(value);
        out_.i32(300);
        out_.i32(450);
        out_.i32(type);
        out_.i32(0);
        out_.i32(box.minX);
        out_.i32(box.minY);
        out_.i32(box.maxX);
        out_.i32(box.maxY);
        ++records_;
    }

    std::size_t records() const { return records_; }

private:
    ByteWriter out_;
    std::string failure_;
    std::size_t records_ = 0;
};

// The file image of a pattern that has already been placed. Empty string plus a failure
// message when some value does not fit.
std::string encodePmd(const ElementList& elements, std::string& failure) {
    PmdEncoder encoder;
    ByteWriter& out = encoder.out();
    out.reserve(pmd::HeaderSize + pmd::RecordSize * (elements.size() + 1));

    const std::optional<Point> start = pathStart(elements);
    FileBox extents; // a pattern without live drawable elements has no extent
    if (start) {
        const Extents e = patternExtents(elements);
        extents = encoder.convert(Box{e.minX, e.minY, e.maxX, e.maxY}, "the pattern extent");
    }

    // The path is joined to the file's origin by a leading step, whose box is a small square
    // around the start point.
    const Point startPoint = start.value_or(Point{});
    const bool leadingStep = startPoint != Point{};
    std::int32_t startX = 0, startY = 0;
    FileBox startBox;
    if (leadingStep) {
        startX = encoder.convert(startPoint.x, "the start point");
        startY = encoder.convert(startPoint.y, "the start point");
        startBox = {encoder.offset(startX, -5), encoder.offset(startY, -5), encoder.offset(startX, 5),
                    encoder.offset(startY, 5)};
        extents.minX = std::min(extents.minX, startBox.minX);
        extents.minY = std::min(extents.minY, startBox.minY);
        extents.maxX = std::max(extents.maxX, startBox.maxX);
        extents.maxY = std::max(extents.maxY, startBox.maxY);
    }

    out.i32(pmd::WrittenVersion);
    out.fill(28, 0);
    out.i32(extents.minX);
    out.i32(extents.minY);
    out.i32(extents.maxX);
    out.i32(extents.maxY);
    for (int i = 0; i < 10; ++i) out.i16(257); // the first two are overwritten by the record count
    for (int i = 0; i < 6; ++i) out.i32(0);
    for (int i = 0; i < 4; ++i) out.i16(1);

    if (leadingStep) encoder.record(pmd::TypeStep, {0, 0, startX, startY, 0, 0}, startBox);

    for (const Entry& entry : elements) {
        const PatternElement* element = liveDrawable(entry);
        if (!element || element->kind == ElementKind::CStep) continue; // crosshead steps have no record type
        std::int32_t type = pmd::TypeLine;
        if (isCurve(element->kind)) {
            type = pmd::TypeArc;
        } else if (element->kind == ElementKind::Step) {
            type = pmd::TypeStep;
        }
        const Point a = element->points[0];
        const Point b = element->end();
        // Arcs store their end before the through point; lines and steps leave the third point 0.
        const Point c = type == pmd::TypeArc ? element->points[1] : Point{};
        const std::array<std::int32_t, 6> points = {
            encoder.convert(a.x, "a coordinate"), encoder.convert(a.y, "a coordinate"),
            encoder.convert(b.x, "a coordinate"), encoder.convert(b.y, "a coordinate"),
            encoder.convert(c.x, "a coordinate"), encoder.convert(c.y, "a coordinate")};
        encoder.record(type, points, encoder.convert(elementBounds(*element), "an element's extent"));
        if (encoder.failed()) break;
    }

    if (!encoder.failed() && encoder.records() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        failure = "too many elements for the pmd format";
        return {};
    }
    if (encoder.failed()) {
        failure = encoder.failure();
        return {};
    }
    out.patchI32(pmd::CountOffset, static_cast<std::int32_t>(encoder.records()));
    return out.take();
}

} // namespace

LoadResult readPmdFile(std::string_view bytes, const ReadRequest& request) {
    LoadResult result;
    result.settings = request.settings;
    if (bytes.empty()) return result; // what the writer makes of an empty pattern

    ByteReader reader(bytes);
    std::int32_t version = 0;
    if (!reader.i32(version)) {
        return LoadResult::refused(FormatErrorCode::Damaged, "the pmd header is cut short", request.settings);
    }
    const std::size_t first = pmd::firstRecordOffset(version);
    if (bytes.size() < first) {
        return LoadResult::refused(FormatErrorCode::Damaged, "the pmd header is cut short", request.settings);
    }
    // The header's record count is not trusted: the bytes present decide.
    const std::size_t body = bytes.size() - first;
    if (body % pmd::RecordSize != 0) {
        return LoadResult::refused(FormatErrorCode::Damaged, "the last pmd record is cut short", request.settings);
    }
    const std::size_t count = body / pmd::RecordSize;

    reader.seek(first);
    PmdLoader loader(result, request.colours);
    for (std::size_t i = 0; i < count; ++i) {
        Record record;
        for (std::int32_t& value : record.v) reader.i32(value); // present: the size was checked above
        loader.add(record);
    }
    return result;
}

SaveResult writePmdFile(const SaveRequest& request) {
    SaveResult result;
    if (request.elements.empty()) {
        if (auto error = writeFileAtomically(request.path, {})) {
            result.error = FormatError{FormatErrorCode::CannotWrite, std::move(error->detail)};
        }
        return result;
    }

    // The file holds the pattern with its minimum corner at (0, 0): encode a moved copy.
    Point shift{};
    if (pathStart(request.elements)) {
        shift = machineOriginShift(request.elements, MachineType::MultiNeedle, GridSystem::English);
    }
    ElementList placed = request.elements;
    moveElements(placed, placed.begin(), shift.x, shift.y);

    std::string failure;
    const std::string bytes = encodePmd(placed, failure);
    if (!failure.empty()) {
        result.error = FormatError{FormatErrorCode::ValueDoesNotFit, failure};
        return result;
    }
    if (auto error = writeFileAtomically(request.path, bytes)) {
        result.error = FormatError{FormatErrorCode::CannotWrite, std::move(error->detail)};
        return result;
    }
    result.placement = plannedPlacement(request.elements, shift);
    return result;
}

} // namespace korva
