#include "oracles/FixedLayoutDxfReader.h"

#include "formats/TextLines.h"
#include "model/Geometry.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

namespace korva {

namespace {

// A group-code search looks at the current line and the lines after it, this many in all.
constexpr int SearchWindow = 30;

// Lines between the POLYLINE name and its flag group: handle, layer, the vertices-follow
// flag and the elevation point, each a code line and a value line.
constexpr int PolylineHeaderLines = 12;

class DxfScanner {
  public:
    DxfScanner(std::string_view bytes, const ElementColours& colours) : lines_(bytes), colours_(colours) {}

    DxfEntities scan() {
        while (lines_.next()) {
            if (lines_.startsWith("LINE")) {
                readLineEntity();
            } else if (lines_.startsWith("ARC")) {
                readArcEntity();
            } else if (lines_.startsWith("POLY")) {
                readPolyline();
            }
        }
        return std::move(result_);
    }

  private:
    // Finds `code` within the search window, starting at the current line, and converts the
    // line after it. False when the window or the data ends first.
    bool findValue(std::string_view code, double& value) {
        for (int examined = 0; examined < SearchWindow; ++examined) {
            if (examined > 0 && !lines_.next()) return false;
            if (lines_.startsWith(code)) {
                if (!lines_.next()) return false;
                value = parseLeadingDouble(lines_.line());
                return true;
            }
        }
        return false;
    }

    bool skip(int count) {
        for (int i = 0; i < count; ++i) {
            if (!lines_.next()) return false;
        }
        return true;
    }

    void add(PatternElement element) {
        element.state = ElementState::Normal;
        element.id = ++result_.elementCounter;
        result_.currentPoint = element.end();
        result_.elements.push_back(element);
    }

    void readLineEntity() {
        if (!lines_.next()) return;
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
        if (!findValue(" 10", x1) || !findValue(" 20", y1) || !findValue(" 11", x2) ||
            !findValue(" 21", y2)) {
            return;
        }
        add(PatternElement::line({truncToInt(x1), truncToInt(y1)}, {truncToInt(x2), truncToInt(y2)},
                                 colours_.line));
    }

    void readArcEntity() {
        if (!lines_.next()) return;
        double cx = 0.0, cy = 0.0, r = 0.0, startAngle = 0.0, endAngle = 0.0;
        if (!findValue(" 10", cx) || !findValue(" 20", cy) || !findValue(" 40", r) ||
            !findValue(" 50", startAngle) || !findValue(" 51", endAngle)) {
            return;
        }
        // DXF arcs run counter-clockwise from the start angle; one that crosses 0 degrees
        // has an end angle below its start.
        const double sweep = startAngle < endAngle ? endAngle - startAngle : endAngle + 360.0 - startAngle;
        const double middleAngle = startAngle + sweep / 2.0;
        const auto at = [&](double degrees) {
            const PointD p = pointOnCircle(cx, cy, r, degrees);
            return Point{truncToInt(p.x), truncToInt(p.y)};
        };
        add(PatternElement::curve(ElementKind::Arc, at(startAngle), at(middleAngle), at(endAngle),
                                  colours_.arc));
    }

    void readPolyline() {
        if (!skip(PolylineHeaderLines + 1)) return;
        bool closed = false;
        if (lines_.startsWith(" 70")) {
            if (!lines_.next() || !lines_.startsWith("     1")) return;
            closed = true;
            if (!skip(2)) return;
        } else if (lines_.startsWith("  0")) {
            if (!lines_.next()) return;
        } else {
            return;
        }

        std::optional<Point> first;
        std::optional<Point> previous;
        // Every vertex consumes lines, so the walk ends with the data at the latest.
        while (lines_.startsWith("VERTEX")) {
            // Handle and layer, then the x value as the 6th line and y as the 8th.
            if (!skip(6)) break;
            const double x = parseLeadingDouble(lines_.line());
            if (!skip(2)) break;
            const double y = parseLeadingDouble(lines_.line());
            const Point vertex{truncToInt(x), truncToInt(y)};
            if (previous) {
                add(PatternElement::line(*previous, vertex, colours_.line));
            } else {
                first = vertex;
            }
            previous = vertex;
            // z, then the next entity name.
            if (!skip(4)) break;
        }
        if (closed && previous) add(PatternElement::line(*previous, *first, colours_.line));
    }

    TextLines lines_;
    const ElementColours& colours_;
    DxfEntities result_;
};

} // namespace

DxfEntities readFixedLayoutDxf(std::string_view bytes, const ElementColours& colours) {
    return DxfScanner(bytes, colours).scan();
}

} // namespace korva
