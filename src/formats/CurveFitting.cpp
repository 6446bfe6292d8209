#include "formats/CurveFitting.h"

#include <algorithm>
#include <cmath>

namespace korva {

bool isFinite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

Affine Affine::operator*(const Affine& inner) const {
    return {a * inner.a + c * inner.b,     b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,     b * inner.c + d * inner.d,
            a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
}

bool Affine::keepsCircles() const {
    // The columns are the images of the unit vectors: circles stay circles when they are
    // perpendicular and equally long.
    const double lengthX = a * a + b * b;
    const double lengthY = c * c + d * d;
    const double scale = std::max(lengthX, lengthY);
    if (!(scale > 0.0)) return false;
    return std::fabs(lengthX - lengthY) <= 1e-9 * scale && std::fabs(a * c + b * d) <= 1e-9 * scale;
}

bool Affine::isFinite() const {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(e) &&
           std::isfinite(f);
}

Affine Affine::rotation(double radians) {
    const double cs = std::cos(radians);
    const double sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0.0, 0.0};
}

namespace {

double cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
// Plain square root: the fitting runs it many times, and its values stay far from overflow.
double length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

double distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const double length2 = dot(ab, ab);
    double t = length2 > 0.0 ? dot(p - a, ab) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const Vec2 q = a + t * ab;
    return length(p - q);
}

// Parameter fractions at which a span is checked against its line or arc, besides its middle.
constexpr double SampleFractions[] = {0.125, 0.25, 0.375, 0.625, 0.75, 0.875};

bool fitsLine(const Vec2* samples, std::size_t count, Vec2 a, Vec2 b, double tolerance) {
    for (std::size_t i = 0; i < count; ++i) {
        if (distanceToSegment(samples[i], a, b) > tolerance) return false;
    }
    return true;
}

bool fitsArc(const Vec2* samples, std::size_t count, Vec2 a, Vec2 m, Vec2 b, double tolerance) {
    const Vec2 u = m - a;
    const Vec2 v = b - a;
    const double det = 2.0 * cross(u, v);
    if (det == 0.0) return false;
    const double uu = dot(u, u);
    const double vv = dot(v, v);
    const Vec2 centre{a.x + (v.y * uu - u.y * vv) / det, a.y + (u.x * vv - v.x * uu) / det};
    const double r = length(centre - a);
    if (!std::isfinite(r)) return false;
    // Points of the arc lie on the middle point's side of the chord; the circle's other
    // points lie on the far side.
    const double side = cross(v, u);
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 s = samples[i];
        if (std::fabs(length(s - centre) - r) > tolerance) return false;
        const double sampleSide = cross(v, s - a);
        if (sampleSide * side < 0.0 && distanceToSegment(s, a, b) > tolerance) return false;
    }
    return true;
}

} // namespace

namespace {

enum class Fit { None, Line, Arc };

// Whether the span from ta to tb is within tolerance of its chord or of the arc through its
// middle; `middle` receives the curve's middle point.
Fit fitSpan(const CurveFunction& curve, double ta, Vec2 pa, double tb, Vec2 pb, double tolerance, Vec2& middle,
            bool& finite) {
    Vec2 samples[std::size(SampleFractions) + 1];
    std::size_t count = 0;
    for (double fraction : SampleFractions) samples[count++] = curve(ta + (tb - ta) * fraction);
    middle = curve(0.5 * (ta + tb));
    samples[count++] = middle;
    for (std::size_t i = 0; i < count; ++i) {
        if (!isFinite(samples[i])) {
            finite = false;
            return Fit::None;
        }
    }
    if (fitsLine(samples, count, pa, pb, tolerance)) return Fit::Line;
    if (fitsArc(samples, count - 1, pa, middle, pb, tolerance)) return Fit::Arc;
    return Fit::None;
}

} // namespace

bool fitCurve(const CurveFunction& curve, double t0, double t1, double tolerance, std::vector<CurvePiece>& out,
              int minimumPieces) {
    const std::size_t first = out.size();
    const int spans = std::max(1, minimumPieces);
    const auto fail = [&] {
        out.resize(first);
        return false;
    };
    if (!std::isfinite(t0) || !std::isfinite(t1) || !(tolerance > 0.0)) return fail();
    // The samples of a span cannot see what lies between them: aim a little inside.
    tolerance *= 0.8;

    Vec2 pa = curve(t0);
    if (!isFinite(pa)) return fail();
    bool finite = true;
    for (int s = 1; s <= spans; ++s) {
        double ta = t0 + (t1 - t0) * (s - 1) / spans;
        const double end = s == spans ? t1 : t0 + (t1 - t0) * s / spans;
        // Halving stops below this length, so a span yields at most 2^(MaxDepth + 2) pieces.
        const double shortest = (end - ta) / static_cast<double>(1 << MaxDepth);
        const Vec2 pEnd = curve(end);
        if (!isFinite(pEnd)) return fail();
        // Each piece is made as long as it can be: halve until the span fits, then search
        // between the fitting length and the failing one for the longest that still fits.
        while (ta < end) {
            double good = end;
            Vec2 pGood = pEnd;
            Vec2 middle;
            Fit fit = fitSpan(curve, ta, pa, good, pGood, tolerance, middle, finite);
            double bad = end;
            int depth = 0;
            while (fit == Fit::None && finite && depth < MaxDepth && good - ta > shortest) {
                bad = good;
                good = 0.5 * (ta + good);
                pGood = curve(good);
                if (!isFinite(pGood)) return fail();
                fit = fitSpan(curve, ta, pa, good, pGood, tolerance, middle, finite);
                ++depth;
            }
            if (!finite) return fail();
            if (fit == Fit::None) {
                // Still no fit after every halving: two straight pieces, and on.
                out.push_back({false, pa, pa, middle});
                out.push_back({false, middle, middle, pGood});
            } else {
                for (int refine = 0; refine < 4 && good != end && bad > good; ++refine) {
                    const double trial = 0.5 * (good + bad);
                    const Vec2 pTrial = curve(trial);
                    if (!isFinite(pTrial)) return fail();
                    Vec2 trialMiddle;
                    const Fit trialFit = fitSpan(curve, ta, pa, trial, pTrial, tolerance, trialMiddle, finite);
                    if (!finite) return fail();
                    if (trialFit != Fit::None) {
                        good = trial;
                        pGood = pTrial;
                        fit = trialFit;
                        middle = trialMiddle;
                    } else {
                        bad = trial;
                    }
                }
                out.push_back({fit == Fit::Arc, pa, fit == Fit::Arc ? middle : pa, good == end ? pEnd : pGood});
            }
            ta = good;
            pa = good == end ? pEnd : pGood;
        }
    }
    return true;
}

std::optional<CircularArc> arcThrough(Vec2 start, Vec2 through, Vec2 end) {
    const Vec2 u = through - start;
    const Vec2 v = end - start;
    const double det = 2.0 * cross(u, v);
    if (det == 0.0 || !std::isfinite(det)) return std::nullopt;
    const double uu = dot(u, u);
    const double vv = dot(v, v);
    CircularArc arc;
    arc.centre = {start.x + (v.y * uu - u.y * vv) / det, start.y + (u.x * vv - v.x * uu) / det};
    arc.radius = std::hypot(start.x - arc.centre.x, start.y - arc.centre.y);
    if (!std::isfinite(arc.radius)) return std::nullopt;
    arc.startAngle = std::atan2(start.y - arc.centre.y, start.x - arc.centre.x);
    arc.endAngle = std::atan2(end.y - arc.centre.y, end.x - arc.centre.x);
    arc.positive = cross(u, end - through) > 0.0;
    double sweep = arc.positive ? arc.endAngle - arc.startAngle : arc.startAngle - arc.endAngle;
    while (sweep <= 0.0) sweep += 2.0 * 3.14159265358979323846;
    arc.sweep = sweep;
    return arc;
}

Vec2 cubicBezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, double t) {
    const double s = 1.0 - t;
    const double a = s * s * s, b = 3.0 * s * s * t, c = 3.0 * s * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

Vec2 quadraticBezier(Vec2 p0, Vec2 p1, Vec2 p2, double t) {
    const double s = 1.0 - t;
    const double a = s * s, b = 2.0 * s * t, c = t * t;
    return {a * p0.x + b * p1.x + c * p2.x, a * p0.y + b * p1.y + c * p2.y};
}

namespace {
// Higher degrees occur in no drawing program; the bound keeps one evaluation cheap.
constexpr int MaxSplineDegree = 25;
} // namespace

bool Nurbs::set(int degree, std::vector<Vec2> controlPoints, std::vector<double> knots, std::vector<double> weights) {
    if (degree < 1 || degree > MaxSplineDegree || controlPoints.size() < static_cast<std::size_t>(degree) + 1) {
        return false;
    }
    if (knots.size() != controlPoints.size() + static_cast<std::size_t>(degree) + 1) return false;
    for (std::size_t i = 0; i < knots.size(); ++i) {
        if (!std::isfinite(knots[i]) || (i > 0 && knots[i] < knots[i - 1])) return false;
    }
    for (const Vec2& p : controlPoints) {
        if (!korva::isFinite(p)) return false;
    }
    if (!weights.empty()) {
        if (weights.size() != controlPoints.size()) return false;
        for (double w : weights) {
            if (!std::isfinite(w) || !(w > 0.0)) return false;
        }
    }
    if (!(knots[static_cast<std::size_t>(degree)] < knots[controlPoints.size()])) return false;
    degree_ = degree;
    points_ = std::move(controlPoints);
    knots_ = std::move(knots);
    weights_ = std::move(weights);
    scratch_.assign(3 * (static_cast<std::size_t>(degree) + 1), 0.0);
    return true;
}

double Nurbs::firstParameter() const { return knots_[static_cast<std::size_t>(degree_)]; }
double Nurbs::lastParameter() const { return knots_[points_.size()]; }

Vec2 Nurbs::at(double t) const {
    const std::size_t p = static_cast<std::size_t>(degree_);
    const std::size_t n = points_.size() - 1;
    t = std::clamp(t, firstParameter(), lastParameter());
    // The knot span holding t: the last k in [p, n] with knots[k] <= t.
    std::size_t k = static_cast<std::size_t>(
        std::upper_bound(knots_.begin() + static_cast<std::ptrdiff_t>(p), knots_.begin() + static_cast<std::ptrdiff_t>(n) + 1, t) -
        knots_.begin());
    k = std::clamp<std::size_t>(k == 0 ? 0 : k - 1, p, n);
    double* x = scratch_.data();
    double* y = x + p + 1;
    double* w = y + p + 1;
    for (std::size_t j = 0; j <= p; ++j) {
        const std::size_t i = j + k - p;
        const double weight = weights_.empty() ? 1.0 : weights_[i];
        x[j] = points_[i].x * weight;
        y[j] = points_[i].y * weight;
        w[j] = weight;
    }
    for (std::size_t r = 1; r <= p; ++r) {
        for (std::size_t j = p; j >= r; --j) {
            const std::size_t i = j + k - p;
            const double span = knots_[i + p - r + 1] - knots_[i];
            const double alpha = span > 0.0 ? (t - knots_[i]) / span : 0.0;
            x[j] = (1.0 - alpha) * x[j - 1] + alpha * x[j];
            y[j] = (1.0 - alpha) * y[j - 1] + alpha * y[j];
            w[j] = (1.0 - alpha) * w[j - 1] + alpha * w[j];
        }
    }
    return {x[p] / w[p], y[p] / w[p]};
}

std::vector<double> Nurbs::breakpoints() const {
    std::vector<double> result;
    const double first = firstParameter();
    const double last = lastParameter();
    result.push_back(first);
    for (double knot : knots_) {
        if (knot > result.back() && knot < last) result.push_back(knot);
    }
    result.push_back(last);
    return result;
}

void curveThroughPoints(const std::vector<Vec2>& points, bool closed, std::vector<std::array<Vec2, 4>>& spans) {
    const std::size_t n = points.size();
    if (n < 2) return;
    const auto at = [&](std::ptrdiff_t i) {
        const auto count = static_cast<std::ptrdiff_t>(n);
        if (closed) return points[static_cast<std::size_t>(((i % count) + count) % count)];
        return points[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, count - 1))];
    };
    const std::size_t total = closed ? n : n - 1;
    for (std::size_t s = 0; s < total; ++s) {
        const auto i = static_cast<std::ptrdiff_t>(s);
        const Vec2 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        spans.push_back({p1, p1 + (1.0 / 6.0) * (p2 - p0), p2 - (1.0 / 6.0) * (p3 - p1), p2});
    }
}

} // namespace korva
