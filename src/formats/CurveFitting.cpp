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

// Parameter fractions at which a span is checked against its line or arc, in the curve's
// order; the middle one gives an arc its through point.
constexpr double SampleFractions[] = {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875};
constexpr std::size_t SampleCount = std::size(SampleFractions);
constexpr std::size_t MiddleSample = 3;
constexpr double TwoPi = 2.0 * 3.14159265358979323846;

bool fitsLine(const Vec2* samples, std::size_t count, Vec2 a, Vec2 b, double tolerance) {
    for (std::size_t i = 0; i < count; ++i) {
        if (distanceToSegment(samples[i], a, b) > tolerance) return false;
    }
    return true;
}

// atan2(y, x) for the turn between neighbouring samples. Those turns are small, and there the
// series of atan is exact to far below any tolerance and much cheaper than the library call,
// which dominated the whole import.
double turnBetween(double y, double x) {
    if (x > 0.0 && std::fabs(y) <= 0.25 * x) {
        // atan z = z (1 - z^2/3 + z^4/5 - ...); the first term left out is below 1e-15 of z.
        const double z = y / x;
        const double w = z * z;
        return z * (1.0 + w * (-1.0 / 3 + w * (1.0 / 5 + w * (-1.0 / 7 + w * (1.0 / 9 + w * (-1.0 / 11 + w * (1.0 / 13 +
                     w * (-1.0 / 15 + w * (1.0 / 17 + w * (-1.0 / 19 + w * (1.0 / 21)))))))))));
    }
    return std::atan2(y, x);
}

// The circle through a, m and b; nothing when they are collinear or it is out of reach.
struct Circle {
    Vec2 centre;
    double radius = 0.0;
};
std::optional<Circle> circleOf(Vec2 a, Vec2 m, Vec2 b) {
    const Vec2 u = m - a;
    const Vec2 v = b - a;
    const double det = 2.0 * cross(u, v);
    if (det == 0.0) return std::nullopt;
    const double uu = dot(u, u);
    const double vv = dot(v, v);
    const Vec2 centre{a.x + (v.y * uu - u.y * vv) / det, a.y + (u.x * vv - v.x * uu) / det};
    const double r = length(a - centre);
    if (!std::isfinite(r) || !(r > 0.0)) return std::nullopt;
    return Circle{centre, r};
}

bool nearCircle(const Vec2* samples, std::size_t count, const Circle& circle, double tolerance) {
    for (std::size_t i = 0; i < count; ++i) {
        if (std::fabs(length(samples[i] - circle.centre) - circle.radius) > tolerance) return false;
    }
    return true;
}

// Whether the curve, seen at its samples from a to b, runs along the arc from a through m to
// b: each sample within `tolerance` of the circle, the samples in order from the start to the
// end, none on the rest of the circle, and the arc no longer than the curve. Without the order
// an arc whose end lies between its start and its through point would pass, and it runs the
// long way round. `sampleRun` is the length of the samples' polyline, measured once for the
// exact arc and the rounded one (negative: not yet).
bool followsArc(const Vec2* samples, std::size_t count, Vec2 a, Vec2 m, Vec2 b, double tolerance, double& sampleRun) {
    const std::optional<Circle> circle = circleOf(a, m, b);
    // The distances first: they are cheap, and most spans that miss miss there.
    if (!circle || !nearCircle(samples, count, *circle, tolerance)) return false;
    const Vec2 centre = circle->centre;
    const double r = circle->radius;
    const double turn = cross(m - a, b - m) > 0.0 ? 1.0 : -1.0;
    const auto curveLength = [&] {
        if (sampleRun < 0.0) {
            sampleRun = 0.0;
            for (std::size_t i = 1; i < count; ++i) sampleRun += length(samples[i] - samples[i - 1]);
        }
        return length(samples[0] - a) + sampleRun + length(b - samples[count - 1]);
    };
    // Most arcs that fit are run forwards in small turns from the start past every sample to
    // the end: then the order holds, and as atan z <= z, the sum of the turns' tangents bounds
    // the sweep from above, which is all the two checks left need.
    {
        double sweepBound = 0.0;
        Vec2 from = a - centre;
        std::size_t i = 0;
        for (; i <= count; ++i) {
            const Vec2 to = (i < count ? samples[i] : b) - centre;
            const double y = turn * cross(from, to);
            const double x = dot(from, to);
            if (!(x > 0.0 && y > 0.0)) break;
            sweepBound += y / x;
            from = to;
        }
        if (i > count && sweepBound < TwoPi && r * sweepBound <= 1.05 * curveLength() + 2.0 * tolerance) return true;
    }
    // Otherwise the angles from the start, counted the way the arc turns, each the sum of the
    // turns from one point to the next: a curve backing up behind the start or running on
    // past the end is seen as such.
    const double slackAngle = std::min(tolerance / r, 0.25);
    double phi = 0.0;
    double furthest = 0.0;
    Vec2 lastRadius = a - centre;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 rp = samples[i] - centre;
        phi += turn * turnBetween(cross(lastRadius, rp), dot(lastRadius, rp));
        if (phi < furthest - slackAngle) return false;
        furthest = std::max(furthest, phi);
        lastRadius = rp;
    }
    const Vec2 rb = b - centre;
    // The arc's own sweep is in (0, 2 pi); counted along the samples it comes out otherwise
    // only when the curve winds round the centre where the arc does not.
    const double sweep = phi + turn * turnBetween(cross(lastRadius, rb), dot(lastRadius, rb));
    if (!(sweep > 0.0 && sweep < TwoPi) || furthest > sweep + slackAngle) return false;
    // The samples' polyline is a little shorter than the curve (under 3% for any arc a span
    // can make); an arc much longer than it goes somewhere the curve does not.
    return r * sweep <= 1.05 * curveLength() + 2.0 * tolerance;
}

} // namespace

namespace {

enum class Fit { None, Line, Arc };

struct SpanCheck {
    double tolerance;
    const GridRounding* grid;
    FitWork* work;
};

// Whether the span from ta to tb is within tolerance of its chord or of the arc through its
// middle; `middle` receives the curve's middle point.
Fit fitSpan(const CurveFunction& curve, double ta, Vec2 pa, double tb, Vec2 pb, const SpanCheck& check, Vec2& middle,
            bool& finite) {
    if (check.work) {
        if (check.work->remaining < check.work->costPerTrial) {
            check.work->exhausted = true;
            finite = false;
            return Fit::None;
        }
        check.work->remaining -= check.work->costPerTrial;
    }
    Vec2 samples[SampleCount];
    for (std::size_t i = 0; i < SampleCount; ++i) samples[i] = curve(ta + (tb - ta) * SampleFractions[i]);
    middle = samples[MiddleSample];
    for (const Vec2& sample : samples) {
        if (!isFinite(sample)) {
            finite = false;
            return Fit::None;
        }
    }
    if (fitsLine(samples, SampleCount, pa, pb, check.tolerance)) return Fit::Line;
    double sampleRun = -1.0;
    if (!followsArc(samples, SampleCount, pa, middle, pb, check.tolerance, sampleRun)) return Fit::None;
    if (check.grid) {
        // As it will be drawn: an arc that the grid makes straight or closed is no arc.
        const Vec2 s = check.grid->round(pa), m = check.grid->round(middle), e = check.grid->round(pb);
        if (s.x == e.x && s.y == e.y) return Fit::None;
        if (cross(m - s, e - s) == 0.0) return Fit::None;
        if (!followsArc(samples, SampleCount, s, m, e, check.tolerance + check.grid->slack, sampleRun)) return Fit::None;
    }
    return Fit::Arc;
}

} // namespace

bool fitCurve(const CurveFunction& curve, double t0, double t1, double tolerance, std::vector<CurvePiece>& out,
              int minimumPieces, const GridRounding* grid, FitWork* work) {
    if (t1 < t0) {
        // Fitted as the same curve run forwards in -t, so that it starts at t0 all the same.
        const CurveFunction backwards = [&curve](double s) { return curve(-s); };
        return fitCurve(backwards, -t0, -t1, tolerance, out, minimumPieces, grid, work);
    }
    const std::size_t first = out.size();
    const int spans = std::max(1, minimumPieces);
    const auto fail = [&] {
        out.resize(first);
        return false;
    };
    const auto piece = [&](const CurvePiece& p) {
        if (work) {
            if (work->remaining == 0) {
                work->exhausted = true;
                return false;
            }
            --work->remaining;
        }
        out.push_back(p);
        return true;
    };
    if (!std::isfinite(t0) || !std::isfinite(t1) || !(tolerance > 0.0)) return fail();
    // The samples of a span cannot see what lies between them: aim a little inside.
    const SpanCheck check{tolerance * 0.8, grid, work};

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
            Fit fit = fitSpan(curve, ta, pa, good, pGood, check, middle, finite);
            double bad = end;
            int depth = 0;
            while (fit == Fit::None && finite && depth < MaxDepth && good - ta > shortest) {
                bad = good;
                good = 0.5 * (ta + good);
                pGood = curve(good);
                if (!isFinite(pGood)) return fail();
                fit = fitSpan(curve, ta, pa, good, pGood, check, middle, finite);
                ++depth;
            }
            if (!finite) return fail();
            if (fit == Fit::None) {
                // Still no fit after every halving: two straight pieces, and on.
                if (!piece({false, pa, pa, middle}) || !piece({false, middle, middle, pGood})) return fail();
            } else {
                for (int refine = 0; refine < 4 && good != end && bad > good; ++refine) {
                    const double trial = 0.5 * (good + bad);
                    const Vec2 pTrial = curve(trial);
                    if (!isFinite(pTrial)) return fail();
                    Vec2 trialMiddle;
                    const Fit trialFit = fitSpan(curve, ta, pa, trial, pTrial, check, trialMiddle, finite);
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
                if (!piece({fit == Fit::Arc, pa, fit == Fit::Arc ? middle : pa, good == end ? pEnd : pGood})) return fail();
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

namespace {

// The p + 1 basis functions of degree p that are not zero at u, for the knot span `span`
// (Cox-de Boor, as in every B-spline text).
void basisFunctions(std::size_t span, double u, std::size_t p, const std::vector<double>& knots, double* values) {
    double left[4], right[4];
    values[0] = 1.0;
    for (std::size_t j = 1; j <= p; ++j) {
        left[j] = u - knots[span + 1 - j];
        right[j] = knots[span + j] - u;
        double saved = 0.0;
        for (std::size_t r = 0; r < j; ++r) {
            const double denominator = right[r + 1] + left[j - r];
            const double term = denominator != 0.0 ? values[r] / denominator : 0.0;
            values[r] = saved + right[r + 1] * term;
            saved = left[j - r] * term;
        }
        values[j] = saved;
    }
}

// The span [knots[k], knots[k + 1]) that holds u, clamped to the spans of the curve.
std::size_t knotSpan(double u, std::size_t p, std::size_t controlCount, const std::vector<double>& knots) {
    const auto begin = knots.begin() + static_cast<std::ptrdiff_t>(p);
    const auto end = knots.begin() + static_cast<std::ptrdiff_t>(controlCount);
    const std::size_t k = static_cast<std::size_t>(std::upper_bound(begin, end, u) - knots.begin());
    return std::clamp<std::size_t>(k == 0 ? 0 : k - 1, p, controlCount - 1);
}

} // namespace

bool interpolatingSpline(const std::vector<Vec2>& input, const std::optional<std::array<Vec2, 2>>& endTangents,
                         Nurbs& out) {
    std::vector<Vec2> q;
    for (const Vec2& point : input) {
        if (!korva::isFinite(point)) return false;
        if (q.empty() || point.x != q.back().x || point.y != q.back().y) q.push_back(point);
    }
    if (q.size() < 2) return false;
    const std::size_t n = q.size() - 1;
    // Chord-length parameters from 0 to 1.
    std::vector<double> u(n + 1, 0.0);
    double total = 0.0;
    for (std::size_t k = 1; k <= n; ++k) {
        total += length(q[k] - q[k - 1]);
        u[k] = total;
    }
    if (!(total > 0.0) || !std::isfinite(total)) return false;
    for (double& value : u) value /= total;
    u[n] = 1.0;

    std::vector<double> knots;
    std::vector<Vec2> controls;
    std::size_t p = 3;
    std::size_t firstUnknown = 0;
    std::size_t unknowns = 0;
    std::vector<std::size_t> rows; // the points each equation interpolates
    if (endTangents) {
        Vec2 d0 = (*endTangents)[0], d1 = (*endTangents)[1];
        const double l0 = length(d0), l1 = length(d1);
        if (!(l0 > 0.0) || !(l1 > 0.0) || !std::isfinite(l0) || !std::isfinite(l1)) return false;
        d0 = (total / l0) * d0;
        d1 = (total / l1) * d1;
        knots.assign(4, 0.0);
        knots.insert(knots.end(), u.begin() + 1, u.end() - 1);
        knots.insert(knots.end(), 4, 1.0);
        controls.assign(n + 3, Vec2{});
        controls[0] = q[0];
        controls[1] = q[0] + (knots[4] / 3.0) * d0;
        controls[n + 1] = q[n] - ((1.0 - knots[n + 2]) / 3.0) * d1;
        controls[n + 2] = q[n];
        firstUnknown = 2;
        unknowns = n - 1;
    } else {
        p = std::min<std::size_t>(3, n);
        knots.assign(p + 1, 0.0);
        for (std::size_t j = 1; j + p <= n; ++j) {
            double sum = 0.0;
            for (std::size_t i = j; i < j + p; ++i) sum += u[i];
            knots.push_back(sum / static_cast<double>(p));
        }
        knots.insert(knots.end(), p + 1, 1.0);
        controls.assign(n + 1, Vec2{});
        controls[0] = q[0];
        controls[n] = q[n];
        firstUnknown = 1;
        unknowns = n - 1;
    }
    // The inner points give one equation each; the matrix is banded (B-spline interpolation
    // needs no pivoting), stored row by row from column r - p to r + p.
    const std::size_t width = 2 * p + 1;
    std::vector<double> a(unknowns * width, 0.0);
    std::vector<Vec2> b(unknowns);
    const auto at = [&](std::size_t r, std::size_t c) -> double& { return a[r * width + (c + p - r)]; };
    double basis[4];
    for (std::size_t r = 0; r < unknowns; ++r) {
        const std::size_t k = r + 1; // the point
        const std::size_t span = knotSpan(u[k], p, controls.size(), knots);
        basisFunctions(span, u[k], p, knots, basis);
        b[r] = q[k];
        for (std::size_t j = 0; j <= p; ++j) {
            const std::size_t i = span - p + j; // the control point
            if (i < firstUnknown || i >= firstUnknown + unknowns) {
                b[r] = b[r] - basis[j] * controls[i];
                continue;
            }
            const std::size_t c = i - firstUnknown;
            if (c + p < r || c > r + p) return false;
            at(r, c) = basis[j];
        }
    }
    for (std::size_t r = 0; r < unknowns; ++r) {
        const double pivot = at(r, r);
        if (!(std::fabs(pivot) > 1e-300)) return false;
        for (std::size_t below = r + 1; below < std::min(unknowns, r + p + 1); ++below) {
            const double factor = at(below, r) / pivot;
            if (factor == 0.0) continue;
            for (std::size_t c = r; c < std::min(unknowns, r + p + 1); ++c) at(below, c) -= factor * at(r, c);
            b[below] = b[below] - factor * b[r];
        }
    }
    for (std::size_t r = unknowns; r-- > 0;) {
        Vec2 value = b[r];
        for (std::size_t c = r + 1; c < std::min(unknowns, r + p + 1); ++c) value = value - at(r, c) * controls[firstUnknown + c];
        controls[firstUnknown + r] = (1.0 / at(r, r)) * value;
    }
    return out.set(static_cast<int>(p), std::move(controls), std::move(knots), {});
}

} // namespace korva
