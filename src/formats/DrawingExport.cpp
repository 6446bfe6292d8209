#include "formats/DrawingExport.h"

#include "formats/CurveFitting.h"
#include "formats/DxfImport.h"
#include "storage/FileIO.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>

namespace korva {

namespace {

// The shortest text that reads back as the same double.
std::string number(double value) {
    if (value == 0.0) return "0";
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return "0";
    return std::string(buffer, end);
}

Vec2 vec(Point p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

std::string colourText(Colour colour) {
    static const char* digits = "0123456789ABCDEF";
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
    if (!(extents.maxX >= extents.minX) || !(extents.maxY >= extents.minY)) extents = {0.0, 1.0, 0.0, 1.0};
    const double width = std::max(1.0, extents.maxX - extents.minX);
    const double height = std::max(1.0, extents.maxY - extents.minY);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + number(width * mmPerUnit) +
           "mm\" height=\"" + number(height * mmPerUnit) + "mm\" viewBox=\"" + number(extents.minX) + " " +
           number(extents.minY) + " " + number(width) + " " + number(height) + "\">\n";
    out += "<!-- korva stitch path: one path per run of sewn elements, in stitch order; dashed paths are steps -->\n";
    out += "<g fill=\"none\" stroke-width=\"" + number(0.3 / mmPerUnit) + "\" stroke-linecap=\"round\">\n";

    bool inRun = false;
    Point runEnd{};
    const auto closeRun = [&] {
        if (inRun) out += "\"/>\n";
        inRun = false;
    };
    for (const Entry& entry : elements) {
        const PatternElement* element = liveDrawable(entry);
        if (!element) continue;
        const Point s = element->start();
        const Point e = element->end();
        if (isStep(element->kind)) {
            closeRun();
            out += std::string("<path class=\"") + (element->kind == ElementKind::CStep ? "korva-cstep" : "korva-step") +
                   "\" stroke=\"" + colourText(element->colour) + "\" stroke-dasharray=\"" + number(2.0 / mmPerUnit) + " " +
                   number(1.0 / mmPerUnit) + "\" d=\"M" + std::to_string(s.x) + " " + std::to_string(s.y) + " L" +
                   std::to_string(e.x) + " " + std::to_string(e.y) + "\"/>\n";
            continue;
        }
        if (!inRun || runEnd != s) {
            closeRun();
            out += "<path stroke=\"" + colourText(element->colour) + "\" d=\"M" + std::to_string(s.x) + " " +
                   std::to_string(s.y);
            inRun = true;
        }
        const std::optional<CircularArc> arc =
            isCurve(element->kind) ? arcThrough(vec(s), vec(element->points[1]), vec(e)) : std::nullopt;
        if (arc) {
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

std::string dxfText(const ElementList& elements, const PatternSettings& settings) {
    // Model units per file unit: powers of two, so every coordinate is written exactly.
    const bool english = settings.grid == GridSystem::English;
    const double perFileUnit = english ? (isMultiNeedle(settings.machineType) ? 64.0 : 32.0)
                                       : (isMultiNeedle(settings.machineType) ? 4.0 : 1.0);
    const auto value = [&](double model) { return number(model / perFileUnit); };
    std::string out;
    const auto group = [&](int code, const std::string& text) {
        char padded[8];
        std::snprintf(padded, sizeof padded, "%3d", code);
        out += padded;
        out += "\r\n";
        out += text;
        out += "\r\n";
    };
    group(999, std::string(DxfStitchOrderComment));
    group(0, "SECTION");
    group(2, "HEADER");
    group(9, "$ACADVER");
    group(1, "AC1009");
    group(9, "$INSUNITS");
    group(70, english ? "     1" : "     4");
    group(0, "ENDSEC");
    group(0, "SECTION");
    group(2, "ENTITIES");
    for (const Entry& entry : elements) {
        const PatternElement* element = liveDrawable(entry);
        if (!element || isStep(element->kind)) continue;
        const Point s = element->start();
        const Point e = element->end();
        const std::optional<CircularArc> arc =
            isCurve(element->kind) ? arcThrough(vec(s), vec(element->points[1]), vec(e)) : std::nullopt;
        if (!arc) {
            group(0, "LINE");
            group(8, "0");
            group(10, value(s.x));
            group(20, value(s.y));
            group(30, "0.0");
            group(11, value(e.x));
            group(21, value(e.y));
            group(31, "0.0");
            continue;
        }
        // DXF arcs turn counter-clockwise; a clockwise one is that arc seen from below, with
        // its x values mirrored.
        const double mirror = arc->positive ? 1.0 : -1.0;
        const auto degrees = [&](Point p) {
            double a = std::atan2(p.y - arc->centre.y, mirror * (p.x - arc->centre.x)) * 180.0 / Pi;
            if (a < 0.0) a += 360.0;
            return a;
        };
        group(0, "ARC");
        group(8, "0");
        group(10, value(mirror * arc->centre.x));
        group(20, value(arc->centre.y));
        group(30, "0.0");
        group(40, value(arc->radius));
        group(50, number(degrees(s)));
        group(51, number(degrees(e)));
        if (!arc->positive) {
            group(210, "0.0");
            group(220, "0.0");
            group(230, "-1.0");
        }
    }
    group(0, "ENDSEC");
    group(0, "EOF");
    return out;
}

SaveResult writeDxfFile(const SaveRequest& request) {
    return writeExport(request, dxfText(request.elements, request.settings));
}

} // namespace korva
