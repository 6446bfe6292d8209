/*
 * Puts drawing coordinates on the model's integer grid and collects the elements an import builds,
 * while metering a work budget. Each added element is charged ElementWork first, then numbered and
 * made the current point; once the budget runs out, elements are dropped and only the flag records
 * it. Curve fitting borrows the remainder through fitWork and returns what it left through settle.
 * bridgeGaps afterwards joins neighbours that do not meet with steps.
 */
#include "formats/ImportedPath.h"

#include "model/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korva {

std::size_t importWorkBudget(std::size_t inputSize) {
    // Example: a 1000-byte file gets 131072 + 8000 = 139072 units, room for 69536 elements. The
    // check before the sum returns the largest size_t instead of overflowing.
    constexpr std::size_t Base = 1U << 17;
    constexpr std::size_t PerByte = 8;
    if (inputSize > (std::numeric_limits<std::size_t>::max() - Base) / PerByte) return std::numeric_limits<std::size_t>::max();
    return Base + PerByte * inputSize;
}

namespace {
double forgiving(double v) {
    const double nearest = std::round(v);
    return std::fabs(v - nearest) <= 1e-9 * std::max(1.0, std::fabs(v)) ? nearest : v;
}
} // namespace

bool ImportedPath::inRange(Vec2 p) {
    constexpr double Limit = 2147483647.0;
    return std::fabs(p.x) <= Limit && std::fabs(p.y) <= Limit;
}

Point ImportedPath::toModelExactly(Vec2 p) {
    if (!inRange(p)) {
        outOfRange_ = true;
        return {};
    }
    if (rounding_ == CoordinateRounding::Truncate) return {truncToInt(p.x), truncToInt(p.y)};
    return {roundHalfDown(p.x), roundHalfDown(p.y)};
}

Point ImportedPath::toModel(Vec2 p) { return toModelExactly({forgiving(p.x), forgiving(p.y)}); }

GridRounding ImportedPath::gridRounding() const {
    if (rounding_ == CoordinateRounding::Truncate) {
        // Truncation moves a point by less than a unit along each axis.
        return {[](Vec2 p) { return Vec2{std::trunc(forgiving(p.x)), std::trunc(forgiving(p.y))}; }, std::sqrt(2.0)};
    }
    // ceil(v - 0.5) rounds halves down: 2.5 gives 2, 2.6 gives 3 and -2.5 gives -3. Each axis
    // moves by at most 0.5, so a point moves by at most sqrt(0.5).
    return {[](Vec2 p) { return Vec2{std::ceil(forgiving(p.x) - 0.5), std::ceil(forgiving(p.y) - 0.5)}; }, std::sqrt(0.5)};
}

bool ImportedPath::charge(std::size_t units) {
    // Running short empties the budget, so every later nonzero charge fails as well.
    if (remaining_ < units) {
        remaining_ = 0;
        overBudget_ = true;
        return false;
    }
    remaining_ -= units;
    return true;
}

void ImportedPath::settle(const FitWork& work) {
    // Taking the minimum means the fitting can only use up budget, never give it back.
    remaining_ = std::min(remaining_, work.remaining);
    if (work.exhausted) overBudget_ = true;
}

std::string ImportedPath::overBudgetMessage() const {
    return "this drawing would expand to more than " + std::to_string(budget_ / ElementWork) +
           " elements, more than a drawing of its size can hold";
}

void ImportedPath::addElement(PatternElement element) {
    // An element over budget is dropped here without trace; callers check overBudget. The
    // pre-increment makes the first id 1.
    if (!charge(ElementWork)) return;
    element.state = ElementState::Normal;
    element.id = ++counter_;
    current_ = element.end();
    elements_.push_back(element);
}

void ImportedPath::addLineAsRead(Vec2 from, Vec2 to, bool exactly) {
    const auto grid = [&](Vec2 p) { return exactly ? toModelExactly(p) : toModel(p); };
    addElement(PatternElement::line(grid(from), grid(to), colours_.line));
}

void ImportedPath::addArcAsRead(Vec2 start, Vec2 through, Vec2 end, bool exactly) {
    const auto grid = [&](Vec2 p) { return exactly ? toModelExactly(p) : toModel(p); };
    const Point s = grid(start), m = grid(through), e = grid(end);
    // An arc that is straight on the grid is the line it looks like, as every reader makes it.
    if (s != e && collinear(s.x, s.y, m.x, m.y, e.x, e.y)) {
        addElement(PatternElement::line(s, e, colours_.line));
        return;
    }
    addElement(PatternElement::curve(ElementKind::Arc, s, m, e, colours_.arc));
}

void ImportedPath::addLine(Point from, Point to) {
    // Counted, not added: a shape whose pieces all vanish shows up only through vanished().
    if (from == to) {
        ++vanished_;
        return;
    }
    addElement(PatternElement::line(from, to, colours_.line));
}

void ImportedPath::addPiece(const CurvePiece& piece) {
    const Point s = toModel(piece.start);
    const Point e = toModel(piece.end);
    if (!piece.arc) {
        addLine(s, e);
        return;
    }
    const Point m = toModel(piece.through);
    // Measured along start, through and end on the grid. With s == e handled first, a flat arc
    // such as (0,0), (1,1), (2,2) becomes the line (0,0)-(2,2).
    const double length = std::hypot(double(m.x) - s.x, double(m.y) - s.y) + std::hypot(double(e.x) - m.x, double(e.y) - m.y);
    if (s == e) {
        // An arc that closes on the grid cannot be drawn through three points.
        addLine(s, m);
        // If the through point also lands on the start, both halves vanish and are counted twice.
        addLine(m, e);
    } else if (length < 1.0 || collinear(s.x, s.y, m.x, m.y, e.x, e.y)) {
        addLine(s, e);
    } else {
        addElement(PatternElement::curve(ElementKind::Arc, s, m, e, colours_.arc));
    }
}

void ImportedPath::addPieces(const std::vector<CurvePiece>& pieces) {
    for (const CurvePiece& piece : pieces) addPiece(piece);
}

void bridgeGaps(std::vector<PatternElement>& elements, std::int32_t& elementCounter, const ElementColours& colours) {
    std::vector<PatternElement> bridged;
    bridged.reserve(elements.size());
    for (const PatternElement& element : elements) {
        // A step goes only between elements, never before the first one.
        if (!bridged.empty() && bridged.back().end() != element.start()) {
            PatternElement step =
                PatternElement::step(ElementKind::Step, bridged.back().end(), element.start(), colours.step, 1, 1);
            step.state = ElementState::Normal;
            // Steps take ids after all the existing ones, so ids no longer follow list order.
            step.id = ++elementCounter;
            bridged.push_back(step);
        }
        bridged.push_back(element);
    }
    elements = std::move(bridged);
}

} // namespace korva
