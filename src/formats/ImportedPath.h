#pragma once
// The elements an import builds, put on the model's integer grid: lines and arcs from the
// drawing's own geometry or from fitted curves, in reading order, with ids 1, 2, 3 ...
// It also bounds how much an import may build, so that a small hostile file cannot make
// a huge pattern.

#include "formats/CurveFitting.h"
#include "model/MachineSettings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korva {

// How coordinates in model units become integers: truncated, as the fixed-layout DXF rule
// always did, or rounded with halves down, as every reader that converts units does.
enum class CoordinateRounding { Truncate, HalfDown };

// What an import of `inputSize` bytes may spend, in units of work: each element it builds
// costs ElementWork, each entity it reads and each span a curve fitting tries one (a costly
// curve more). Generous for real drawings, where block references and curves multiply the
// entities, and still proportional to the input, so that no small file runs away.
std::size_t importWorkBudget(std::size_t inputSize);
inline constexpr std::size_t ElementWork = 2;
// The most elements an import of `inputSize` bytes builds.
inline std::size_t importElementBudget(std::size_t inputSize) { return importWorkBudget(inputSize) / ElementWork; }

class ImportedPath {
  public:
    ImportedPath(ElementColours colours, CoordinateRounding rounding, std::size_t workBudget)
        : colours_(colours), rounding_(rounding), budget_(workBudget), remaining_(workBudget) {}

    // Takes `units` of work from the budget; false, and overBudget, when they are not left.
    bool charge(std::size_t units);
    // The budget as the curve fitting spends it, and what it left.
    FitWork fitWork(std::size_t costPerTrial) const { return {remaining_, costPerTrial, false}; }
    void settle(const FitWork& work);
    // The refusal of an import that ran over its budget.
    std::string overBudgetMessage() const;

    // On the grid. Truncation forgives the last bits of a computed value (a cosine of a
    // right angle is not quite 0), so that computed points land where they are meant to.
    // A point the pattern cannot hold is marked (outOfRange) and comes back as the origin.
    Point toModel(Vec2 p);
    // Plain truncation or rounding, as the fixed layout rule converted what it read.
    Point toModelExactly(Vec2 p);
    // How addPiece puts points on the grid, for the curve fitting to check its arcs as drawn.
    GridRounding gridRounding() const;
    // Whether a point lies within the coordinates a pattern holds (32-bit model units).
    static bool inRange(Vec2 p);
    // A point was out of range: the import is to be refused, as clamping would change the drawing.
    bool outOfRange() const { return outOfRange_; }
    void markOutOfRange() { outOfRange_ = true; }

    // An entity as the fixed layout reads it: no clean-up, even of a zero-length line, except
    // that an arc straight on the grid is a line. `exactly`: the values are those of the file,
    // converted as that rule did.
    void addLineAsRead(Vec2 from, Vec2 to, bool exactly);
    void addArcAsRead(Vec2 start, Vec2 through, Vec2 end, bool exactly);
    // A piece of a converted curve: a piece that vanishes on the grid is dropped, an arc
    // shorter than one unit or flat on the grid becomes a line.
    void addPiece(const CurvePiece& piece);
    void addPieces(const std::vector<CurvePiece>& pieces);
    // A sewn element of the given kind, or a step, exactly as given.
    void addElement(PatternElement element);

    void setRounding(CoordinateRounding rounding) { rounding_ = rounding; }
    // Room for about `count` elements, so that a big drawing is not copied as it grows.
    void reserve(std::size_t count) { elements_.reserve(std::min(count, budget_ / ElementWork)); }
    bool overBudget() const { return overBudget_; }
    // Pieces of curves and shapes that vanished on the grid (shorter than a unit).
    std::size_t vanished() const { return vanished_; }
    std::vector<PatternElement>& elements() { return elements_; }
    std::int32_t elementCounter() const { return counter_; }
    std::optional<Point> currentPoint() const { return current_; }
    const ElementColours& colours() const { return colours_; }

  private:
    void addLine(Point from, Point to);

    ElementColours colours_;
    CoordinateRounding rounding_;
    std::size_t budget_;
    std::size_t remaining_;
    bool overBudget_ = false;
    bool outOfRange_ = false;
    std::size_t vanished_ = 0;
    std::vector<PatternElement> elements_;
    std::int32_t counter_ = 0;
    std::optional<Point> current_;
};

// Puts a step between consecutive elements that do not meet, keeping their order: the
// stitch path as the drawing lists it. Steps take the next ids from `elementCounter`.
void bridgeGaps(std::vector<PatternElement>& elements, std::int32_t& elementCounter, const ElementColours& colours);

} // namespace korva
