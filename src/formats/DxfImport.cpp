#include "formats/DxfImport.h"

#include "formats/ImportedPath.h"
#include "formats/TextLines.h"
#include "model/Geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace korva {

PointD pointOnCircle(double cx, double cy, double r, double degrees) {
    const double a = Pi * degrees / 180.0;
    return {cx + r * std::cos(a), cy + r * std::sin(a)};
}

namespace {

// ---- Pairs -------------------------------------------------------------------------------

struct Pair {
    int code = 0;
    std::string_view value;
};

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Group codes and values, one line each, with or without padding, LF or CR LF.
class PairReader {
  public:
    explicit PairReader(std::string_view bytes) : bytes_(bytes) {}

    // False at the end of the data (a code line without its value line ends it too) or when
    // a code line holds no number; `broken` then tells the two apart.
    bool next() {
        if (pushedBack_) {
            pushedBack_ = false;
            return true;
        }
        pairStart_ = position_;
        std::string_view codeLine;
        do {
            if (position_ >= bytes_.size()) return false;
            codeLine = trim(readLine());
            // Blank lines between pairs are no pairs; some writers end files with them.
        } while (codeLine.empty());
        // A code without its value line ends the data.
        if (position_ >= bytes_.size()) return false;
        int code = 0;
        if (!shortCode(codeLine, code) && !anyCode(codeLine, code)) {
            broken_ = true;
            brokenLine_ = line_;
            return false;
        }
        std::string_view value = readLine();
        if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
        pair_ = {code, value};
        return true;
    }

    // The pair just read is read again by the next call of next().
    void pushBack() { pushedBack_ = true; }

    const Pair& pair() const { return pair_; }
    int code() const { return pair_.code; }
    std::string_view value() const { return pair_.value; }
    std::string_view name() const { return trim(pair_.value); }
    double number() const { return parseLeadingDouble(pair_.value); }
    long integer() const {
        const double v = parseLeadingDouble(pair_.value);
        return std::isfinite(v) ? static_cast<long>(std::clamp(v, -2147483648.0, 2147483647.0)) : 0;
    }
    bool is(int code, std::string_view text) const { return pair_.code == code && name() == text; }

    bool broken() const { return broken_; }
    std::size_t brokenLine() const { return brokenLine_; }
    // Where the pair just read begins (before any push-back is undone).
    std::size_t pairStart() const { return pairStart_; }

  private:
    // Group codes are a few digits: read those by hand, as a drawing has hundreds of
    // thousands of them. False for anything else (a sign, more digits), left to anyCode.
    static bool shortCode(std::string_view text, int& code) {
        if (text.empty() || text.size() > 4) return false;
        int value = 0;
        for (const char c : text) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        code = value;
        return true;
    }
    static bool anyCode(std::string_view text, int& code) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
        return ec == std::errc() && end == text.data() + text.size();
    }

    std::string_view readLine() {
        const char* begin = bytes_.data() + position_;
        const void* found = std::memchr(begin, '\n', bytes_.size() - position_);
        std::size_t length = found ? static_cast<std::size_t>(static_cast<const char*>(found) - begin)
                                   : bytes_.size() - position_;
        position_ += length + (found ? 1 : 0);
        ++line_;
        return {begin, length};
    }

    std::string_view bytes_;
    std::size_t position_ = 0;
    std::size_t pairStart_ = 0;
    std::size_t line_ = 0;
    std::size_t brokenLine_ = 0;
    bool pushedBack_ = false;
    bool broken_ = false;
    Pair pair_;
};

std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

// Millimetres per drawing unit for the $INSUNITS codes; 0 for unitless or unknown codes.
double millimetresPerUnit(long code) {
    switch (code) {
    case 1: return 25.4;
    case 2: return 304.8;
    case 3: return 1609344.0;
    case 4: return 1.0;
    case 5: return 10.0;
    case 6: return 1000.0;
    case 7: return 1.0e6;
    case 8: return 25.4e-6;
    case 9: return 0.0254;
    case 10: return 914.4;
    case 11: return 1.0e-7;
    case 12: return 1.0e-6;
    case 13: return 1.0e-3;
    case 14: return 100.0;
    case 15: return 1.0e4;
    case 16: return 1.0e5;
    case 17: return 1.0e12;
    case 18: return 1.495978707e14;
    case 19: return 9.4607304725808e18;
    case 20: return 3.0856775814913673e19;
    case 21: return 304.8006096012192;
    case 22: return 25.400050800101603;
    case 23: return 914.4018288036576;
    case 24: return 1609347.2186944375;
    default: return 0.0;
    }
}

bool inRange(Vec2 p) { return ImportedPath::inRange(p); }

// Whether the circle around (cx, cy) with radius r stays in range once placed.
bool circleInRange(const Affine& frame, double cx, double cy, double r) {
    return inRange(frame.apply({cx - r, cy - r})) && inRange(frame.apply({cx + r, cy - r})) &&
           inRange(frame.apply({cx - r, cy + r})) && inRange(frame.apply({cx + r, cy + r}));
}

// Angles and parameters of hostile size are brought into a few turns before any loop sees
// them (adding a turn to 1e16 changes nothing); ordinary values are left exactly as read.
double reducedDegrees(double degrees) { return std::fabs(degrees) > 3600.0 ? std::fmod(degrees, 360.0) : degrees; }
double reducedRadians(double radians) {
    return std::fabs(radians) > 20.0 * Pi ? std::remainder(radians, 2.0 * Pi) : radians;
}

// Block references nest at most this deep; deeper ones are left out.
constexpr int MaxBlockDepth = 64;

// ---- Entities ----------------------------------------------------------------------------

// The pairs of one entity, up to the next code 0. Reused, so reading allocates only while
// the largest entity so far grows.
class Fields {
  public:
    void clear() { pairs_.clear(); }
    void add(const Pair& pair) { pairs_.push_back(pair); }
    const std::vector<Pair>& pairs() const { return pairs_; }

    const Pair* find(int code) const {
        for (const Pair& pair : pairs_) {
            if (pair.code == code) return &pair;
        }
        return nullptr;
    }
    bool has(int code) const { return find(code) != nullptr; }
    double number(int code, double fallback = 0.0) const {
        const Pair* pair = find(code);
        return pair ? parseLeadingDouble(pair->value) : fallback;
    }
    long integer(int code, long fallback = 0) const {
        const Pair* pair = find(code);
        if (!pair) return fallback;
        const double v = parseLeadingDouble(pair->value);
        return std::isfinite(v) ? static_cast<long>(std::clamp(v, -2147483648.0, 2147483647.0)) : fallback;
    }
    std::string_view text(int code) const {
        const Pair* pair = find(code);
        return pair ? trim(pair->value) : std::string_view();
    }

  private:
    std::vector<Pair> pairs_;
};

// Where the entities of one block definition lie in the file.
struct BlockDefinition {
    std::size_t begin = 0;
    std::size_t end = 0;
    Vec2 base;
    bool paper = false; // the block of a paper-space layout: never drawn
};

// Records that belong to the entity before them, or only frame a sheet: no entities of their own.
bool partOfAnEntity(std::string_view type) {
    return type == "VERTEX" || type == "SEQEND" || type == "ATTRIB" || type == "VIEWPORT";
}

// The placement of entities: from the coordinates of an entity (block and object
// coordinates included) to model units.
struct Placement {
    Affine toModel;
    std::string_view inheritedLayer; // a block entity on layer 0 takes the reference's layer
    int depth = 0;
};

struct Vertex {
    Vec2 p;
    double bulge = 0.0;
};

class DrawingReader {
  public:
    DrawingReader(std::string_view bytes, const ReadRequest& request)
        : bytes_(bytes), request_(request),
          path_(request.colours, CoordinateRounding::Truncate, importWorkBudget(bytes.size())) {
        // An entity takes well over this many bytes in any layout: room enough, seldom twice.
        path_.reserve(bytes.size() / 96);
    }

    DxfDrawing read() {
        DxfDrawing drawing;
        std::string_view data = bytes_;
        if (data.substr(0, 18) == "AutoCAD Binary DXF") {
            drawing.error = FormatError{FormatErrorCode::DxfOpenFailed, "binary DXF files are not read; save the drawing as text DXF"};
            return drawing;
        }
        PairReader pairs(data);
        if (data.substr(0, 3) == "\xEF\xBB\xBF") {
            // A byte-order mark before the first code.
            pairs = PairReader(data.substr(3));
            offset_ = 3;
        }
        scan(pairs);
        if (pairs.broken()) {
            drawing.error = FormatError{FormatErrorCode::Damaged,
                                        "line " + std::to_string(pairs.brokenLine()) + " should hold a group code"};
            return drawing;
        }
        for (const PendingInsert& pending : pending_) {
            if (!stopped()) resolvePending(pending);
        }
        if (path_.outOfRange()) {
            drawing.error = FormatError{FormatErrorCode::OutOfRange, outsideEntity_ + " lies beyond what a pattern can hold"};
            return drawing;
        }
        if (path_.overBudget()) {
            drawing.error = FormatError{FormatErrorCode::TooLarge, path_.overBudgetMessage()};
            return drawing;
        }
        drawing.entities.elementCounter = path_.elementCounter();
        drawing.entities.currentPoint = path_.currentPoint();
        drawing.entities.elements = std::move(path_.elements());
        drawing.skipped = std::move(skipped_);
        drawing.keepsStitchOrder = keepsOrder_;
        drawing.statesUnits = statesUnits_;
        drawing.vanished = path_.vanished();
        return drawing;
    }

  private:
    struct PendingInsert {
        std::string name;
        std::vector<Affine> copies;
        std::string layer;
        int depth = 0;
    };

    void skip(std::string_view kind, std::int64_t count = 1) { countSkipped(skipped_, kind, count); }
    void skipInPaperSpace(std::string_view type) { skip(std::string(type) + " in paper space"); }
    static bool inPaperSpace(const Fields& fields) { return fields.integer(67) == 1; }

    // ---- File structure ----

    void scan(PairReader& pairs) {
        bool first = true;
        // Names are views into the file's bytes, which outlive the reading; comparing views
        // looks at the length first.
        std::string_view section; // outside any section entities are read as in ENTITIES
        std::string_view lastSection;
        while (pairs.next()) {
            if (first) {
                first = false;
                if (pairs.code() == 999 && pairs.name() == DxfStitchOrderComment) {
                    keepsOrder_ = true;
                    flipY_ = false;
                }
                if (pairs.code() == 999 && pairs.name() == DxfStitchOrderCommentYUp) keepsOrder_ = true;
            }
            if (pairs.code() != 0) {
                // Some writers end the header early by mistake and go on with its variables.
                if (section == "HEADER" || (section.empty() && lastSection == "HEADER")) headerPair(pairs);
                continue;
            }
            const std::string_view name = pairs.name();
            if (name == "SECTION") {
                section = lastSection = {};
                if (pairs.next()) {
                    if (pairs.code() == 2) {
                        section = pairs.name();
                    } else {
                        pairs.pushBack();
                    }
                }
                continue;
            }
            if (name == "ENDSEC") {
                if (!section.empty()) lastSection = section;
                section = {};
                continue;
            }
            if (name == "EOF") break;
            if (section == "HEADER" || section == "CLASSES" || section == "OBJECTS" || section == "THUMBNAILIMAGE" ||
                section == "ACDSDATA") {
                continue;
            }
            if (section == "TABLES") {
                if (name == "LAYER") readLayer(pairs);
                continue;
            }
            if (section == "BLOCKS") {
                if (name == "BLOCK") readBlockDefinition(pairs);
                continue;
            }
            readEntity(pairs, name, Placement{topLevel(), "0", 0});
            if (stopped()) return;
        }
    }

    // DXF's y axis points up, the pattern's down: the drawing is turned over so that it looks
    // as it did where it was drawn. Files of our own from before we wrote y up stay as read.
    Affine topLevel() const { return Affine::scaling(unitScale_, flipY_ ? -unitScale_ : unitScale_); }

    void headerPair(PairReader& pairs) {
        if (pairs.code() == 9) {
            variable_ = std::string(pairs.name());
        } else if (variable_ == "$INSUNITS" && pairs.code() == 70) {
            const double mm = millimetresPerUnit(pairs.integer());
            if (mm > 0.0) {
                statesUnits_ = true;
                unitScale_ = mm * modelUnitsPerMm(request_.settings.machineType, request_.settings.grid);
                path_.setRounding(CoordinateRounding::HalfDown);
            }
        }
    }

    void readLayer(PairReader& pairs) {
        std::string layerName;
        long flags = 0;
        long colour = 0;
        while (pairs.next()) {
            if (pairs.code() == 0) {
                pairs.pushBack();
                break;
            }
            if (pairs.code() == 2) layerName = upper(pairs.name());
            if (pairs.code() == 70) flags = pairs.integer();
            if (pairs.code() == 62) colour = pairs.integer();
        }
        // Frozen layers carry flag 1; layers that are off have a negative colour.
        if ((flags & 1) != 0 || colour < 0) hiddenLayers_.insert(layerName);
    }

    void readBlockDefinition(PairReader& pairs) {
        std::string blockName;
        BlockDefinition block;
        while (pairs.next()) {
            if (pairs.code() == 0) {
                pairs.pushBack();
                break;
            }
            if (pairs.code() == 2) blockName = upper(pairs.name());
            if (pairs.code() == 10) block.base.x = pairs.number();
            if (pairs.code() == 20) block.base.y = pairs.number();
        }
        block.begin = offset_ + pairs.pairStart();
        block.end = block.begin;
        // The blocks of layouts hold what their paper sheets show, not the drawing itself.
        block.paper = blockName.rfind("*PAPER_SPACE", 0) == 0;
        while (pairs.next()) {
            if (pairs.code() != 0) continue;
            if (pairs.name() == "ENDBLK" || pairs.name() == "ENDSEC" || pairs.name() == "EOF") {
                block.end = offset_ + pairs.pairStart();
                pairs.pushBack();
                if (pairs.name() == "ENDBLK") pairs.next();
                break;
            }
            if (block.paper && !partOfAnEntity(pairs.name())) skipInPaperSpace(pairs.name());
        }
        if (!blockName.empty()) blocks_[blockName] = block;
    }

    // ---- Entities ----

    void readFields(PairReader& pairs, Fields& fields) {
        fields.clear();
        while (pairs.next()) {
            if (pairs.code() == 0) {
                pairs.pushBack();
                return;
            }
            fields.add(pairs.pair());
        }
    }

    bool hidden(const Fields& fields, const Placement& placement) const {
        std::string_view layerName = fields.text(8);
        if (layerName.empty() || layerName == "0") layerName = placement.inheritedLayer;
        if (layerName.empty() || hiddenLayers_.empty()) return false;
        return hiddenLayers_.count(upper(layerName)) != 0;
    }

    // The object coordinate system of planar entities, flattened onto the drawing's plane.
    static Affine objectFrame(const Fields& fields) {
        if (!fields.has(230) && !fields.has(210) && !fields.has(220)) return {};
        double nx = fields.number(210), ny = fields.number(220), nz = fields.number(230, 1.0);
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (!(length > 0.0) || !std::isfinite(length)) return {};
        nx /= length, ny /= length, nz /= length;
        if (nx == 0.0 && ny == 0.0 && nz == 1.0) return {};
        // The arbitrary axis rule: the x axis is world y (or z) crossed with the normal.
        double ax, ay, az;
        if (std::fabs(nx) < 1.0 / 64.0 && std::fabs(ny) < 1.0 / 64.0) {
            ax = nz, ay = 0.0, az = -nx; // (0,1,0) x N
        } else {
            ax = -ny, ay = nx, az = 0.0; // (0,0,1) x N
        }
        const double al = std::sqrt(ax * ax + ay * ay + az * az);
        ax /= al, ay /= al, az /= al;
        const double bx = ny * az - nz * ay, by = nz * ax - nx * az;
        return {ax, ay, bx, by, 0.0, 0.0};
    }

    double tolerance() const {
        return 0.1 * modelUnitsPerMm(request_.settings.machineType, request_.settings.grid);
    }

    // The file's own values, at most turned over: converted exactly as the fixed layout rule
    // converts them.
    static bool asInFile(const Affine& frame) {
        return frame.a == 1.0 && frame.b == 0.0 && frame.c == 0.0 && (frame.d == 1.0 || frame.d == -1.0) &&
               frame.e == 0.0 && frame.f == 0.0;
    }
    static Vec2 map(const Affine& frame, Vec2 p) { return asInFile(frame) ? Vec2{p.x, frame.d * p.y} : frame.apply(p); }

    // Geometry the pattern cannot hold refuses the drawing: the entity is not counted as left out.
    bool outside() {
        path_.markOutOfRange();
        return true;
    }

    bool chargeWork(std::size_t amount = 1) { return path_.charge(amount); }

    bool stopped() const { return path_.overBudget() || path_.outOfRange(); }

    void readEntity(PairReader& pairs, std::string_view type, const Placement& placement) {
        if (!chargeWork()) return;
        Fields& fields = fieldStack_[std::min<std::size_t>(static_cast<std::size_t>(placement.depth), fieldStack_.size() - 1)];
        readFields(pairs, fields);
        drawEntity(pairs, type, fields, placement);
        if (path_.outOfRange() && outsideEntity_.empty()) {
            // The innermost entity names the place; the references around it are found from there.
            outsideEntity_ = "the " + std::string(type);
            if (const std::string_view handle = fields.text(5); !handle.empty()) outsideEntity_ += " of handle " + std::string(handle);
            if (placement.depth > 0) outsideEntity_ += " in a block";
        }
    }

    void drawEntity(PairReader& pairs, std::string_view type, Fields& fields, const Placement& placement) {
        if (type == "POLYLINE") {
            readPolyline(pairs, fields, placement);
            return;
        }
        if (type == "INSERT") {
            readInsert(pairs, fields, placement);
            return;
        }
        if (type == "VERTEX" || type == "SEQEND" || type == "VIEWPORT" || type == "ATTDEF" || type == "ENDBLK" ||
            type == "BLOCK" || type == "ENDTAB" || type == "TABLE") {
            return;
        }
        if (inPaperSpace(fields)) {
            skipInPaperSpace(type);
            return;
        }
        const bool drawn = type == "LINE" || type == "ARC" || type == "CIRCLE" || type == "LWPOLYLINE" ||
                           type == "ELLIPSE" || type == "SPLINE" || type == "HATCH";
        if (!drawn) {
            skip(type);
            return;
        }
        if (hidden(fields, placement)) {
            skip("on a layer that is off or frozen");
            return;
        }
        bool ok = true;
        if (type == "LINE") ok = line(fields, placement);
        if (type == "ARC") ok = arc(fields, placement);
        if (type == "CIRCLE") ok = circle(fields, placement);
        if (type == "LWPOLYLINE") ok = lwpolyline(fields, placement);
        if (type == "ELLIPSE") ok = ellipse(fields, placement);
        if (type == "SPLINE") ok = spline(fields, placement);
        if (type == "HATCH") ok = hatch(fields, placement);
        if (!ok) skip(std::string(type) + " (incomplete or out of range)");
    }

    bool line(const Fields& f, const Placement& placement) {
        if (!f.has(10) || !f.has(20) || !f.has(11) || !f.has(21)) return false;
        const Affine& frame = placement.toModel;
        path_.addLineAsRead(map(frame, {f.number(10), f.number(20)}), map(frame, {f.number(11), f.number(21)}),
                            asInFile(frame));
        return true;
    }

    bool arc(const Fields& f, const Placement& placement) {
        if (!f.has(10) || !f.has(20) || !f.has(40) || !f.has(50) || !f.has(51)) return false;
        const double cx = f.number(10), cy = f.number(20), r = f.number(40);
        const double startAngle = reducedDegrees(f.number(50)), endAngle = reducedDegrees(f.number(51));
        if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || !std::isfinite(startAngle) ||
            !std::isfinite(endAngle)) {
            return false;
        }
        // DXF arcs run counter-clockwise from the start angle; one that crosses 0 degrees
        // has an end angle below its start.
        const double sweep = startAngle < endAngle ? endAngle - startAngle : endAngle + 360.0 - startAngle;
        const double middleAngle = startAngle + sweep / 2.0;
        const Affine frame = placement.toModel * objectFrame(f);
        // Only the arc has to fit the pattern, not the rest of its circle (a flat arc's circle
        // reaches far beyond it): its three points are checked as they are put on the grid.
        if (asInFile(frame) || frame.keepsCircles()) {
            const auto at = [&](double degrees) {
                const PointD p = pointOnCircle(cx, cy, r, degrees);
                return map(frame, {p.x, p.y});
            };
            path_.addArcAsRead(at(startAngle), at(middleAngle), at(endAngle), asInFile(frame));
            return true;
        }
        return fitCircular(frame, cx, cy, r, startAngle, sweep);
    }

    bool fitCircular(const Affine& frame, double cx, double cy, double r, double startDegrees, double sweepDegrees) {
        if (!(r > 0.0) || !std::isfinite(r) || !std::isfinite(startDegrees) || !std::isfinite(sweepDegrees)) return false;
        const auto at = [&](double degrees) {
            const PointD p = pointOnCircle(cx, cy, r, degrees);
            return frame.apply({p.x, p.y});
        };
        if (sweepDegrees >= 359.999 ? !circleInRange(frame, cx, cy, r)
                                    : !inRange(at(startDegrees)) || !inRange(at(startDegrees + sweepDegrees / 2.0)) ||
                                          !inRange(at(startDegrees + sweepDegrees))) {
            return outside();
        }
        const double a0 = Pi * startDegrees / 180.0;
        const double a1 = Pi * (startDegrees + sweepDegrees) / 180.0;
        const CurveFunction curve = [&](double t) { return frame.apply({cx + r * std::cos(t), cy + r * std::sin(t)}); };
        return fitAndAdd(curve, a0, a1, sweepDegrees >= 359.999 ? 4 : 2);
    }

    bool fitAndAdd(const CurveFunction& curve, double t0, double t1, int minimumPieces) {
        pieces_.clear();
        return fitInto(curve, t0, t1, minimumPieces) && addFitted();
    }
    // Fits one more part of a curve into pieces_; the curve is added whole or not at all. Its
    // work comes out of the import's budget: `costPerTrial` units for each span tried.
    bool fitInto(const CurveFunction& curve, double t0, double t1, int minimumPieces, std::size_t costPerTrial = 1) {
        const GridRounding grid = path_.gridRounding();
        FitWork work = path_.fitWork(costPerTrial);
        const bool fitted = fitCurve(curve, t0, t1, tolerance(), pieces_, minimumPieces, &grid, &work);
        path_.settle(work);
        return fitted || work.exhausted;
    }
    bool addFitted() {
        for (const CurvePiece& piece : pieces_) {
            if (!inRange(piece.start) || !inRange(piece.end)) return outside();
        }
        path_.addPieces(pieces_);
        return true;
    }

    bool circle(const Fields& f, const Placement& placement) {
        if (!f.has(10) || !f.has(20) || !f.has(40)) return false;
        const double cx = f.number(10), cy = f.number(20), r = f.number(40);
        const Affine frame = placement.toModel * objectFrame(f);
        if (!(r > 0.0) || !std::isfinite(r)) return false;
        if (frame.keepsCircles()) {
            if (!circleInRange(frame, cx, cy, r)) return outside();
            // A full circle is two half circles from angle 0.
            const auto at = [&](double degrees) {
                const PointD p = pointOnCircle(cx, cy, r, degrees);
                return frame.apply({p.x, p.y});
            };
            path_.addPiece({true, at(0.0), at(90.0), at(180.0)});
            path_.addPiece({true, at(180.0), at(270.0), at(0.0)});
            return true;
        }
        return fitCircular(frame, cx, cy, r, 0.0, 360.0);
    }

    // A straight or bulged segment of a polyline. `asRead` keeps the fixed layout's lines
    // exactly as that rule made them.
    bool segment(const Affine& frame, const Vertex& from, Vec2 to, bool asRead) {
        const Vec2 a = map(frame, from.p);
        const Vec2 b = map(frame, to);
        if (from.bulge == 0.0 || !std::isfinite(from.bulge)) {
            if (asRead) {
                path_.addLineAsRead(a, b, asInFile(frame));
            } else {
                path_.addPiece({false, a, a, b});
            }
            return true;
        }
        // The bulge is the tangent of a quarter of the arc's angle, positive counter-clockwise;
        // the arc's middle lies bulge * half-chord to the right of the chord.
        const Vec2 chord = to - from.p;
        const Vec2 middle = from.p + 0.5 * chord + (from.bulge / 2.0) * Vec2{chord.y, -chord.x};
        if (frame.keepsCircles() || asInFile(frame)) {
            const Vec2 m = map(frame, middle);
            if (!inRange(a) || !inRange(b) || !inRange(m)) return outside();
            path_.addPiece({true, a, m, b});
            return true;
        }
        // Under a stretch the arc becomes part of an ellipse.
        const double u = std::hypot(chord.x, chord.y);
        if (!(u > 0.0)) return true;
        const double theta = 4.0 * std::atan(from.bulge);
        const double r = u / (2.0 * std::sin(std::fabs(theta) / 2.0));
        const Vec2 mid = from.p + 0.5 * chord;
        const double h = std::sqrt(std::max(0.0, r * r - u * u / 4.0));
        // The centre lies to the left of the chord for a counter-clockwise arc under half a turn.
        const double side = (theta > 0.0) == (std::fabs(theta) < Pi) ? 1.0 : -1.0;
        const Vec2 centre = mid + (side * h / u) * Vec2{-chord.y, chord.x};
        const double a0 = std::atan2(from.p.y - centre.y, from.p.x - centre.x);
        const CurveFunction curve = [&](double t) {
            return frame.apply({centre.x + r * std::cos(t), centre.y + r * std::sin(t)});
        };
        return fitAndAdd(curve, a0, a0 + theta, 2);
    }

    bool lwpolyline(const Fields& f, const Placement& placement) {
        std::vector<Vertex>& vertices = vertices_;
        vertices.clear();
        for (const Pair& pair : f.pairs()) {
            if (pair.code == 10) {
                if (!chargeWork()) return true;
                vertices.push_back({{parseLeadingDouble(pair.value), 0.0}, 0.0});
            } else if (!vertices.empty() && pair.code == 20) {
                vertices.back().p.y = parseLeadingDouble(pair.value);
            } else if (!vertices.empty() && pair.code == 42) {
                vertices.back().bulge = parseLeadingDouble(pair.value);
            }
        }
        const bool closed = (f.integer(70) & 1) != 0;
        return polylineSegments(placement.toModel * objectFrame(f), vertices, closed, false);
    }

    bool polylineSegments(const Affine& frame, const std::vector<Vertex>& vertices, bool closed, bool asRead) {
        for (const Vertex& vertex : vertices) {
            if (!isFinite(vertex.p)) return false;
        }
        bool ok = true;
        for (std::size_t i = 1; i < vertices.size(); ++i) ok = segment(frame, vertices[i - 1], vertices[i].p, asRead) && ok;
        if (closed && !vertices.empty()) ok = segment(frame, vertices.back(), vertices.front().p, asRead) && ok;
        return ok;
    }

    void readPolyline(PairReader& pairs, const Fields& head, const Placement& placement) {
        const long flags = head.integer(70);
        const bool hide = hidden(head, placement);
        const Affine frame = placement.toModel * ((flags & 8) != 0 ? Affine{} : objectFrame(head));
        std::vector<Vertex>& vertices = vertices_;
        vertices.clear();
        Fields vertexFields;
        while (pairs.next()) {
            if (pairs.code() != 0) continue;
            if (pairs.name() != "VERTEX") {
                if (pairs.name() != "SEQEND") pairs.pushBack();
                break;
            }
            if (!chargeWork()) return;
            readFields(pairs, vertexFields);
            const long vertexFlags = vertexFields.integer(70);
            // Spline frame points and the face records of meshes are no points of the line.
            if ((vertexFlags & 16) != 0 || ((vertexFlags & 128) != 0 && (vertexFlags & 64) == 0)) continue;
            vertices.push_back({{vertexFields.number(10), vertexFields.number(20)}, vertexFields.number(42)});
        }
        if (pairs.code() == 0 && pairs.name() == "SEQEND") readFields(pairs, vertexFields);
        if (inPaperSpace(head)) {
            skipInPaperSpace("POLYLINE");
            return;
        }
        if ((flags & (16 | 64)) != 0) {
            skip("POLYLINE (mesh)");
            return;
        }
        if (hide) {
            skip("on a layer that is off or frozen");
            return;
        }
        // The fixed layout made straight segments exactly so; keep them so.
        if (!polylineSegments(frame, vertices, (flags & 1) != 0, true)) skip("POLYLINE (incomplete or out of range)");
    }

    bool ellipse(const Fields& f, const Placement& placement) {
        if (!f.has(10) || !f.has(20) || !f.has(11) || !f.has(21) || !f.has(40)) return false;
        const Vec2 c{f.number(10), f.number(20)};
        const Vec2 major{f.number(11), f.number(21)};
        const double ratio = f.number(40);
        double nz = f.number(230, 1.0);
        const double nx = f.number(210), ny = f.number(220);
        const double nl = std::sqrt(nx * nx + ny * ny + nz * nz);
        nz = nl > 0.0 ? nz / nl : 1.0;
        // The minor axis is the normal crossed with the major axis, scaled by the ratio.
        const Vec2 minor = ratio * Vec2{-nz * major.y, nz * major.x};
        double t0 = f.number(41, 0.0);
        double t1 = f.number(42, 2.0 * Pi);
        if (!isFinite(c) || !isFinite(major) || !std::isfinite(ratio) || !std::isfinite(t0) || !std::isfinite(t1) ||
            !(ratio > 0.0)) {
            return false;
        }
        const Affine& frame = placement.toModel;
        if (!inRange(frame.apply(c + major + minor)) || !inRange(frame.apply(c - major - minor)) ||
            !inRange(frame.apply(c + major - minor)) || !inRange(frame.apply(c - major + minor))) {
            return outside();
        }
        // Counter-clockwise from t0 to t1, a whole turn when they meet.
        t0 = reducedRadians(t0);
        double sweep = std::fmod(reducedRadians(t1) - t0, 2.0 * Pi);
        if (sweep <= 0.0) sweep += 2.0 * Pi;
        t1 = t0 + sweep;
        const CurveFunction curve = [&](double t) {
            return frame.apply(c + std::cos(t) * major + std::sin(t) * minor);
        };
        return fitAndAdd(curve, t0, t1, t1 - t0 > Pi ? 4 : 2);
    }

    bool spline(const Fields& f, const Placement& placement) {
        const long degree = f.integer(71, 3);
        std::vector<Vec2> controls, fits;
        std::vector<double> knots, weights;
        std::array<Vec2, 2> tangents{};
        int tangentCodes = 0;
        for (const Pair& pair : f.pairs()) {
            const double v = parseLeadingDouble(pair.value);
            switch (pair.code) {
            case 10: controls.push_back({v, 0.0}); break;
            case 20: if (!controls.empty()) controls.back().y = v; break;
            case 11: fits.push_back({v, 0.0}); break;
            case 21: if (!fits.empty()) fits.back().y = v; break;
            case 40: knots.push_back(v); break;
            case 41: weights.push_back(v); break;
            case 12: tangents[0].x = v, tangentCodes |= 1; break;
            case 22: tangents[0].y = v, tangentCodes |= 2; break;
            case 13: tangents[1].x = v, tangentCodes |= 4; break;
            case 23: tangents[1].y = v, tangentCodes |= 8; break;
            default: break;
            }
        }
        if (!chargeWork(controls.size() + fits.size())) return true;
        const std::optional<std::array<Vec2, 2>> ends =
            tangentCodes == 15 ? std::optional<std::array<Vec2, 2>>(tangents) : std::nullopt;
        return drawSpline(static_cast<int>(std::clamp(degree, 0L, 64L)), controls, knots, weights, fits, ends,
                          (f.integer(70) & 1) != 0, placement.toModel);
    }

    bool drawSpline(int degree, const std::vector<Vec2>& controls, const std::vector<double>& knots,
                    std::vector<double> weights, std::vector<Vec2> fits, const std::optional<std::array<Vec2, 2>>& ends,
                    bool closed, const Affine& frame) {
        // A spline lies within the hull of its control points (and its fit points, for the
        // curves CAD programs draw through them), so the points tell whether it fits the pattern.
        for (const std::vector<Vec2>* points : {&controls, static_cast<const std::vector<Vec2>*>(&fits)}) {
            for (const Vec2& p : *points) {
                if (!inRange(frame.apply(p))) return outside();
            }
        }
        Nurbs nurbs;
        if (controls.empty()) {
            // Given by the points it passes through: the curve CAD programs draw through them,
            // found in the drawing's own coordinates (chord lengths change under a stretch).
            if (closed && fits.size() > 2) fits.push_back(fits.front());
            if (!interpolatingSpline(fits, ends, nurbs) && !interpolatingSpline(fits, std::nullopt, nurbs)) return false;
        } else {
            if (!weights.empty() && weights.size() != controls.size()) weights.clear();
            if (!nurbs.set(degree, controls, knots, weights)) return false;
        }
        const std::vector<double> breaks = nurbs.breakpoints();
        const CurveFunction curve = [&](double t) { return frame.apply(nurbs.at(t)); };
        // A point of a spline of degree p takes some p squared steps: the trials cost as much.
        const std::size_t order = static_cast<std::size_t>(degree) + 1;
        const std::size_t costPerTrial = 1 + order * order / 16;
        pieces_.clear();
        for (std::size_t i = 1; i < breaks.size() && !stopped(); ++i) {
            if (!fitInto(curve, breaks[i - 1], breaks[i], 1, costPerTrial)) return false;
        }
        if (stopped()) return true;
        return addFitted();
    }

    // The outlines of a hatch (polyline and edge boundary paths): a CAD user often draws a
    // shape as a hatch. Its fill is no stitch path and is left out.
    bool hatch(const Fields& f, const Placement& placement) {
        const std::vector<Pair>& p = f.pairs();
        std::size_t i = 0;
        while (i < p.size() && p[i].code != 91) ++i;
        if (i == p.size()) return false;
        const auto value = [&](int code, double& v) {
            if (i >= p.size() || p[i].code != code) return false;
            v = parseLeadingDouble(p[i++].value);
            return std::isfinite(v);
        };
        // A count is no larger than the pairs left, so a hostile one cannot run on.
        const auto count = [&](int code, std::size_t& n) {
            double v = 0.0;
            if (!value(code, v) || v < 0.0 || v > static_cast<double>(p.size() - i)) return false;
            n = static_cast<std::size_t>(v);
            return true;
        };
        const auto point = [&](int xCode, Vec2& v) { return value(xCode, v.x) && value(xCode + 10, v.y); };
        const Affine frame = placement.toModel * objectFrame(f);
        std::size_t paths = 0;
        if (!count(91, paths)) return false;
        for (std::size_t path = 0; path < paths; ++path) {
            double flags = 0.0;
            if (!value(92, flags)) return false;
            if ((static_cast<long>(flags) & 2) != 0) {
                double bulged = 0.0, closed = 0.0;
                std::size_t n = 0;
                if (!value(72, bulged) || !value(73, closed) || !count(93, n) || !chargeWork(n)) return false;
                std::vector<Vertex>& vertices = vertices_;
                vertices.clear();
                for (std::size_t k = 0; k < n; ++k) {
                    Vertex vertex;
                    if (!point(10, vertex.p) || (bulged != 0.0 && !value(42, vertex.bulge))) return false;
                    vertices.push_back(vertex);
                }
                if (!polylineSegments(frame, vertices, closed != 0.0, false)) return false;
            } else {
                std::size_t edges = 0;
                if (!count(93, edges) || !chargeWork(edges)) return false;
                for (std::size_t edge = 0; edge < edges; ++edge) {
                    if (!hatchEdge(p, i, value, count, point, frame)) return false;
                    if (stopped()) return true;
                }
            }
            std::size_t sources = 0;
            if (count(97, sources)) i = std::min(p.size(), i + sources);
            if (stopped()) return true;
        }
        skip("HATCH fill");
        return true;
    }

    template <typename Value, typename Count, typename PointOf>
    bool hatchEdge(const std::vector<Pair>& p, std::size_t& i, const Value& value, const Count& count,
                   const PointOf& point, const Affine& frame) {
        double type = 0.0;
        if (!value(72, type)) return false;
        if (type == 1.0) {
            Vec2 a, b;
            if (!point(10, a) || !point(11, b)) return false;
            const Vec2 from = frame.apply(a), to = frame.apply(b);
            if (!inRange(from) || !inRange(to)) return outside();
            path_.addPiece({false, from, from, to});
            return true;
        }
        if (type == 2.0 || type == 3.0) {
            // Clockwise edges keep their angles as the complements of the real ones.
            Vec2 c, major{1.0, 0.0};
            double r = 1.0, start = 0.0, end = 0.0, ccw = 1.0;
            if (!point(10, c) || (type == 3.0 && !point(11, major)) || !value(40, r) || !value(50, start) ||
                !value(51, end) || !value(73, ccw)) {
                return false;
            }
            const Vec2 u = type == 2.0 ? Vec2{r, 0.0} : major;
            const Vec2 v = type == 2.0 ? Vec2{0.0, r} : r * Vec2{-major.y, major.x};
            if (!inRange(frame.apply(c + u + v)) || !inRange(frame.apply(c - u - v)) || !inRange(frame.apply(c + u - v)) ||
                !inRange(frame.apply(c - u + v))) {
                return outside();
            }
            double sweep = std::fmod(reducedDegrees(end) - reducedDegrees(start), 360.0);
            if (sweep <= 0.0) sweep += 360.0;
            const double from = (ccw != 0.0 ? 1.0 : -1.0) * reducedDegrees(start) * Pi / 180.0;
            const double to = from + (ccw != 0.0 ? 1.0 : -1.0) * sweep * Pi / 180.0;
            const CurveFunction curve = [&](double t) { return frame.apply(c + std::cos(t) * u + std::sin(t) * v); };
            return fitAndAdd(curve, from, to, sweep > 180.0 ? 2 : 1);
        }
        if (type != 4.0) return false;
        double degree = 3.0, rational = 0.0, periodic = 0.0;
        std::size_t knotCount = 0, controlCount = 0;
        if (!value(94, degree) || !value(73, rational) || !value(74, periodic) || !count(95, knotCount) ||
            !count(96, controlCount) || !chargeWork(knotCount + controlCount)) {
            return false;
        }
        std::vector<double> knots(knotCount), weights;
        std::vector<Vec2> controls(controlCount), fits;
        for (double& knot : knots) {
            if (!value(40, knot)) return false;
        }
        for (Vec2& control : controls) {
            if (!point(10, control)) return false;
            if (rational != 0.0) {
                weights.push_back(1.0);
                if (!value(42, weights.back())) return false;
            }
        }
        std::size_t fitCount = 0;
        const std::size_t beforeFits = i;
        if (i < p.size() && p[i].code == 97 && count(97, fitCount) && fitCount > 0 && (i >= p.size() || p[i].code != 11)) {
            // Not fit data: the count of the path's source objects, which follows the last edge.
            i = beforeFits;
            fitCount = 0;
        }
        if (fitCount > 0) {
            fits.resize(fitCount);
            for (Vec2& fit : fits) {
                if (!point(11, fit)) return false;
            }
        }
        std::optional<std::array<Vec2, 2>> ends;
        std::array<Vec2, 2> tangents{};
        if (point(12, tangents[0]) && point(13, tangents[1])) ends = tangents;
        if (!controls.empty()) fits.clear(); // the control points describe the curve exactly
        return drawSpline(static_cast<int>(std::clamp(degree, 0.0, 64.0)), controls, knots, std::move(weights), std::move(fits),
                          ends, false, frame);
    }

    // ---- Block references ----

    void readInsert(PairReader& pairs, const Fields& f, const Placement& placement) {
        const bool attributes = f.integer(66) == 1;
        const std::string blockName = upper(f.text(2));
        const std::string layerName(f.text(8).empty() || f.text(8) == "0" ? placement.inheritedLayer : f.text(8));
        const bool hide = hidden(f, placement);
        PendingInsert insert;
        insert.name = blockName;
        insert.layer = layerName;
        insert.depth = placement.depth + 1;
        const double sx = f.number(41, 1.0), sy = f.number(42, 1.0);
        const double rotation = Pi * f.number(50, 0.0) / 180.0;
        const long columns = std::max(1L, f.integer(70, 1));
        const long rows = std::max(1L, f.integer(71, 1));
        const double columnSpacing = f.number(44, 0.0), rowSpacing = f.number(45, 0.0);
        const Affine ocs = placement.toModel * objectFrame(f);
        if (attributes) {
            // Attribute texts follow the reference up to its SEQEND.
            Fields attribute;
            while (pairs.next()) {
                if (pairs.code() != 0) continue;
                if (pairs.name() == "ATTRIB") {
                    if (!chargeWork()) return;
                    if (!hide) skip("ATTRIB");
                    readFields(pairs, attribute);
                    continue;
                }
                if (pairs.name() == "SEQEND") {
                    readFields(pairs, attribute);
                } else {
                    pairs.pushBack();
                }
                break;
            }
        }
        if (inPaperSpace(f)) {
            skipInPaperSpace("INSERT");
            return;
        }
        if (hide) {
            skip("on a layer that is off or frozen");
            return;
        }
        if (!chargeWork(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))) return;
        for (long row = 0; row < rows; ++row) {
            for (long column = 0; column < columns; ++column) {
                const Affine copy = ocs * Affine::translation(f.number(10), f.number(20)) * Affine::rotation(rotation) *
                                    Affine::translation(static_cast<double>(column) * columnSpacing,
                                                        static_cast<double>(row) * rowSpacing) *
                                    Affine::scaling(sx, sy);
                insert.copies.push_back(copy);
            }
        }
        if (blocks_.count(blockName) == 0) {
            // Defined further on (a BLOCKS section after the entities) or nowhere.
            if (placement.depth == 0) {
                pending_.push_back(std::move(insert));
            } else {
                skip("INSERT (block not defined)");
            }
            return;
        }
        resolve(insert);
    }

    void resolvePending(const PendingInsert& insert) {
        if (blocks_.count(insert.name) == 0) {
            skip("INSERT (block not defined)");
            return;
        }
        resolve(insert);
    }

    void resolve(const PendingInsert& insert) {
        const BlockDefinition& block = blocks_.at(insert.name);
        if (block.paper) {
            skipInPaperSpace("INSERT");
            return;
        }
        if (insert.depth > MaxBlockDepth ||
            std::find(activeBlocks_.begin(), activeBlocks_.end(), insert.name) != activeBlocks_.end()) {
            skip("INSERT (block refers to itself)");
            return;
        }
        activeBlocks_.push_back(insert.name);
        for (const Affine& copy : insert.copies) {
            const Affine toModel = copy * Affine::translation(-block.base.x, -block.base.y);
            if (!toModel.isFinite()) {
                skip("INSERT (out of range)");
                continue;
            }
            PairReader pairs(bytes_.substr(block.begin, block.end - block.begin));
            const Placement placement{toModel, insert.layer, insert.depth};
            // Each copy reads its block again: every pair of it is work.
            while (!stopped() && pairs.next() && chargeWork()) {
                if (pairs.code() != 0) continue;
                readEntity(pairs, pairs.name(), placement);
            }
            if (stopped()) break;
        }
        activeBlocks_.pop_back();
    }

    std::string_view bytes_;
    const ReadRequest& request_;
    ImportedPath path_;
    std::size_t offset_ = 0;
    bool keepsOrder_ = false;
    bool flipY_ = true;
    bool statesUnits_ = false;
    std::string outsideEntity_;
    double unitScale_ = 1.0;
    std::string variable_;
    std::set<std::string> hiddenLayers_;
    std::map<std::string, BlockDefinition> blocks_;
    std::vector<PendingInsert> pending_;
    std::vector<std::string> activeBlocks_;
    std::vector<SkippedKind> skipped_;
    std::array<Fields, MaxBlockDepth + 2> fieldStack_;
    std::vector<Vertex> vertices_;
    std::vector<CurvePiece> pieces_;
};

// A drawing without units is read in model units, which may well not be the units it was
// drawn in: its size tells the quilter whether to rescale it.
std::string unitlessSizeNote(const LoadResult& result) {
    const Extents extents = patternExtents(result.elements);
    const double mm = mmPerModelUnit(result.settings.machineType, result.settings.grid);
    const double width = std::max(0.0, extents.maxX - extents.minX) * mm;
    const double height = std::max(0.0, extents.maxY - extents.minY) * mm;
    char text[320];
    std::snprintf(text, sizeof text,
                  "The drawing states no units and was read with one drawing unit as one pattern unit (%.4g mm): "
                  "it is %.1f x %.1f mm (%.2f x %.2f in). If it was drawn in other units, Pattern Size rescales it.",
                  mm, width, height, width / 25.4, height / 25.4);
    return text;
}

} // namespace

DxfDrawing readDxfDrawing(std::string_view bytes, const ReadRequest& request) {
    return DrawingReader(bytes, request).read();
}

LoadResult readDxf(std::string_view bytes, const ReadRequest& request) {
    DxfDrawing drawing = readDxfDrawing(bytes, request);
    // Nothing read refers into the bytes any more.
    if (request.releaseBytes) request.releaseBytes();
    if (drawing.error) return LoadResult::refused(drawing.error->code, drawing.error->detail, request.settings);
    LoadResult result;
    result.settings = request.settings;
    DxfEntities& entities = drawing.entities;
    if (drawing.keepsStitchOrder) {
        bridgeGaps(entities.elements, entities.elementCounter, request.colours);
    } else {
        chainElements(entities.elements, entities.elementCounter, request.colours);
    }
    for (PatternElement& element : entities.elements) result.elements.emplace_back(std::move(element));
    result.elementCounter = entities.elementCounter;
    result.currentPoint = entities.currentPoint;
    result.skipped = std::move(drawing.skipped);
    refuseIfNothingImported(result, drawing.vanished);
    if (result.ok() && !drawing.statesUnits) result.notes.push_back(unitlessSizeNote(result));
    return result;
}

} // namespace korva
