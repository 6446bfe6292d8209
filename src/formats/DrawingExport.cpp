/*
 * Writes the pattern's live drawable elements as SVG or DXF text and saves that text through an
 * atomic file write. Each element is drawn either as a straight piece from its start to its end
 * or, for a curve kind, as the circular arc through its second point; arcThrough makes that
 * choice, and collinear or coincident points fall back to a line. The SVG keeps stitch order as
 * chained paths, with steps drawn as dashed paths. The DXF leaves steps out and writes LINE and
 * ARC entities with the y axis turned up and coordinates divided by a power of two.
 */
#include "formats/DrawingExport.h"

#include "formats/ByteWriter.h"
#include "formats/CurveFitting.h"
#include "formats/DxfImport.h"
#include "storage/FileIO.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace korva {

namespace {

// The shortest text that reads back as the same double.
std::string number(double value) {
    // Zero of either sign is written as 0, so -0 never appears.
    if (value == 0.0) return "0";
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

Vec2 vec(Point p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

std::string colourText(Colour colour) {
    static const char* digits = "0123456789ABCDEF";
    // Red is taken from the low byte, then green, then blue; for example 0x0000FF gives #FF0000.
    const unsigned rgb[3] = {colour & 0xFFU, (colour >> 8) & 0xFFU, (colour >> 16) & 0xFFU};
    std::string text = "#";
    for (unsigned c : rgb) {
        text += digits[c >> 4];
        text += digits[c & 0xFU];
    }
    return text;
}

SaveResult writeExport(const SaveRequest& request, const std::string& text) {
    SaveResult result;
    // An export never binds the window; only a failed write sets an error, and that error carries
    // the storage detail.
    result.bindsWindow = false;
    if (std::optional<StorageError> error = writeFileAtomically(request.path, text)) {
        result.error = FormatError{FormatErrorCode::CannotWrite, error->detail};
    }
    return result;
}

} // namespace

std::string svgText(const ElementList& elements, const PatternSettings& settings) {
    const double mmPerUnit = mmPerModelUnit(settings.machineType, settings.grid);
    Extents extents = patternExtents(elements);
    // A NaN or inverted extent is replaced by a unit square, so the viewBox still gets real
    // numbers.
    if (!(extents.maxX >= extents.minX) || !(extents.maxY >= extents.minY)) extents = {0.0, 1.0, 0.0, 1.0};
    // Each side is at least one model unit, so a flat or single-point pattern still gets a viewBox
    // with an area; the mm size is that span times mmPerUnit.
    const double width = std::max(1.0, extents.maxX - extents.minX);
    const double height = std::max(1.0, extents.maxY - extents.minY);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + number(width * mmPerUnit) +
           "mm\" height=\"" + number(height * mmPerUnit) + "mm\" viewBox=\"" + number(extents.minX) + " " +
           number(extents.minY) + " " + number(width) + " " + number(height) + "\">\n";
    out += "<!-- korva stitch path: one path per run of sewn elements, in stitch order; dashed paths are steps -->\n";
    // The viewBox is in model units, so a 0.3 mm stroke becomes 0.3 / mmPerUnit; at 0.1 mm per
    // unit that is 3.
    out += "<g fill=\"none\" stroke-width=\"" + number(0.3 / mmPerUnit) + "\" stroke-linecap=\"round\">\n";

    bool inRun = false;
    Point runEnd{};
    // Ends the open path's d attribute and its element, but only when a run is open.
    const auto closeRun = [&] {
        if (inRun) out += "\"/>\n";
        inRun = false;
    };
    for (const Entry& entry : elements) {
        const PatternElement* element = liveDrawable(entry);
        if (!element) continue;
        const Point s = element->start();
        const Point e = element->end();
        // A step breaks the run and is drawn on its own, dashed 2 mm on and 1 mm off in model
        // units.
        if (isStep(element->kind)) {
            closeRun();
            out += std::string("<path class=\"") + (element->kind == ElementKind::CStep ? "korva-cstep" : "korva-step") +
                   "\" stroke=\"" + colourText(element->colour) + "\" stroke-dasharray=\"" + number(2.0 / mmPerUnit) + " " +
                   number(1.0 / mmPerUnit) + "\" d=\"M" + std::to_string(s.x) + " " + std::to_string(s.y) + " L" +
                   std::to_string(e.x) + " " + std::to_string(e.y) + "\"/>\n";
            continue;
        }
        // A new path starts when none is open or this element does not begin where the last one
        // ended. Otherwise the piece extends the same d, which keeps the first element's colour.
        if (!inRun || runEnd != s) {
            closeRun();
            out += "<path stroke=\"" + colourText(element->colour) + "\" d=\"M" + std::to_string(s.x) + " " +
                   std::to_string(s.y);
            inRun = true;
        }
        const std::optional<CircularArc> arc =
            isCurve(element->kind) ? arcThrough(vec(s), vec(element->points[1]), vec(e)) : std::nullopt;
        if (arc) {
            // The large-arc flag is set when the sweep exceeds pi, and the sweep flag follows
            // positive, which is SVG's direction of growing angles.
            out += " A" + number(arc->radius) + " " + number(arc->radius) + " 0 " + (arc->sweep > Pi ? "1 " : "0 ") +
                   (arc->positive ? "1 " : "0 ") + std::to_string(e.x) + " " + std::to_string(e.y);
        } else {
            out += " L" + std::to_string(e.x) + " " + std::to_string(e.y);
        }
        runEnd = e;
    }
    closeRun();
    out += "</g>\n</svg>\n";
    return out;
}

SaveResult writeSvgFile(const SaveRequest& request) {
    return writeExport(request, svgText(request.elements, request.settings));
}

namespace {

// DXF text as the writer lays it out: group codes right-justified in three characters, each
// code and value on a line of its own, CR LF. A drawing of a million pieces is some 100 MB,
// so it is written in place into room reserved ahead, numbers without a formatted print.
class DxfGroups {
  public:
    explicit DxfGroups(std::size_t bound) { out_.reserve(bound); }

    void text(int code, std::string_view value) {
        codeLine(code);
        out_.text(value);
        out_.text("\r\n");
    }
    void number(int code, double value) {
        codeLine(code);
        // The shortest text that reads back as the same double; 0 for nought of either sign.
        char buffer[32];
        // The ternary turns -0 into 0 before conversion.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value == 0.0 ? 0.0 : value);
        out_.text(ec == std::errc() ? std::string_view(buffer, static_cast<std::size_t>(end - buffer)) : "0");
        out_.text("\r\n");
    }
    std::string take() { return out_.take(); }

    // The most one piece takes: 13 groups of a code line and a value line of at most a
    // shortest double's 24 characters.
    static constexpr std::size_t PieceBound = 13 * (5 + 26);

  private:
    void codeLine(int code) {
        char line[5] = {' ', ' ', ' ', '\r', '\n'};
        // Digits are filled from the right, and the i == 2 test still writes a digit for code 0;
        // so 8 becomes "  8" and 210 becomes "210".
        for (int i = 2; i >= 0 && (code > 0 || i == 2); --i, code /= 10) line[i] = static_cast<char>('0' + code % 10);
        out_.text(std::string_view(line, sizeof line));
    }

    ByteWriter out_;
};

} // namespace

std::string dxfText(const ElementList& elements, const PatternSettings& settings) {
    // Model units per file unit: powers of two, so every coordinate is written exactly.
    const bool english = settings.grid == GridSystem::English;
    // For example, on a single-needle English grid a coordinate of 96 model units is written as 3.
    const double perFileUnit = english ? (isMultiNeedle(settings.machineType) ? 64.0 : 32.0)
                                       : (isMultiNeedle(settings.machineType) ? 4.0 : 1.0);
    // 256 bytes cover the header and the trailer; every element is given room for one full piece.
    DxfGroups out(256 + DxfGroups::PieceBound * elements.size());
    const auto value = [&](int code, double model) { out.number(code, model / perFileUnit); };
    out.text(999, DxfStitchOrderCommentYUp);
    out.text(0, "SECTION");
    out.text(2, "HEADER");
    out.text(9, "$ACADVER");
    out.text(1, "AC1009");
    out.text(9, "$INSUNITS");
    // $INSUNITS 1 is inches and 4 is millimetres, written right-justified to six characters.
    out.text(70, english ? "     1" : "     4");
    out.text(0, "ENDSEC");
    out.text(0, "SECTION");
    out.text(2, "ENTITIES");
    for (const Entry& entry : elements) {
        const PatternElement* element = liveDrawable(entry);
        if (!element || isStep(element->kind)) continue;
        // DXF's y axis points up: the pattern is turned over, as the reader turns it back.
        const auto upright = [](Point p) { return Vec2{static_cast<double>(p.x), -static_cast<double>(p.y)}; };
        const Vec2 s = upright(element->start());
        const Vec2 e = upright(element->end());
        const std::optional<CircularArc> arc =
            isCurve(element->kind) ? arcThrough(s, upright(element->points[1]), e) : std::nullopt;
        if (!arc) {
            out.text(0, "LINE");
            out.text(8, "0");
            value(10, s.x);
            value(20, s.y);
            out.text(30, "0.0");
            value(11, e.x);
            value(21, e.y);
            out.text(31, "0.0");
            continue;
        }
        // DXF arcs turn counter-clockwise; a clockwise one is that arc seen from below, with
        // its x values mirrored.
        const double mirror = arc->positive ? 1.0 : -1.0;
        const auto degrees = [&](Vec2 p) {
            // Angles are measured in the mirrored frame, so a clockwise arc reads as
            // counter-clockwise, and they are kept in [0, 360); a point straight above the centre
            // gives 90.
            double a = std::atan2(p.y - arc->centre.y, mirror * (p.x - arc->centre.x)) * 180.0 / Pi;
            if (a < 0.0) a += 360.0;
            return a;
        };
        out.text(0, "ARC");
        out.text(8, "0");
        // The centre is given in the same mirrored frame. Only lengths are divided by perFileUnit;
        // the angles below are written as they are.
        value(10, mirror * arc->centre.x);
        value(20, arc->centre.y);
        out.text(30, "0.0");
        value(40, arc->radius);
        out.number(50, degrees(s));
        out.number(51, degrees(e));
        // An extrusion of (0, 0, -1) makes a reader view the arc from below, which undoes the
        // mirroring of x.
        if (!arc->positive) {
            out.text(210, "0.0");
            out.text(220, "0.0");
            out.text(230, "-1.0");
        }
    }
    out.text(0, "ENDSEC");
    out.text(0, "EOF");
    return out.take();
}

SaveResult writeDxfFile(const SaveRequest& request) {
    return writeExport(request, dxfText(request.elements, request.settings));
}

} // namespace korva
