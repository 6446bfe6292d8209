#pragma once
// Turning the curves of other programs' drawings (Bezier curves, elliptical arcs, ellipses,
// splines) into what a quilting machine sews: circular arcs and straight lines. A smooth
// curve becomes a few arcs, each within a tolerance of the true curve, rather than hundreds
// of chords. Everything here works in doubles in the target space (model units); putting
// the result on the integer grid is ImportedPath's job.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace korva {

struct Vec2 {
    double x = 0.0;
    double y = 0.0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(double s, Vec2 a) { return {s * a.x, s * a.y}; }
bool isFinite(Vec2 p);

// x' = a x + c y + e, y' = b x + d y + f (the SVG matrix order).
struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // Applies `inner` first, then this.
    Affine operator*(const Affine& inner) const;
    bool isIdentity() const { return a == 1.0 && b == 0.0 && c == 0.0 && d == 1.0 && e == 0.0 && f == 0.0; }
    // True when circles stay circles (rotation, uniform scale, mirror, translation).
    bool keepsCircles() const;
    bool isFinite() const;

    static Affine translation(double x, double y) { return {1.0, 0.0, 0.0, 1.0, x, y}; }
    static Affine scaling(double sx, double sy) { return {sx, 0.0, 0.0, sy, 0.0, 0.0}; }
    static Affine rotation(double radians);
};

// A straight piece (start to end) or a circular arc through `through`.
struct CurvePiece {
    bool arc = false;
    Vec2 start;
    Vec2 through;
    Vec2 end;
};

using CurveFunction = std::function<Vec2(double)>;

// Where the pieces' points land once they are put on the grid, and how far that may move a
// point (`slack`): an arc is accepted only as it will be drawn from its rounded points.
struct GridRounding {
    std::function<Vec2(Vec2)> round;
    double slack = 0.0;
};

// What a fit may spend: `remaining` is taken down by `costPerTrial` for each span tried and by
// one for each piece made; the fit stops, and fails, when it would go below zero.
struct FitWork {
    std::size_t remaining = 0;
    std::size_t costPerTrial = 1;
    bool exhausted = false;
};

// Approximates curve(t), t from t0 to t1 (either way round), by lines and arcs that stay
// within `tolerance` of it, appending them to `out`; each piece is made about as long as the
// tolerance allows. An arc is accepted only when the curve runs through it in order, from its
// start past its through point to its end, and no longer than the curve; with `grid`, also
// only when the arc through its rounded points still lies within the tolerance (plus the
// grid's slack) of the curve. The curve is cut into at least `minimumPieces` equal parameter
// spans first (a closed curve needs two, as an arc cannot close on itself). Shared ends are
// the very same values, so consecutive pieces meet exactly. Work is bounded: a span that
// still misses after MaxDepth halvings is taken as two straight pieces, and `work` (when
// given) caps the whole. Returns false, and appends nothing, when the curve has a non-finite
// point or the work runs out.
bool fitCurve(const CurveFunction& curve, double t0, double t1, double tolerance, std::vector<CurvePiece>& out,
              int minimumPieces = 1, const GridRounding* grid = nullptr, FitWork* work = nullptr);

// Halvings of one span at most; a curve yields at most minimumPieces * 2^(MaxDepth + 2) pieces.
inline constexpr int MaxDepth = 12;

// The circle of the arc from `start` through `through` to `end`, with the way it turns.
struct CircularArc {
    Vec2 centre;
    double radius = 0.0;
    double startAngle = 0.0; // radians, of `start` seen from the centre
    double endAngle = 0.0;
    double sweep = 0.0;      // radians, in (0, 2 pi)
    bool positive = false;   // true when the arc runs towards growing angles (x towards y)
};
// Nothing for collinear or coincident points.
std::optional<CircularArc> arcThrough(Vec2 start, Vec2 through, Vec2 end);

// Points of common curves, for fitCurve.
Vec2 cubicBezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double t);
Vec2 quadraticBezier(Vec2 p0, Vec2 p1, Vec2 p2, double t);

// A non-uniform rational B-spline of any degree. Knots must be non-decreasing with
// controlPoints.size() + degree + 1 entries; weights empty or one per control point.
class Nurbs {
  public:
    // False when the data do not describe a spline (it is then not drawn).
    bool set(int degree, std::vector<Vec2> controlPoints, std::vector<double> knots, std::vector<double> weights);
    double firstParameter() const;
    double lastParameter() const;
    Vec2 at(double t) const;
    // The spans between distinct knots: each is smooth, so fitting works span by span.
    std::vector<double> breakpoints() const;

  private:
    int degree_ = 0;
    std::vector<Vec2> points_;
    std::vector<double> knots_;
    std::vector<double> weights_;
    mutable std::vector<double> scratch_;
};

// The cubic B-spline through the given points as CAD programs draw a spline given by fit
// points: global interpolation over chord-length parameters. With both end tangents (any
// length) the curve leaves and reaches the ends in their directions, its end derivatives as
// long as the points' polyline; the knots are then the parameters themselves. Without them
// the knots are the parameters' averages. Repeated points count once. False when the points
// give no curve (fewer than two distinct ones, or a tangent of no direction).
bool interpolatingSpline(const std::vector<Vec2>& points, const std::optional<std::array<Vec2, 2>>& endTangents,
                         Nurbs& out);

} // namespace korva
