#include "formats/DxfReader.h"

#include "formats/TextLines.h"
#include "model/Geometry.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

namespace korva {

PointD pointOnCircle(double cx, double cy, double r, double degrees) {
    const double a = Pi * degrees / 180.0;
    return {cx + r * std::cos(a), cy + r * std::sin(a)};
}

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

// The elements not yet placed, in list order, with the end points of the candidates as
// doubles side by side so that the nearest-end scan runs over contiguous memory. Entries
// that are no candidates (steps, placed elements) hold NaN, which no comparison accepts.
class RemainingEntries {
  public:
    explicit RemainingEntries(const std::vector<PatternElement>& elements) {
        const std::size_t n = elements.size();
        index_.reserve(n);
        sx_.reserve(n);
        sy_.reserve(n);
        ex_.reserve(n);
        ey_.reserve(n);
        for (std::size_t i = 1; i < n; ++i) {
            const PatternElement& element = elements[i];
            index_.push_back(i);
            if (element.kind == ElementKind::Line || element.kind == ElementKind::Arc) {
                const Point s = element.start();
                const Point e = element.end();
                sx_.push_back(s.x);
                sy_.push_back(s.y);
                ex_.push_back(e.x);
                ey_.push_back(e.y);
            } else {
                pushNonCandidate();
            }
        }
        live_ = index_.size();
    }

    bool empty() const { return live_ == 0; }

    static constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

    // The position of the candidate nearest to (x, y), reversing candidates on the way
    // (see chainElements). `reversed` records which elements are turned.
    std::size_t nearest(double x, double y, std::vector<std::uint8_t>& reversed) {
        // Distances are compared squared: below the starting distance of 1,000,000 the
        // squares of integer offsets are exact in a double and distinct squares have
        // distinct roots, so the order and the ties come out as with the roots.
        double best = 1.0e12;
        std::size_t winner = None;
        const std::size_t size = index_.size();
        for (std::size_t p = head_; p < size; ++p) {
            const double dsx = sx_[p] - x;
            const double dsy = sy_[p] - y;
            const double dex = ex_[p] - x;
            const double dey = ey_[p] - y;
            const double ds = dsx * dsx + dsy * dsy;
            const double de = dex * dex + dey * dey;
            if (ds <= best) {
                best = ds;
                winner = p;
            }
            if (de <= best) {
                best = de;
                winner = p;
                std::swap(sx_[p], ex_[p]);
                std::swap(sy_[p], ey_[p]);
                reversed[index_[p]] ^= 1U;
            }
        }
        return winner;
    }

    // The first remaining candidate, None when only non-candidates are left.
    std::size_t firstCandidate() const {
        for (std::size_t p = head_; p < index_.size(); ++p) {
            if (!std::isnan(sx_[p])) return p;
        }
        return None;
    }

    std::size_t elementAt(std::size_t position) const { return index_[position]; }

    // Removes the entry at `position`; the others keep their order.
    void take(std::size_t position) {
        index_[position] = None;
        sx_[position] = sy_[position] = ex_[position] = ey_[position] =
            std::numeric_limits<double>::quiet_NaN();
        --live_;
        ++dead_;
        while (head_ < index_.size() && index_[head_] == None) {
            ++head_;
            --dead_;
        }
        // Placed entries are squeezed out once they would slow the scans noticeably.
        if (dead_ > 32 && dead_ > live_ / 8) compact();
    }

    // Removes and returns the first remaining entry.
    std::size_t takeFirst() {
        const std::size_t element = index_[head_];
        take(head_);
        return element;
    }

  private:
    void pushNonCandidate() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        sx_.push_back(nan);
        sy_.push_back(nan);
        ex_.push_back(nan);
        ey_.push_back(nan);
    }

    void compact() {
        std::size_t out = 0;
        for (std::size_t p = head_; p < index_.size(); ++p) {
            if (index_[p] == None) continue;
            index_[out] = index_[p];
            sx_[out] = sx_[p];
            sy_[out] = sy_[p];
            ex_[out] = ex_[p];
            ey_[out] = ey_[p];
            ++out;
        }
        index_.resize(out);
        sx_.resize(out);
        sy_.resize(out);
        ex_.resize(out);
        ey_.resize(out);
        head_ = 0;
        dead_ = 0;
    }

    std::vector<std::size_t> index_; // element index, None once placed
    std::vector<double> sx_, sy_, ex_, ey_;
    std::size_t head_ = 0;
    std::size_t live_ = 0;
    std::size_t dead_ = 0; // placed entries at or after head_
};

} // namespace

DxfEntities readDxfEntities(std::string_view bytes, const ElementColours& colours) {
    return DxfScanner(bytes, colours).scan();
}

void chainElements(std::vector<PatternElement>& elements, std::int32_t& elementCounter,
                   const ElementColours& colours) {
    if (elements.size() < 2) return;

    RemainingEntries remaining(elements);
    std::vector<std::uint8_t> reversed(elements.size(), 0);
    std::vector<PatternElement> chained;
    chained.reserve(2 * elements.size() - 1);

    const auto place = [&](std::size_t element) {
        PatternElement placed = elements[element];
        if (reversed[element]) placed.reverse();
        chained.push_back(placed);
    };

    place(0);
    while (!remaining.empty()) {
        const PatternElement& current = chained.back();
        if (isStep(current.kind)) {
            place(remaining.takeFirst());
            continue;
        }
        const Point end = current.end();
        std::size_t winner = remaining.nearest(end.x, end.y, reversed);
        if (winner == RemainingEntries::None) {
            // Nothing lies within reach; the path still goes on, through a step, to the
            // first element left rather than breaking apart.
            winner = remaining.firstCandidate();
            if (winner == RemainingEntries::None) {
                // Only steps and kinds that are never chained are left; they keep their order.
                while (!remaining.empty())
                    place(remaining.takeFirst());
                break;
            }
        }
        const std::size_t element = remaining.elementAt(winner);
        remaining.take(winner);
        PatternElement next = elements[element];
        if (reversed[element]) next.reverse();
        if (next.start() != end) {
            PatternElement step =
                PatternElement::step(ElementKind::Step, end, next.start(), colours.step, 1, 1);
            step.state = ElementState::Normal;
            step.id = ++elementCounter;
            chained.push_back(step);
        }
        chained.push_back(next);
    }
    elements = std::move(chained);
}

LoadResult readDxf(std::string_view bytes, const ReadRequest& request) {
    LoadResult result;
    result.settings = request.settings;
    DxfEntities entities = readDxfEntities(bytes, request.colours);
    chainElements(entities.elements, entities.elementCounter, request.colours);
    for (const PatternElement& element : entities.elements)
        result.elements.emplace_back(element);
    result.elementCounter = entities.elementCounter;
    result.currentPoint = entities.currentPoint;
    return result;
}

} // namespace korva
